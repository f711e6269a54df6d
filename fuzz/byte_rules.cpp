#include "byte_rules.h"

#include <algorithm>
#include <array>

namespace tarnwick::fuzz {
namespace {

constexpr FieldRule Number(std::size_t offset, std::size_t width, std::int32_t lowest,
                           std::int32_t highest) {
  return {offset, width, lowest, highest};
}
constexpr FieldRule kFriendlyCode{4, 3, 0, 0, TextRule::kFriendlyCode};
// Owners are 0 to 11 on the command line, 0 for nobody; the screens take 1 to 11.
constexpr FieldRule kOwner = Number(0, 2, 0, 11);

// What the command line takes, of which the screens' prompts take a part: a word's amounts,
// four bytes', places as a word holds them, and components whose count only the game's
// specification files know.
constexpr std::int32_t kWord = 32'767;
constexpr std::int32_t kLong = 2'147'483'647;
constexpr std::int32_t kLowestWord = -32'768;
constexpr std::int32_t kShipNumber = 999;
constexpr std::int32_t kWeapons = 20;

constexpr std::array kPlanet{
    kOwner, kFriendlyCode, Number(7, 2, 0, kWord), Number(9, 2, 0, kWord), Number(11, 2, 0, kWord),
    // Minerals on the surface, colonists, supplies, money and minerals in the ground.
    Number(13, 4, 0, kLong), Number(17, 4, 0, kLong), Number(21, 4, 0, kLong),
    Number(25, 4, 0, kLong), Number(29, 4, 0, kLong), Number(33, 4, 0, kLong),
    Number(37, 4, 0, kLong), Number(41, 4, 0, kLong), Number(45, 4, 0, kLong),
    Number(49, 4, 0, kLong), Number(53, 4, 0, kLong),
    // Densities and tax rates; happiness; government, natives and their race.
    Number(57, 2, 0, kWord), Number(59, 2, 0, kWord), Number(61, 2, 0, kWord),
    Number(63, 2, 0, kWord), Number(65, 2, 0, kWord), Number(67, 2, 0, kWord),
    Number(69, 2, -300, 100), Number(71, 2, -300, 100), Number(73, 2, 0, kWord),
    Number(75, 4, 0, kLong), Number(79, 2, 0, kWord),
    // 100 less the temperature: the screen writes its low byte, the command line any word.
    FieldRule{81, 2, kLowestWord, kWord, TextRule::kNone, 1},
    Number(83, 2, 0, 1),  // build a starbase
};

constexpr std::array kShip{
    Number(2, 2, 0, 11),
    kFriendlyCode,
    Number(7, 2, 0, 9),  // warp
    // Waypoint, then position.
    Number(9, 2, kLowestWord, kWord),
    Number(11, 2, kLowestWord, kWord),
    Number(13, 2, kLowestWord, kWord),
    Number(15, 2, kLowestWord, kWord),
    // Engine, hull, beam type, beams, bays, torpedo type, ammunition, tubes.
    FieldRule{17, 2, kLowestWord, kWord, TextRule::kNone, 1},  // a high byte the screen leaves
    Number(19, 2, 0, kWord),
    Number(21, 2, 0, kWord),
    Number(23, 2, 0, kWeapons),
    Number(25, 2, 0, kWeapons),
    Number(27, 2, 0, kWord),
    Number(29, 2, 0, kWord),
    Number(31, 2, 0, kWeapons),
    // Mission, enemy, tow and damage.
    Number(33, 2, 0, 10'000),
    Number(35, 2, 0, 11),
    Number(37, 2, 0, kShipNumber),
    Number(39, 2, 0, 150),
    Number(41, 2, 0, kWord),
    Number(43, 2, 0, kWord),
    FieldRule{45, 20, 0, 0, TextRule::kName},
    Number(65, 2, 0, kWord),
    Number(67, 2, 0, kWord),
    Number(69, 2, 0, kWord),
    Number(71, 2, 0, kWord),
    Number(73, 2, 0, kWord),
    // The unload and transfer blocks: six cargoes and a target each; then intercept.
    Number(75, 2, 0, kWord),
    Number(77, 2, 0, kWord),
    Number(79, 2, 0, kWord),
    Number(81, 2, 0, kWord),
    Number(83, 2, 0, kWord),
    Number(85, 2, 0, kWord),
    Number(87, 2, 0, kShipNumber),
    Number(89, 2, 0, kWord),
    Number(91, 2, 0, kWord),
    Number(93, 2, 0, kWord),
    Number(95, 2, 0, kWord),
    Number(97, 2, 0, kWord),
    Number(99, 2, 0, kWord),
    Number(101, 2, 0, kShipNumber),
    Number(103, 2, 0, kShipNumber),
    Number(105, 2, 0, kWord),
};

constexpr auto kStarbase = [] {
  std::array<FieldRule, 77> rules{};
  std::size_t n = 0;
  rules[n++] = Number(2, 2, 0, 11);
  rules[n++] = Number(4, 2, 0, kWord);
  rules[n++] = Number(6, 2, 0, kWord);
  for (std::size_t offset = 8; offset <= 14; offset += 2) rules[n++] = Number(offset, 2, 0, kWord);
  // Engines, hulls, beams and tubes in storage, then torpedoes.
  for (std::size_t offset = 16; offset <= 132; offset += 2)
    rules[n++] = Number(offset, 2, 0, kWord);
  rules[n++] = Number(134, 2, 0, kWord);
  // The shipyard order, the primary order and the build order.
  rules[n++] = Number(136, 2, 0, kShipNumber);
  rules[n++] = Number(138, 2, 0, 2);
  rules[n++] = Number(140, 2, 0, 6);
  rules[n++] = Number(142, 2, 0, 20);
  rules[n++] = Number(144, 2, 0, kWord);
  rules[n++] = Number(146, 2, 0, kWord);
  rules[n++] = Number(148, 2, 0, kWeapons);
  rules[n++] = Number(150, 2, 0, kWord);
  rules[n++] = Number(152, 2, 0, kWeapons);
  // The closing word, which only a whole record made or emptied writes, always as 0.
  rules[n++] = Number(154, 2, 0, 0);
  return rules;
}();

constexpr auto kRaceList = [] {
  std::array<FieldRule, 20> rules{};
  for (std::size_t slot = 0; slot < rules.size(); ++slot) {
    rules[slot] = Number(2 * slot, 2, 0, kWord);
  }
  return rules;
}();

// A ship's x, y and owner as ship.hst's, which a change of those writes; the mass is never
// written.
constexpr std::array kShipPlace{Number(0, 2, kLowestWord, kWord), Number(2, 2, kLowestWord, kWord),
                                Number(4, 2, 0, 11)};

// Places as a word holds them; a minefield's radius is its units' and is never written.
constexpr std::array kMinefield{
    Number(0, 2, kLowestWord, kWord),
    Number(2, 2, kLowestWord, kWord),
    Number(4, 2, 0, 11),
    Number(6, 4, 0, kLong),
    Number(10, 2, 0, 1),
};

constexpr std::array kStorm{
    Number(0, 2, kLowestWord, kWord),
    Number(2, 2, kLowestWord, kWord),
    Number(4, 2, 0, kWord),
    Number(6, 2, 0, kWord),
    Number(8, 2, 0, 359),
    Number(10, 2, 0, 1),
};

constexpr std::array kUfo{
    Number(0, 2, 0, 15),
    FieldRule{2, 20, 0, 0, TextRule::kName},
    FieldRule{22, 20, 0, 0, TextRule::kName},
    FieldRule{42, 20, 0, 0, TextRule::kName},
    Number(62, 2, kLowestWord, kWord),
    Number(64, 2, kLowestWord, kWord),
    Number(66, 2, kLowestWord, kWord),
    Number(68, 2, -1, 359),
    Number(70, 2, kLowestWord, kWord),
    Number(72, 2, kLowestWord, kWord),
    Number(74, 2, kLowestWord, kWord),
    Number(76, 2, kLowestWord, kWord),
};

constexpr std::array kPlanetName{FieldRule{0, 20, 0, 0, TextRule::kName}};

// A race's names, each in its block; the record is whole where the file holds its adjective.
constexpr auto kRaceNames = [] {
  constexpr std::size_t kLong = 30, kShort = 20, kAdjective = 12;
  std::array<FieldRule, 3 * kRaces> rules{};
  for (std::size_t race = 0; race < kRaces; ++race) {
    const std::size_t reach = kRaces * (kLong + kShort) + (race + 1) * kAdjective;
    rules[3 * race] = {race * kLong, kLong, 0, 0, TextRule::kName, 0, reach};
    rules[3 * race + 1] = {kRaces * kLong + race * kShort, kShort, 0, 0, TextRule::kName, 0, reach};
    rules[3 * race + 2] = {
        kRaces * (kLong + kShort) + race * kAdjective, kAdjective, 0, 0, TextRule::kName, 0, reach};
  }
  return rules;
}();

// A player: whether the race plays, and its password's two halves; whole where the file holds
// the second half.
constexpr auto kPlayers = [] {
  std::array<FieldRule, 3 * kRaces> rules{};
  for (std::size_t race = 0; race < kRaces; ++race) {
    const std::size_t first_half = kPasswordsAt + race * kPasswordHalf;
    const std::size_t second_half = first_half + kRaces * kPasswordHalf;
    const std::size_t reach = second_half + kPasswordHalf;
    rules[3 * race] = {kPlayingAt + 2 * race, 2, 0, 1, TextRule::kNone, 0, reach};
    rules[3 * race + 1] = {first_half, kPasswordHalf, 0, 0, TextRule::kAnyBytes, 0, reach};
    rules[3 * race + 2] = {second_half, kPasswordHalf, 0, 0, TextRule::kAnyBytes, 0, reach};
  }
  return rules;
}();

}  // namespace

std::span<const FieldRule> FieldRules(GameFile file) {
  switch (file) {
    case GameFile::kPlanets:
      return kPlanet;
    case GameFile::kShips:
      return kShip;
    case GameFile::kStarbases:
      return kStarbase;
    case GameFile::kRaceLists:
      return kRaceList;
    case GameFile::kMinefields:
    case GameFile::kMoreMinefields:
      return kMinefield;
    case GameFile::kStorms:
      return kStorm;
    case GameFile::kUfos:
      return kUfo;
    case GameFile::kShipPlaces:
      return kShipPlace;
    case GameFile::kPlanetNames:
      return kPlanetName;
    case GameFile::kRaceNames:
      return kRaceNames;
    case GameFile::kPlayers:
      return kPlayers;
    default:
      return {};
  }
}

std::size_t RecordStartOf(const FileLayout& layout, std::size_t position) {
  // With a prefix of 2 and records of 100 bytes, position 215 gives 213 % 100 = 13 and a start of
  // 202. The position must not lie before the prefix, or the unsigned subtraction wraps.
  return position - (position - layout.prefix) % layout.record_size;
}

const FieldRule* FieldAt(const FileLayout& layout, std::size_t file_size, std::size_t position) {
  if (position < layout.prefix) return nullptr;
  if (layout.file == GameFile::kRaceLists && position >= kRaceListBytes) return nullptr;
  if (layout.in_blocks) {
    if (position >= layout.record_size) return nullptr;
    for (const FieldRule& rule : FieldRules(layout.file)) {
      if (position >= rule.offset && position < rule.offset + rule.width)
        return rule.reach <= file_size ? &rule : nullptr;
    }
    return nullptr;
  }
  const std::size_t record = (position - layout.prefix) / layout.record_size;
  const bool more_minefields = layout.file == GameFile::kMoreMinefields;
  if (record >= (more_minefields ? kMostMoreMinefields : kLastRecord)) return nullptr;
  // A record cut short by the end of the file is no record (bdata.hst's closing word too).
  if (layout.prefix + (record + 1) * layout.record_size > file_size) return nullptr;
  const std::size_t offset = position - RecordStartOf(layout, position);
  for (const FieldRule& rule : FieldRules(layout.file)) {
    if (offset >= rule.offset && offset < rule.offset + rule.width) return &rule;
  }
  return nullptr;
}

bool Accepted(const FieldRule& rule, std::span<const std::uint8_t> bytes, CodeCase code_case) {
  // An empty record's texts are all 0, as the host leaves them and delete writes them.
  if (rule.text != TextRule::kNone &&
      std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; })) {
    return true;
  }
  if (rule.text == TextRule::kAnyBytes) return true;
  if (rule.text == TextRule::kFriendlyCode) {
    for (const std::uint8_t byte : bytes) {
      const bool lower = byte >= 'a' && byte <= 'z';
      if (byte < 32 || byte > 126 || (lower && code_case == CodeCase::kUpper)) return false;
    }
    return true;
  }
  if (rule.text == TextRule::kName) {
    for (const std::uint8_t byte : bytes) {
      if (byte < 32 || byte == 127) return false;
    }
    return true;
  }
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) bits |= std::uint32_t{bytes[i]} << (8 * i);
  const std::int64_t value =
      rule.lowest < 0 ? std::int64_t{static_cast<std::int16_t>(bits)} : std::int64_t{bits};
  return value >= rule.lowest && value <= rule.highest;
}

}  // namespace tarnwick::fuzz
