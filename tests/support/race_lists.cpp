/*
 * Builds the two data files as bytes and works out from such bytes the report that belongs to
 * them. RaceListFile and HullSpecFile write, SlotWord and ShownHullName read back, and
 * ExpectedShipTypeList joins both, race by race and slot by slot. Writing and reading the race
 * lists share SlotPosition, so their layout is kept in one place.
 */
#include "race_lists.h"

#include <array>

namespace tarnwick::testing {

namespace {

constexpr std::size_t kHullRecordSize = 60;
constexpr std::size_t kHullNameSize = 30;

const std::array<std::string, kRaces> kHeaders = {
    "HULL The Solar Federation Ships        SHIP", "HULL The Lizards Ships                 SHIP",
    "HULL The Bird Mens Ships               SHIP", "HULL The Fascist Ships                 SHIP",
    "HULL The Privateers Ships              SHIP", "HULL The Cyborgs Ships (BORG RULE!!!)  SHIP",
    "HULL The Crystal People Ships          SHIP", "HULL The Evil Empire Ships             SHIP",
    "HULL The Robots Ships                  SHIP", "HULL The Rebels Ships                  SHIP",
    "HULL The Colonies Of Man Ships         SHIP",
};

}  // namespace

std::size_t SlotPosition(int race, int slot) {
  // A race takes 20 words, 40 bytes: race 2, slot 3 lies at 40 + 4 = 44, and the last slot of race
  // 11 at 400 + 38 = 438.
  return static_cast<std::size_t>((race - 1) * 40 + (slot - 1) * 2);
}

Bytes RaceListFile(const std::function<std::uint16_t(int race, int slot)>& slot_word) {
  Bytes bytes(kRaces * kSlots * 2);
  for (int race = 1; race <= kRaces; ++race) {
    for (int slot = 1; slot <= kSlots; ++slot) {
      const std::uint16_t word = slot_word(race, slot);
      bytes[SlotPosition(race, slot)] = static_cast<std::uint8_t>(word & 0xFF);
      bytes[SlotPosition(race, slot) + 1] = static_cast<std::uint8_t>(word >> 8);
    }
  }
  return bytes;
}

std::uint16_t SlotWord(const Bytes& race_lists, int race, int slot) {
  const std::size_t at = SlotPosition(race, slot);
  return static_cast<std::uint16_t>(race_lists.at(at) | race_lists.at(at + 1) << 8);
}

Bytes HullSpecFile(const std::vector<std::string>& names) {
  Bytes bytes;
  for (const std::string& name : names) {
    std::string padded = name;
    // Also cuts a longer name to 30 bytes, so that every record keeps its 60.
    padded.resize(kHullNameSize, ' ');
    bytes.insert(bytes.end(), padded.begin(), padded.end());
    // The filler stays within 0xB0 to 0xBF, starting at 0xBE since 30 % 16 is 14.
    for (std::size_t i = kHullNameSize; i < kHullRecordSize; ++i) bytes.push_back(0xB0 + i % 16);
  }
  return bytes;
}

std::string ShownHullName(const Bytes& hull_specs, int hull) {
  const std::size_t start = static_cast<std::size_t>(hull - 1) * kHullRecordSize;
  // The whole record must fit, not just the name: hull 2 needs a file of at least 120 bytes. Hull
  // 0 has no record, and the report handles it before calling this.
  if (start + kHullRecordSize > hull_specs.size()) {
    return "(unknown)" + std::string(kHullNameSize - 9, ' ');
  }
  return std::string(hull_specs.begin() + start, hull_specs.begin() + start + kHullNameSize);
}

std::string ExpectedShipTypeList(const Bytes& race_lists, const Bytes& hull_specs) {
  std::string report =
      "This DATA file should be printed out. I save space and time, within\r\n"
      "TARNWICK.EXE by use only numbers under SHIP TYPE (1-105 under ships)\r\n"
      "and HULL NUMBER (1-20 under starbases) and therefore you have to use\r\n"
      "this list to know what race\\ship you are editing.\r\n"
      "\r\n";
  for (int race = 1; race <= kRaces; ++race) {
    report += "\r\n" + kHeaders[race - 1] + "\r\n\r\n";
    for (int slot = 1; slot <= kSlots; ++slot) {
      std::string line = std::to_string(slot);
      line.resize(6, ' ');
      // Only the low byte is the hull number, so a slot word of 0x0105 shows hull 5.
      const int hull = SlotWord(race_lists, race, slot) & 0xFF;
      // The additions bind tighter than the choice, so an empty slot gets "Empty" with neither
      // padding nor number.
      line += hull == 0 ? "Empty" : ShownHullName(hull_specs, hull) + "    " + std::to_string(hull);
      report += line + "\r\n";
    }
  }
  return report;
}

}  // namespace tarnwick::testing
