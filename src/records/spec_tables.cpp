#include "records/spec_tables.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "files/byte_file.h"
#include "files/file_names.h"
#include "records/byte_value.h"

namespace tarnwick {

namespace {

// The words of a hull record that checks need; its name, picture, minerals, mass, tech level
// and cost are not read.
constexpr std::size_t kFuelAt = 40;
constexpr std::size_t kCrewAt = 42;
constexpr std::size_t kEnginesAt = 44;
constexpr std::size_t kCargoAt = 50;
constexpr std::size_t kBaysAt = 52;
constexpr std::size_t kTubesAt = 54;
constexpr std::size_t kBeamsAt = 56;

std::int32_t SignedWordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return SignedWord(bytes[at], bytes[at + 1]);
}

}  // namespace

const std::vector<std::uint8_t>* SpecTables::Bytes(const SpecKind& kind) {
  // Asked for every record a rule reads: the name as kept is tried before the name in any case.
  auto known = std::find_if(files_.begin(), files_.end(),
                            [&](const FileBytes& file) { return file.name == kind.file_name; });
  if (known == files_.end()) {
    known = std::find_if(files_.begin(), files_.end(), [&](const FileBytes& file) {
      return SameIgnoringCase(file.name, kind.file_name);
    });
  }
  if (known == files_.end()) {
    std::optional<std::vector<std::uint8_t>> bytes;
    ByteFile opened;
    opened.Bind(std::string(kind.file_name));
    if (opened.OpenForReading()) {
      // As far as a number a word holds can reach: a larger file is no larger to the game.
      const std::uint32_t reach = std::uint32_t{std::numeric_limits<std::int16_t>::max()} *
                                  static_cast<std::uint32_t>(kind.record_size);
      bytes = opened.ReadAt(0, std::min(opened.Size(), reach));
      opened.Close();
    }
    known = files_.insert(files_.end(), FileBytes{kind.file_name, std::move(bytes)});
  }
  return known->bytes ? &*known->bytes : nullptr;
}

std::optional<std::int32_t> SpecTables::RecordCount(const SpecKind& kind) {
  const std::vector<std::uint8_t>* bytes = Bytes(kind);
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::int32_t>(bytes->size() / static_cast<std::size_t>(kind.record_size));
}

std::span<const std::uint8_t> SpecTables::NameBytes(const SpecKind& kind, std::int32_t number) {
  const std::optional<std::int32_t> count = RecordCount(kind);
  if (!count || number < 1 || number > *count) return {};
  return std::span(*Bytes(kind))
      .subspan(static_cast<std::size_t>(number - 1) * kind.record_size,
               static_cast<std::size_t>(kind.name_length));
}

std::optional<HullNumbers> SpecTables::Hull(std::int32_t number) {
  const std::optional<std::int32_t> count = RecordCount(kHullSpec);
  if (!count || number < 1 || number > *count) return std::nullopt;
  const std::vector<std::uint8_t>& bytes = *Bytes(kHullSpec);
  const std::size_t start = static_cast<std::size_t>(number - 1) * kHullSpec.record_size;
  const auto word = [&](std::size_t at) { return SignedWordAt(bytes, start + at); };
  return HullNumbers{.beams = word(kBeamsAt),
                     .tubes = word(kTubesAt),
                     .bays = word(kBaysAt),
                     .crew = word(kCrewAt),
                     .cargo = word(kCargoAt),
                     .fuel = word(kFuelAt),
                     .engines = word(kEnginesAt)};
}

}  // namespace tarnwick
