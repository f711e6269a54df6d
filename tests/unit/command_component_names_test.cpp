// Component names as the command line gives them: each specification file read once into
// memory, and every name found in its bytes by the rule the screens' look-ups follow.
#include "game/component_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "files/game_files.h"
#include "game/game.h"
#include "game_dir.h"
#include "held_globals.h"
#include "program_state.h"
#include "run_time_failure.h"
#include "spec_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::GameDir;
using testing::Padded;
using testing::SpecRecords;

std::vector<std::string> Names(const std::string& kind, int count, std::size_t width) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(Padded(kind + " " + std::to_string(k), width));
  return names;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

struct NameCase {
  const char* what;
  const SpecKind* kind;
  Bytes file;
  std::int16_t number;
  std::string name;
};
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.what;
}

class CommandComponentNames : public testing::ProgramStateTest,
                              public ::testing::WithParamInterface<NameCase> {
 protected:
  GameDir dir_;
};

TEST_P(CommandComponentNames, NameAsTheScreenDoesWithoutSpecFile) {
  const NameCase& c = GetParam();
  dir_.Write(std::string(c.kind->file_name), c.file);
  Game game;
  ComponentNames& names = game.Components();
  {
    const testing::HeldGlobals held(dir_);
    EXPECT_EQ(names.Name(*c.kind, c.number), c.name);
    EXPECT_EQ(names.NameIfPresent(*c.kind, c.number), c.name);
    held.ExpectUntouched();
  }
  // The screens' look-up through SpecFile, where a number has a record to look at.
  testing::ResetProgramState();
  if (c.number != 0) {
    OpenSpecFile(*c.kind);
    EXPECT_EQ(SpecNameText(*c.kind, c.number), c.name);
    CloseSpecFile();
  }
}

const Bytes kEngines = SpecRecords(66, Names("Engine", 3, 20));
const Bytes kHulls = SpecRecords(60, Names("Hull", 4, 30));

INSTANTIATE_TEST_SUITE_P(
    Numbers, CommandComponentNames,
    ::testing::Values(
        NameCase{"the first record", &kEngineSpec, kEngines, 1, Padded("Engine 1", 20)},
        NameCase{"the last record, ending the file", &kEngineSpec, kEngines, 3,
                 Padded("Engine 3", 20)},
        NameCase{"a record past the end", &kEngineSpec, kEngines, 4, Padded("(unknown)", 20)},
        NameCase{"a record whose name lies inside but not the rest", &kHullSpec,
                 Cut(kHulls, 3 * 60 + 30), 4, Padded("(unknown)", 30)},
        NameCase{"a record one byte short", &kHullSpec, Cut(kHulls, 4 * 60 - 1), 4,
                 Padded("(unknown)", 30)},
        NameCase{"0, from an empty file", &kBeamSpec, Bytes(), 0, "None"},
        NameCase{"a negative number", &kEngineSpec, kEngines, -1, Padded("(unknown)", 20)},
        NameCase{"a number past 255 that a starbase's word holds", &kBeamSpec,
                 SpecRecords(36, Names("Beam", 300, 20)), 300, Padded("Beam 300", 20)},
        NameCase{"the largest number a word holds", &kTorpedoSpec,
                 SpecRecords(38, Names("Torpedo", 32767, 20)), 32767,
                 Padded("Torpedo 32767", 20)}));

class CommandComponentFiles : public testing::ProgramStateTest {
 protected:
  GameDir dir_;
};

TEST_F(CommandComponentFiles, AMissingFileStopsNameAsTheScreensOpenDoesAndNamesNothingIfPresent) {
  for (const std::int16_t number : {0, 1}) {
    Game game;
    ComponentNames& names = game.Components();
    EXPECT_EQ(testing::FailureOf([&] { names.Name(kEngineSpec, number); }).Report(),
              "Runtime error 002 at open ENGSPEC.DAT byte 0.")
        << number;
    EXPECT_EQ(names.NameIfPresent(kEngineSpec, number), std::nullopt) << number;
  }
  Game game;
  ComponentNames& names = game.Components();
  EXPECT_FALSE(names.Present(kRaceListHullSpec));
  EXPECT_EQ(names.NameIfPresent(kRaceListHullSpec, 1), std::nullopt);
}

TEST_F(CommandComponentFiles, EachFileIsReadOnceForEveryNameAfter) {
  dir_.Write("engspec.dat", kEngines);
  dir_.Write("hullspec.dat", kHulls);
  Game game;
  ComponentNames& names = game.Components();
  EXPECT_EQ(names.Name(kEngineSpec, 1), Padded("Engine 1", 20));
  ASSERT_TRUE(names.Present(kRaceListHullSpec));
  std::filesystem::remove("engspec.dat");
  std::filesystem::remove("hullspec.dat");
  EXPECT_EQ(names.Name(kEngineSpec, 2), Padded("Engine 2", 20));
  EXPECT_EQ(names.Name(kEngineSpec, 0), "None");
  EXPECT_EQ(names.NameIfPresent(kRaceListHullSpec, 4), Padded("Hull 4", 30));
  // The screens' spelling names the same file, whatever its case: read once for both.
  EXPECT_EQ(names.NameIfPresent(kHullSpec, 4), Padded("Hull 4", 30));
}

}  // namespace
}  // namespace tarnwick
