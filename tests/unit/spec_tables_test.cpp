// The numbers of the component specification files: each file's whole records, and each
// hull's weapons, crew, room and engines, read once for a command.
#include "records/spec_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/game_files.h"
#include "gamedata/spec_names.h"
#include "game_dir.h"
#include "spec_records.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::GameDir;
using testing::HullSpecRecords;
using testing::RealGameDir;

// Every number differs from every other, some need the high byte, and one is a word above
// 32,767, which the host reads as negative.
const std::vector<HullNumbers> kHulls = {
    {.beams = 1, .tubes = 2, .bays = 3, .crew = 4, .cargo = 5, .fuel = 6, .engines = 7},
    {.beams = 10, .tubes = 0, .bays = 8, .crew = 1810, .cargo = 2600, .fuel = 1200, .engines = 9},
    {.beams = 6, .tubes = 11, .bays = 0, .crew = -2, .cargo = 300, .fuel = 12, .engines = 13},
};

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(SpecTables, CountsOnlyWholeRecordsOfEachKindsSize) {
  struct CountCase {
    const SpecKind* kind;
    const char* file_name;  // as it lies on disk
    std::size_t size;
    std::int32_t count;
  };
  const CountCase cases[] = {
      {&kHullSpec, "hullspec.dat", 2 * 60 + 59, 2},
      {&kEngineSpec, "EngSpec.Dat", 9 * 66, 9},
      {&kBeamSpec, "beamspec.dat", 0, 0},
      {&kTorpedoSpec, "TORPSPEC.DAT", 10 * 38 + 1, 10},
  };
  GameDir dir;
  for (const CountCase& item : cases) dir.Write(item.file_name, Bytes(item.size, 0xEE));
  SpecTables tables;
  for (const CountCase& item : cases) {
    SCOPED_TRACE(item.file_name);
    EXPECT_EQ(tables.RecordCount(*item.kind), item.count);
  }
}

TEST(SpecTables, GivesEachHullsNumbersAndNoneForANumberWithoutAWholeRecord) {
  GameDir dir;
  // A fourth record that holds all seven words and lacks only its last two bytes.
  const Bytes four_hulls = HullSpecRecords(
      {kHulls[0],
       kHulls[1],
       kHulls[2],
       {.beams = 5, .tubes = 5, .bays = 5, .crew = 5, .cargo = 5, .fuel = 5, .engines = 5}});
  dir.Write("hullspec.dat", Cut(four_hulls, 4 * 60 - 2));
  SpecTables tables;
  ASSERT_EQ(tables.RecordCount(kHullSpec), 3);
  for (std::int32_t number = 1; number <= 3; ++number) {
    EXPECT_EQ(tables.Hull(number), kHulls[number - 1]) << "hull " << number;
  }
  for (const std::int32_t number : {-1, 0, 4, 5, 256}) {
    EXPECT_EQ(tables.Hull(number), std::nullopt) << "hull " << number;
  }
}

TEST(SpecTables, AMissingFileGivesNoCountAndNoHull) {
  struct Absence {
    const char* what;
    void (*make)();
  };
  const Absence absences[] = {
      {"no file", [] {}},
      {"a directory of the name", [] { fs::create_directory("hullspec.dat"); }},
  };
  for (const Absence& absence : absences) {
    SCOPED_TRACE(absence.what);
    GameDir dir;
    dir.Write("engspec.dat", Bytes(66, 0));
    absence.make();
    SpecTables tables;
    EXPECT_EQ(tables.RecordCount(kHullSpec), std::nullopt);
    EXPECT_EQ(tables.Hull(1), std::nullopt);
    EXPECT_EQ(tables.RecordCount(kEngineSpec), 1);
  }
}

// One command sees one state of each file, whichever kind names it.
TEST(SpecTables, ReadsEachFileOnceForEveryKindThatNamesIt) {
  GameDir dir;
  dir.Write("HullSpec.dat", HullSpecRecords(kHulls));
  SpecTables tables;
  ASSERT_EQ(tables.RecordCount(kHullSpec), 3);
  EXPECT_EQ(tables.RecordCount(kBeamSpec), std::nullopt);

  fs::remove("HullSpec.dat");
  dir.Write("beamspec.dat", Bytes(36, 0));
  EXPECT_EQ(tables.Hull(2), kHulls[1]);
  EXPECT_EQ(tables.RecordCount(kRaceListHullSpec), 3);
  EXPECT_EQ(tables.RecordCount(kBeamSpec), std::nullopt);
}

// A screen may be in the middle of a name look-up.
TEST(SpecTables, LeavesTheSpecFileAsItWas) {
  GameDir dir;
  Bytes engines(9 * 66, 0);
  engines[70] = 0x5A;
  dir.Write("engspec.dat", engines);
  dir.Write("hullspec.dat", HullSpecRecords(kHulls));
  OpenSpecFile(kEngineSpec);
  SpecFile.Seek(70);
  SpecTables tables;
  EXPECT_EQ(tables.Hull(1), kHulls[0]);
  EXPECT_EQ(tables.RecordCount(kEngineSpec), 9);
  ASSERT_TRUE(SpecFile.IsOpen());
  EXPECT_EQ(SpecFile.FoundName(), "engspec.dat");
  EXPECT_EQ(SpecFile.ReadByte(), 0x5A);
  CloseSpecFile();
}

// The standard ship list's hullspec.dat as the real game holds it, read in place. Hull 1's,
// 19's and 105's words were decoded by hand with od and match those read here; every record
// holds 1 in the word at 32, as the public description of the file says it does; the public
// game wiki gives the refinery (104) and the Merlin (105) the engines, cargo room, fuel tank
// and beams below; the carrier has bays and no tubes, the freighter no weapons at all.
TEST(SpecTables, ReadsTheRealGamesStandardHulls) {
  if (RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
  GameDir dir;
  fs::current_path(RealGameDir());
  const Bytes file = GameDir::ReadFile("hullspec.dat");
  SpecTables tables;
  EXPECT_EQ(tables.RecordCount(kHullSpec), 105);
  EXPECT_EQ(tables.RecordCount(kEngineSpec), 9);
  EXPECT_EQ(tables.RecordCount(kBeamSpec), 10);
  EXPECT_EQ(tables.RecordCount(kTorpedoSpec), 10);

  struct KnownHull {
    std::int32_t number;
    std::string name;
    HullNumbers numbers;
  };
  const KnownHull known[] = {
      {1,
       "OUTRIDER CLASS SCOUT",
       {.beams = 1, .tubes = 0, .bays = 0, .crew = 180, .cargo = 40, .fuel = 260, .engines = 1}},
      {2,
       "NOCTURNE CLASS DESTROYER",
       {.beams = 4, .tubes = 2, .bays = 0, .crew = 190, .cargo = 50, .fuel = 180, .engines = 1}},
      {18,
       "SUPER TRANSPORT FREIGHTER",
       {.beams = 0, .tubes = 0, .bays = 0, .crew = 202, .cargo = 2600, .fuel = 1200, .engines = 4}},
      {19,
       "KITTYHAWK CLASS CARRIER",
       {.beams = 4, .tubes = 0, .bays = 6, .crew = 370, .cargo = 65, .fuel = 280, .engines = 2}},
      {104,
       "NEUTRONIC REFINERY SHIP",
       {.beams = 6, .tubes = 0, .bays = 0, .crew = 190, .cargo = 1050, .fuel = 800, .engines = 10}},
      {105,
       "MERLIN CLASS ALCHEMY SHIP",
       {.beams = 8, .tubes = 0, .bays = 0, .crew = 120, .cargo = 2700, .fuel = 450, .engines = 10}},
  };
  for (const KnownHull& hull : known) {
    SCOPED_TRACE(hull.name);
    const auto name_at = file.begin() + (hull.number - 1) * 60;
    EXPECT_EQ(std::string(name_at, name_at + 30), testing::Padded(hull.name, 30));
    EXPECT_EQ(tables.Hull(hull.number), hull.numbers);
  }
  EXPECT_EQ(tables.Hull(106), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
