// The planet record of pdata.hst: how each of its bytes is drawn and which codes change it.
#pragma once

#include <array>
#include <cstdint>

#include "editors/label_piece.h"
#include "entry/field_spec.h"

namespace tarnwick {

inline constexpr std::int16_t kPlanetRecordSize = 85;

// How a step shows the bytes it reads; each reads a fixed number of bytes.
enum class PlanetValue {
  kNone,          // reads nothing
  kRaceName,      // low byte through ShowRaceName; high byte skipped
  kWord,          // two bytes as a number
  kFriendlyCode,  // three bytes as characters
  kSigned24,      // three bytes as a signed number; the fourth skipped
  kLowByte,       // low byte as a number; high byte skipped
  kHappiness,     // signed word as a number, then "= " and its word at the word column
  kGovernment,    // low byte through ShowGovernment; high byte skipped
  kNativeRace,    // low byte through ShowNativeRace; high byte skipped
  kTemperature,   // 100 minus the byte
};

int BytesRead(PlanetValue value);

struct PlanetDrawStep {
  int column;
  int row;
  Label label;
  PlanetValue value;
  int value_colour;     // 0 where the value's routine sets its own colours
  int word_column = 0;  // where a happiness word stands on the row
};

// In the order of the bytes they read, which is the order they are drawn in.
extern const std::array<PlanetDrawStep, 31> kPlanetDrawing;

// In the order the codes are compared.
extern const std::array<FieldSpec, 28> kPlanetFields;

}  // namespace tarnwick
