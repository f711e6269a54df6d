// A change writes each run of adjacent changed records of a file with one call, from its first
// changed byte to its last: a deleted fleet, and its undo, are not written a field at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game_dir.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using ChangeWrites = testing::StraceCommandTest<>;

struct Write {
  std::uint64_t position = 0;
  std::uint64_t count = 0;
};

// The positioned writes strace logged, in their order.
std::vector<Write> WritesIn(const std::string& log) {
  static const std::regex kWrite(R"(^pwrite64\(.*, (\d+), (\d+)\) += \d+$)");
  std::vector<Write> writes;
  for (const std::string& line : testing::Split(log, '\n')) {
    std::smatch match;
    if (std::regex_match(line, match, kWrite)) {
      writes.push_back({std::stoull(match[2]), std::stoull(match[1])});
    }
  }
  return writes;
}

TEST_F(ChangeWrites, OfAdjacentFieldsAreOneCall) {
  const testing::GameDir dir;
  const testing::CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  const std::filesystem::path log = dir.Path() / "writes.log";
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"delete", "ship", "1-20"}, {"undo"}}) {
    SCOPED_TRACE(testing::Typed(change));
    std::vector<std::string> arguments = {"-o", log.string(), "-e",           "trace=pwrite64",
                                          "-P", "ship.hst",   TARNWICK_BINARY};
    arguments.insert(arguments.end(), change.begin(), change.end());
    const testing::CommandRun run =
        testing::RunCommand(*strace_, arguments, dir.Path(), {testing::kNoLeakCheck});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Write> writes = WritesIn(testing::TextOf(dir.Read("writes.log")));
    ASSERT_FALSE(writes.empty());
    for (std::size_t i = 1; i < writes.size(); ++i) {
      EXPECT_NE(writes[i].position, writes[i - 1].position + writes[i - 1].count)
          << "write " << i << " goes on where the one before ends";
    }
  }
}

// The writes of a change and of its undo into one file: one a run of changed records in turn,
// the unchanged bytes between their fields written as they were.
struct RunCase {
  std::string name;
  std::vector<std::string> change;
  // Each field the change writes into pdata.hst: its first byte and its new bytes.
  std::vector<std::pair<std::size_t, testing::Bytes>> fields;
  std::vector<Write> writes;
};

constexpr std::size_t kPlanet = 85;
constexpr std::size_t kMines = 2 + 7;  // in planet 1
constexpr std::size_t kFactories = 2 + 9;

// The demo game's planets 1 to 11 have no factories, planet 12 has 164; planets 2 and 3 have no
// mines, planet 1 has 310.
std::vector<std::pair<std::size_t, testing::Bytes>> Fields(std::size_t at, std::vector<int> planets,
                                                           testing::Bytes bytes) {
  std::vector<std::pair<std::size_t, testing::Bytes>> fields;
  for (const int planet : planets) {
    fields.emplace_back(at + static_cast<std::size_t>(planet - 1) * kPlanet, bytes);
  }
  return fields;
}

std::vector<std::pair<std::size_t, testing::Bytes>> Both(
    std::vector<std::pair<std::size_t, testing::Bytes>> first,
    const std::vector<std::pair<std::size_t, testing::Bytes>>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::vector<RunCase> RunCases() {
  const testing::Bytes k333 = {0x4d, 0x01};
  std::vector<RunCase> cases = {
      {"RecordsInTurnAndOneApart",
       {"set", "planet", "1-10,12", "FA", "333"},
       Fields(kFactories, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, k333),
       {{kFactories, 9 * kPlanet + 2}, {kFactories + 11 * kPlanet, 2}}},
      // Planet 1's mines are left out, so the run starts at its factories.
      {"TwoFieldsOfRecordsInTurn",
       {"set", "planet", "1-3", "MI", "310", "FA", "333"},
       Both(Fields(kFactories, {1, 2, 3}, k333), Fields(kMines, {2, 3}, {0x36, 0x01})),
       {{kFactories, 2 * kPlanet + 2}}},
      // The first record named already holds the value: the run starts at the second.
      {"ARecordHoldingItsValueFirst",
       {"set", "planet", "1-3", "MI", "310"},
       Fields(kMines, {2, 3}, {0x36, 0x01}),
       {{kMines + kPlanet, kPlanet + 2}}},
      // One between two changed ones parts them.
      {"ARecordHoldingItsValueBetween",
       {"set", "planet", "11-13", "FA", "164"},
       Fields(kFactories, {11, 13}, {164, 0}),
       {{kFactories + 10 * kPlanet, 2}, {kFactories + 12 * kPlanet, 2}}},
  };
  return cases;
}

TEST_F(ChangeWrites, OfARunOfAdjacentRecordsAreOneCall) {
  for (const RunCase& c : RunCases()) {
    SCOPED_TRACE(c.name);
    const testing::GameDir dir;
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
    const testing::Bytes original = dir.Read("pdata.hst");
    testing::Bytes changed = original;
    for (const auto& [at, bytes] : c.fields) {
      ASSERT_NE(testing::Bytes(original.begin() + static_cast<std::ptrdiff_t>(at),
                               original.begin() + static_cast<std::ptrdiff_t>(at + bytes.size())),
                bytes)
          << "the demo game's byte " << at;
      std::copy(bytes.begin(), bytes.end(), changed.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const std::filesystem::path log = dir.Path() / "writes.log";
    for (const auto& [words, after] :
         {std::pair{c.change, changed}, std::pair{std::vector<std::string>{"undo"}, original}}) {
      SCOPED_TRACE(testing::Typed(words));
      std::vector<std::string> arguments = {"-o", log.string(), "-e",           "trace=pwrite64",
                                            "-P", "pdata.hst",  TARNWICK_BINARY};
      arguments.insert(arguments.end(), words.begin(), words.end());
      const testing::CommandRun run =
          testing::RunCommand(*strace_, arguments, dir.Path(), {testing::kNoLeakCheck});
      ASSERT_EQ(run.status, 0) << run.err;
      const std::vector<Write> writes = WritesIn(testing::TextOf(dir.Read("writes.log")));
      ASSERT_EQ(writes.size(), c.writes.size());
      for (std::size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].position, c.writes[i].position) << "write " << i;
        EXPECT_EQ(writes[i].count, c.writes[i].count) << "write " << i;
      }
      EXPECT_EQ(dir.Read("pdata.hst"), after) << "the bytes between as they were";
    }
  }
}

// A run of raw bytes longer than a journal line holds is still written with one call, by the
// restore and by its undo.
TEST_F(ChangeWrites, OfARunOfRawBytesAreOneCall) {
  const testing::GameDir dir;
  const testing::CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  ASSERT_EQ(testing::RunCommand(TARNWICK_BINARY, {"snapshot", "kept"}, dir.Path()).status, 0);
  testing::Bytes engines = dir.Read("engspec.dat");
  for (std::size_t i = 2; i < 72; ++i) engines[i] ^= 0x5a;
  dir.Write("engspec.dat", engines);
  const std::filesystem::path log = dir.Path() / "writes.log";
  for (const std::vector<std::string>& change :
       {std::vector<std::string>{"restore", "kept"}, {"undo"}}) {
    SCOPED_TRACE(testing::Typed(change));
    std::vector<std::string> arguments = {"-o", log.string(),  "-e",           "trace=pwrite64",
                                          "-P", "engspec.dat", TARNWICK_BINARY};
    arguments.insert(arguments.end(), change.begin(), change.end());
    const testing::CommandRun run =
        testing::RunCommand(*strace_, arguments, dir.Path(), {testing::kNoLeakCheck});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Write> writes = WritesIn(testing::TextOf(dir.Read("writes.log")));
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].position, 2u);
    EXPECT_EQ(writes[0].count, 70u);
  }
}

}  // namespace
}  // namespace tarnwick
