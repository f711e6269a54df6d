// The game's turn in the journal: each change records the turn nextturn.hst holds, log tells
// it and lists one turn's changes, and journals written before turns were recorded still read
// and undo.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_test.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

// An 18-byte time stamp, then the turn as a little-endian word.
Bytes NextTurn(int turn) {
  const std::string stamp = "01-04-202721:00:00";
  Bytes bytes(stamp.begin(), stamp.end());
  bytes.push_back(static_cast<std::uint8_t>(turn & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((turn >> 8) & 0xFF));
  return bytes;
}

class LogTurnTest : public testing::CommandTest {
 protected:
  void SetUp() override { dir_.Write("pdata.hst", testing::HostFileBytes(6, 85)); }
  void Set(const std::string& planet, const std::string& mines) const {
    const CommandRun set = Run({"set", "planet", planet, "MI", mines});
    ASSERT_EQ(set.status, 0) << set.err;
  }
  // The numbers of the changes log lists, newest first.
  std::vector<int> Listed(const std::vector<std::string>& arguments) const {
    std::vector<int> numbers;
    for (const std::string& line : testing::Split(Out(arguments), '\n')) {
      if (!line.empty()) numbers.push_back(std::stoi(line.substr(0, line.find('\t'))));
    }
    return numbers;
  }
  // The last column of each line log prints, newest first.
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    for (const std::string& line : testing::Split(Out({"log"}), '\n')) {
      if (!line.empty()) notes.push_back(line.substr(line.rfind('\t') + 1));
    }
    return notes;
  }
  std::vector<std::optional<double>> JsonTurns() const {
    std::vector<std::optional<double>> turns;
    for (const testing::JsonValue& change : testing::ParseJsonLines(Out({"log", "--json"}))) {
      turns.push_back(change["turn"].IsNull() ? std::nullopt
                                              : std::optional(change["turn"].Number()));
    }
    return turns;
  }
};

TEST_F(LogTurnTest, EachChangeRecordsTheTurnAndLogListsOneTurnsChanges) {
  dir_.Write("NEXTTURN.HST", NextTurn(13));  // found ignoring case, as every game file
  ASSERT_EQ(Run({"set", "planet", "2", "MI", "45"}).status, 0);
  dir_.Write("NEXTTURN.HST", NextTurn(14));
  ASSERT_EQ(Run({"set", "planet", "3", "MI", "5"}).status, 0);
  ASSERT_EQ(Run({"set", "planet", "4", "MI", "6"}).status, 0);
  std::filesystem::remove(dir_.Path() / "NEXTTURN.HST");
  ASSERT_EQ(Run({"set", "planet", "5", "MI", "7"}).status, 0);
  dir_.Write("nextturn.hst", NextTurn(32767));
  ASSERT_EQ(Run({"undo", "1"}).status, 0);  // an undo records the turn it is made in

  const std::string journal = testing::TextOf(dir_.Read("tarnwick.log"));
  EXPECT_NE(journal.find("\tturn\t13\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("\tturn\t32767\tundo-of\t1\n"), std::string::npos) << journal;

  EXPECT_EQ(Notes(), (std::vector<std::string>{"turn 32767, undo of 1", "", "turn 14", "turn 14",
                                               "turn 13, taken back by 5"}));
  EXPECT_EQ(JsonTurns(), (std::vector<std::optional<double>>{32767, std::nullopt, 14, 14, 13}));
  const std::vector<std::pair<std::vector<std::string>, std::vector<int>>> cases = {
      {{"log", "--turn", "13"}, {1}},
      {{"log", "--turn=14"}, {3, 2}},
      {{"log", "--turn", "014", "-n", "1"}, {3}},
      {{"log", "--turn", "32767"}, {5}},
      {{"log", "--turn", "12"}, {}},
      {{"log", "--turn", "12", "--turn", "13"}, {1}},  // the last counts
  };
  for (const auto& [arguments, numbers] : cases) {
    SCOPED_TRACE(testing::Typed(arguments));
    EXPECT_EQ(Listed(arguments), numbers);
  }
  const std::vector<testing::JsonValue> of_14 =
      testing::ParseJsonLines(Out({"log", "--turn", "14", "--json"}));
  ASSERT_EQ(of_14.size(), 2u);
  EXPECT_EQ(of_14[0]["number"].Number(), 3);
  EXPECT_EQ(of_14[0]["turn"].Number(), 14);
}

TEST_F(LogTurnTest, ATurnOutsideOneTo32767IsAUsageError) {
  Set("2", "45");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"log", "--turn", "0"}, "a turn must be 1 to 32767, not '0'"},
      {{"log", "--turn", "32768"}, "a turn must be 1 to 32767, not '32768'"},
      {{"log", "--turn", "-1"}, "a turn must be 1 to 32767, not '-1'"},
      {{"log", "--turn", "14.0"}, "a turn must be 1 to 32767, not '14.0'"},
      {{"log", "--turn="}, "a turn must be 1 to 32767, not ''"},
      {{"log", "1", "--turn", "14"}, "log takes a change number or --turn, not both"},
      {{"show", "planet", "2", "--turn", "14"}, "--turn is for log and diff only"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(testing::Typed(arguments));
    const CommandRun refused = Run(arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "tarnwick: " + message);
  }
}

// A journal from before turns were recorded has commit lines without one: its changes read
// with no turn, belong to no turn, and are undone byte for byte among changes that have one.
TEST_F(LogTurnTest, AJournalWithoutTurnsStillReadsAndUndoes) {
  const Bytes before = dir_.Read("pdata.hst");
  Set("2", "45");
  Set("3", "9");
  const std::string old_journal = testing::TextOf(dir_.Read("tarnwick.log"));
  ASSERT_EQ(old_journal.find("turn"), std::string::npos) << old_journal;

  dir_.Write("nextturn.hst", NextTurn(14));
  Set("4", "6");
  EXPECT_EQ(JsonTurns(), (std::vector<std::optional<double>>{14, std::nullopt, std::nullopt}));
  EXPECT_EQ(Listed({"log", "--turn", "14"}), (std::vector<int>{3}));
  ASSERT_EQ(Run({"undo", "3"}).status, 0);
  ASSERT_EQ(Run({"undo", "2"}).status, 0);
  ASSERT_EQ(Run({"undo", "1"}).status, 0);
  EXPECT_TRUE(dir_.Read("pdata.hst") == before);
  const std::string journal = testing::TextOf(dir_.Read("tarnwick.log"));
  EXPECT_EQ(journal.substr(0, old_journal.size()), old_journal);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"turn 14, undo of 1", "turn 14, undo of 2",
                                               "turn 14, undo of 3", "turn 14, taken back by 4",
                                               "taken back by 5", "taken back by 6"}));
}

// The turn only annotates a change: a nextturn.hst that holds none never stops one, and the
// change says nothing of it.
TEST_F(LogTurnTest, ANextTurnThatHoldsNoTurnRecordsNoneAndStopsNothing) {
  const Bytes whole = NextTurn(7);
  struct Case {
    const char* name;
    Bytes bytes;
    std::optional<double> turn;
  };
  const std::vector<Case> cases = {
      {"empty", {}, std::nullopt},
      {"the time stamp alone", Bytes(whole.begin(), whole.begin() + 18), std::nullopt},
      {"one byte short", Bytes(whole.begin(), whole.end() - 1), std::nullopt},
      {"turn 0", NextTurn(0), std::nullopt},
      {"a negative turn", NextTurn(-5), std::nullopt},
      {"whole", whole, 7},
      {"longer than its turn",
       [&] {
         Bytes longer = whole;
         longer.push_back(0x41);
         return longer;
       }(),
       7},
  };
  int changes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("nextturn.hst", c.bytes);
    const CommandRun set = Run({"set", "planet", "2", "PT", std::to_string(++changes)});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err, "");
    EXPECT_EQ(JsonTurns().front(), c.turn);
  }
  std::filesystem::remove(dir_.Path() / "nextturn.hst");
  std::filesystem::create_directory(dir_.Path() / "nextturn.hst");
  const CommandRun set = Run({"set", "planet", "2", "PT", "40"});
  EXPECT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.err, "");
  EXPECT_EQ(JsonTurns().front(), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
