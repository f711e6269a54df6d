// The game files as the fuzzers lay them out and judge them, written from the file formats
// and kept apart from the editors' own tables, so that a fault in those shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tarnwick::fuzz {

using Bytes = std::vector<std::uint8_t>;

enum class GameFile {
  kPlanets,
  kShips,
  kStarbases,
  kRaceLists,
  kHulls,
  kEngines,
  kBeams,
  kTorpedoes,
  kShipPlaces,  // shipxy.hst: each ship's x, y and owner, kept in step with ship.hst's
  kMinefields,
  kStorms,
  kUfos,
  kPlanetNames,
  kRaceNames,      // race.nm: eleven long names, then eleven short names, then eleven adjectives
  kPlayers,        // gen.hst: whether each race plays, then both halves of the passwords
  kMoreMinefields  // extmines.hst: a four-byte count, then the minefields from 501 on
};

struct FileLayout {
  GameFile file;
  std::string_view name;  // in lower case
  std::size_t prefix;     // bytes before the first record
  std::size_t record_size;
  std::size_t usual_records;  // how many a generated file holds unless the input says otherwise
  std::size_t closing;        // bytes after the records in a whole file
  // The parts of every race's record in blocks (race.nm, gen.hst): the file is one record, and
  // a field is written only where the file reaches to the end of its race's last part.
  bool in_blocks = false;
};

inline constexpr std::array<FileLayout, 12> kGameFiles{{
    {GameFile::kPlanets, "pdata.hst", 2, 85, 3, 0},
    {GameFile::kShips, "ship.hst", 2, 107, 3, 0},
    {GameFile::kStarbases, "bdata.hst", 2, 156, 3, 2},
    {GameFile::kRaceLists, "truehull.dat", 0, 40, 11, 0},
    {GameFile::kHulls, "hullspec.dat", 0, 60, 12, 0},
    {GameFile::kEngines, "engspec.dat", 0, 66, 9, 0},
    {GameFile::kBeams, "beamspec.dat", 0, 36, 10, 0},
    {GameFile::kTorpedoes, "torpspec.dat", 0, 38, 10, 0},
    {GameFile::kMinefields, "mines.hst", 0, 12, 3, 0},
    // The storms lie behind 500 words of crew experience.
    {GameFile::kStorms, "grey.hst", 1000, 16, 3, 0},
    {GameFile::kUfos, "ufo.hst", 0, 78, 3, 0},
    // Read only behind a whole mines.hst (kMinefieldCount records).
    {GameFile::kMoreMinefields, "extmines.hst", 4, 12, 3, 0},
}};

// shipxy.hst, which every change of a ship's place or owner keeps in step: made beside each
// ship.hst a scene has, with as many entries, and never asked for by the input of its own.
inline constexpr FileLayout kShipPlaces{GameFile::kShipPlaces, "shipxy.hst", 0, 8, 3, 0};

inline constexpr std::size_t kLastRecord = 500;      // no record after it is ever written
inline constexpr std::size_t kMinefieldCount = 500;  // mines.hst's; extmines.hst's go on from them
inline constexpr std::size_t kMostMoreMinefields = 10'000;  // extmines.hst may hold
inline constexpr std::size_t kRaceListBytes = 440;          // eleven lists of twenty words

inline constexpr std::string_view kJournal = "tarnwick.log";
inline constexpr std::string_view kReport = "tarnwick.dat";

// The names files, not always present: read by show, new, map and diff. xyplan.dat is written
// by nothing, the others by a change of their kind (planetname, race, player).
struct NamesLayout {
  std::string_view name;
  std::size_t size;  // of a whole file
};
inline constexpr std::array<NamesLayout, 4> kNamesFiles{{
    {"xyplan.dat", 500 * 6},
    {"planet.nm", 500 * 20},
    {"race.nm", 11 * (30 + 20 + 12)},
    {"gen.hst", 450},
}};

// nextturn.hst: the 18-byte time stamp of the results the players were sent, then the turn (a
// word); written by nothing. A player's turn file (playerN.trn) begins with the player's number
// (a word) and the count of its commands (four bytes), then the stamp of the results it was
// made from: the stamp nextturn.hst holds for a turn that is in.
inline constexpr NamesLayout kNextTurn{"nextturn.hst", 18 + 2};
inline constexpr std::size_t kTurnStampAt = 6;

inline constexpr std::size_t kRaces = 11;
inline constexpr std::size_t kPasswordHalf = 10;
inline constexpr std::size_t kPlayingAt = 46;  // gen.hst's words of whether each race plays
inline constexpr std::size_t kPasswordsAt = 68;

// The names files a change writes: judged as the game files are.
inline constexpr std::array<FileLayout, 3> kNamedRecordFiles{{
    {GameFile::kPlanetNames, "planet.nm", 0, 20, 500, 0},
    {GameFile::kRaceNames, "race.nm", 0, 11 * (30 + 20 + 12), 1, 0, true},
    {GameFile::kPlayers, "gen.hst", 0, kPasswordsAt + 2 * kRaces* kPasswordHalf, 1,
     450 - (kPasswordsAt + 2 * kRaces * kPasswordHalf), true},
}};

// The folder of the second game that diff compares with, and the file apply reads (standard
// input holds it too).
inline constexpr std::string_view kSecondGame = "other";
inline constexpr std::string_view kApplyInput = "changes";

bool IsSpecification(GameFile file);
bool SameIgnoringCase(std::string_view a, std::string_view b);
// The game file a name in the directory stands for, or null.
const FileLayout* LayoutNamed(std::string_view name);
// Whether the program takes the name for a game, names or specification file or the journal:
// a file no mode but a change may write, and a change only as its journal says.
bool IsGameDataName(std::string_view name);

}  // namespace tarnwick::fuzz
