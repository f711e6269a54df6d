// apply on a copy of the real game: what show writes comes back unchanged for every kind and
// form, and a CSV edited as a spreadsheet saves it is one change that undo takes back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "csv_reader.h"
#include "game_dir.h"
#include "real_game_command_test.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::CsvRecord;

class ApplyRealGameTest : public testing::RealGameCommandTest {
 protected:
  // The game's files, less the input apply read and the journal.
  std::map<std::string, Bytes> Game() const {
    std::map<std::string, Bytes> files = testing::FilesIn(dir_.Path());
    files.erase("edited");
    files.erase("tarnwick.log");
    return files;
  }
  Bytes Journal() const {
    const std::map<std::string, Bytes> files = testing::FilesIn(dir_.Path());
    return files.contains("tarnwick.log") ? files.at("tarnwick.log") : Bytes{};
  }
  CommandRun Apply(const std::string& text) {
    dir_.Write("edited", Bytes(text.begin(), text.end()));
    return Run({"apply", "edited"});
  }
};

TEST_F(ApplyRealGameTest, WhatShowWritesChangesNothingAndJournalsNothing) {
  const std::map<std::string, Bytes> before = Game();
  for (const char* kind : {"planet", "ship", "starbase", "racelist"}) {
    for (const char* form : {"--json", "--csv", "--csv-raw"}) {
      SCOPED_TRACE(std::string(kind) + " " + form);
      const CommandRun run = Apply(Out({"show", kind, "all", form}));
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
      EXPECT_TRUE(Game() == before) << "a file was written";
      EXPECT_EQ(Journal(), Bytes{});
    }
  }
}

// Every cell quoted, CR LF, a column left out: as a spreadsheet saves it.
std::string AsSpreadsheetSaves(const std::vector<CsvRecord>& rows, const std::string& left_out) {
  const std::size_t gone = static_cast<std::size_t>(
      std::find(rows.front().begin(), rows.front().end(), left_out) - rows.front().begin());
  std::string text;
  for (const CsvRecord& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i == gone) continue;
      std::string cell;
      for (const char c : row[i]) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += (text.empty() || text.back() == '\n' ? "" : ",") + ("\"" + cell + "\"");
    }
    text += "\r\n";
  }
  return text;
}

TEST_F(ApplyRealGameTest, ASpreadsheetsCsvIsOneChangeThatUndoTakesBackByteForByte) {
  // A name the formula guard marks, which must come back without its '.
  ASSERT_EQ(Run({"set", "ship", "158", "name", "=Guarded"}).status, 0);
  const std::map<std::string, Bytes> before = Game();
  // Every record, so that a row stands at its record's number.
  std::vector<CsvRecord> rows = testing::ParseCsv(Out({"show", "ship", "1-500", "--csv"}));
  const CsvRecord& header = rows.front();
  const auto column = [&header](const std::string& key) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), key) - header.begin());
  };
  ASSERT_EQ(rows[158][column("name")].substr(0, 9), "'=Guarded");
  rows[158][column("CR")] = "101";  // within the hull's crew of 102: nothing to warn of
  rows[197][column("MY")] = "4567";
  rows[219][column("FL")] = "nal";  // the host's codes are lower case
  const CommandRun applied = Apply(AsSpreadsheetSaves(rows, "BE"));
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(applied.err, "");
  const std::vector<CsvRecord> after = testing::ParseCsv(Out({"show", "ship", "1-500", "--csv"}));
  EXPECT_EQ(after[158][column("CR")], "101");
  EXPECT_EQ(after[158][column("name")].substr(0, 9), "'=Guarded");
  EXPECT_EQ(after[197][column("MY")], "4567");
  EXPECT_EQ(after[219][column("FL")], "nal");
  EXPECT_FALSE(Game() == before);

  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_TRUE(Game() == before) << "undo left a byte changed";
}

// Ship 432 holds the code "!Cs": set keeps a code's case as apply does, so another code and
// then the old one put the ship back byte for byte.
TEST_F(ApplyRealGameTest, SetKeepsAFriendlyCodesCaseAsApplyDoes) {
  const std::map<std::string, Bytes> before = Game();
  const auto code = [this] {
    const Bytes ships = dir_.Read("ship.hst");
    const std::size_t at = 2 + (432 - 1) * 107 + 4;
    return std::string(ships.begin() + static_cast<std::ptrdiff_t>(at),
                       ships.begin() + static_cast<std::ptrdiff_t>(at + 3));
  };
  ASSERT_EQ(code(), "!Cs");
  EXPECT_EQ(Run({"set", "ship", "432", "FL", "mkt"}).status, 0);
  EXPECT_EQ(code(), "mkt");
  const CommandRun back = Run({"set", "ship", "432", "FL", "!Cs"});
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(code(), "!Cs");
  EXPECT_TRUE(Game() == before);
}

}  // namespace
}  // namespace tarnwick
