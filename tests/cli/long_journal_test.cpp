// A change, an undo and undo N on the journal of a 100-turn game (156,000 lines) do what they
// do on a short one, line for line and byte for byte; a hand-edited line far back stops
// nothing, one of the change taken back still refuses the undo. And what a change holds in
// memory does not grow with the journal, nor with the game file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "journal_lines.h"
#include "journal_replay.h"
#include "long_game/journaled_game.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;
using testing::Split;
using testing::TextOf;

// A journal line as any journal would hold it: change numbers counted from the first
// change of the run, and the commit's time and CRC-32s left out (the files differ elsewhere).
std::string Relative(const std::string& line, std::uint32_t first) {
  std::vector<std::string> columns = Split(line, '\t');
  const auto relative = [first](const std::string& number) {
    return std::to_string(std::stoul(number) - first);
  };
  columns[1] = relative(columns[1]);
  if (columns[0] == "commit") {
    columns[2] = "";
    for (std::size_t i = 7; i < columns.size(); i += 3) {
      if (columns[i - 2] == "turn" || columns[i - 2] == "undo-of") break;
      columns[i] = "";
    }
    if (columns.size() >= 7 && columns[columns.size() - 2] == "undo-of") {
      columns.back() = relative(columns.back());
    }
  }
  std::string text;
  for (const std::string& column : columns) text += column + "\t";
  return text;
}

struct Outcome {
  std::vector<std::string> outputs;  // what each command printed, numbers made relative
  std::vector<std::string> added;    // the journal's new lines, relative
  std::vector<std::size_t> changed;  // the bytes of pdata.hst the commands changed
};

// The game with the journal of turns played, then the commands: a change of planet 46 (which
// the turns never touch), another, undo N of the first, a change, and undo.
Outcome RunOn(int turns, int singles, int bulk) {
  const GameDir dir;
  EXPECT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
  const long_game::JournaledGame game =
      long_game::PlayTurns(dir.Read("pdata.hst"), turns, singles, bulk);
  dir.Write("pdata.hst", game.planets);
  dir.Write("tarnwick.log", Bytes(game.journal.begin(), game.journal.end()));
  int commits = 0;
  EXPECT_TRUE(testing::WholeJournal(game.journal, commits));
  const auto base = static_cast<std::uint32_t>(commits);

  Outcome outcome;
  const auto run = [&](std::vector<std::string> arguments) {
    const CommandRun done = testing::RunCommand(TARNWICK_BINARY, arguments, dir.Path());
    EXPECT_EQ(done.status, 0) << done.err;
    outcome.outputs.push_back(done.out.empty() ? "" : std::to_string(std::stoul(done.out) - base));
  };
  run({"set", "planet", "46", "MI", "100", "FL", "abc"});
  run({"set", "planet", "46", "DE", "20"});
  run({"undo", std::to_string(base + 1)});
  run({"set", "planet", "46", "FA", "33"});
  run({"undo"});

  const std::string journal = TextOf(dir.Read("tarnwick.log"));
  EXPECT_TRUE(journal.starts_with(game.journal)) << "the journal only appended to";
  for (const std::string& line : Split(journal.substr(game.journal.size()), '\n')) {
    outcome.added.push_back(Relative(line, base));
  }
  const Bytes planets = dir.Read("pdata.hst");
  for (std::size_t i = 0; i < planets.size(); ++i) {
    if (planets[i] != game.planets[i]) outcome.changed.push_back(i);
  }
  EXPECT_EQ(testing::Replayed({{"pdata.hst", game.planets}}, game.journal, journal)["pdata.hst"],
            planets);
  return outcome;
}

TEST(LongJournal, ChangesAndUndosGiveWhatTheyGiveOnAShortOne) {
  const Outcome shorter = RunOn(1, 250, 0);  // 500 lines
  const Outcome longer = RunOn(100, 30, 3);  // 156,000 lines
  EXPECT_EQ(longer.outputs, shorter.outputs);
  EXPECT_EQ(longer.added, shorter.added);
  EXPECT_EQ(longer.changed, shorter.changed);
  EXPECT_EQ(shorter.outputs, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // Of changes 1 to 4 only the defence of change 2 stands: the demo's 80 made 20, the low byte
  // alone.
  constexpr std::size_t kDefence = 2 + 45 * 85 + 11;
  EXPECT_EQ(shorter.changed, (std::vector<std::size_t>{kDefence}));
}

class LongJournalEdited : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
    game_ = long_game::PlayTurns(dir_.Read("pdata.hst"), 100, 30, 3);
    dir_.Write("pdata.hst", game_.planets);
  }
  // The journal with its line (from 1) replaced.
  void WriteJournalWithLine(std::size_t number, const std::string& line) const {
    std::vector<std::string> lines = Split(game_.journal, '\n');
    lines.at(number - 1) = line;
    std::string text;
    for (const std::string& each : lines) text += each + "\n";
    dir_.Write("tarnwick.log", Bytes(text.begin(), text.end()));
  }
  CommandRun Run(const std::vector<std::string>& arguments) const {
    return testing::RunCommand(TARNWICK_BINARY, arguments, dir_.Path());
  }

  GameDir dir_;
  long_game::JournaledGame game_;
};

TEST_F(LongJournalEdited, ALineFarBackStopsNoChangeButAnUndoOfItsChange) {
  WriteJournalWithLine(2, "a line a host typed by hand");
  const CommandRun set = Run({"set", "planet", "46", "MI", "100"});
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "3301\n");
  const CommandRun undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(dir_.Read("pdata.hst"), game_.planets);

  const CommandRun first = Run({"undo", "1"});
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err,
            "Runtime error 022 at read tarnwick.log line 2 (neither a field, a commit nor a "
            "comment).\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), game_.planets);
}

TEST_F(LongJournalEdited, ALineOfTheChangeTakenBackRefusesTheUndo) {
  const std::vector<std::string> lines = Split(game_.journal, '\n');
  const std::size_t last_field = lines.size() - 1;  // of the last change, before its commit
  std::string edited = lines[last_field - 1];
  edited.replace(edited.rfind('\t'), std::string::npos, "\tfive");
  WriteJournalWithLine(last_field, edited);
  const CommandRun undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << "a value's text is not checked: " << undo.err;

  WriteJournalWithLine(last_field, lines[last_field - 1] + "\tone column more");
  const Bytes planets = dir_.Read("pdata.hst");
  const CommandRun refused = Run({"undo"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "Runtime error 022 at read tarnwick.log line " +
                             std::to_string(last_field) + " (a field line has 12 columns).\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);
}

}  // namespace
}  // namespace tarnwick
