// One plan makes every change: the dry run prints exactly the fields the real run journals,
// a value set again changes nothing, and a change of many records of any kind is one change
// that one undo takes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "command_test.h"
#include "host_records.h"
#include "journal_replay.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::Split;
using testing::TextOf;

const std::map<std::string, std::string> kKindOfFile = {{"pdata.hst", "planet"},
                                                        {"ship.hst", "ship"},
                                                        {"bdata.hst", "starbase"},
                                                        {"truehull.dat", "racelist"}};

class ChangePlanTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    const CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path());
    ASSERT_EQ(made.status, 0) << made.err;
  }
  std::string Journal() const {
    return dir_.Exists("tarnwick.log") ? TextOf(dir_.Read("tarnwick.log")) : "";
  }
  // The field lines the journal gained since it held before, as the dry run prints a field:
  // kind, record, code, old and new value.
  std::vector<std::string> JournaledSince(const std::string& before) const {
    std::vector<std::string> fields;
    for (const std::string& line : Split(Journal().substr(before.size()), '\n')) {
      const std::vector<std::string> columns = Split(line, '\t');
      if (columns.front() != "field") continue;
      fields.push_back(kKindOfFile.at(columns[2]) + "\t" + columns[3] + "\t" + columns[4] + "\t" +
                       columns[10] + "\t" + columns[11]);
    }
    return fields;
  }
  int CommitsSince(const std::string& before) const {
    int commits = 0;
    for (const std::string& line : Split(Journal().substr(before.size()), '\n')) {
      commits += line.starts_with("commit\t");
    }
    return commits;
  }
};

struct PlanCase {
  const char* name;
  std::vector<std::string> words;  // set's, without --dry-run
};

// For each kind, one record and many: the rehearsal's lines are the change's field lines, one
// for one, and its count line counts them.
TEST_F(ChangePlanTest, TheDryRunPrintsExactlyTheFieldsTheChangeJournals) {
  const PlanCase cases[] = {
      {"a planet, two fields", {"set", "planet", "7", "MI", "5", "FA", "9"}},
      {"planets by range and owner", {"set", "planet", "1-60", "--where", "RA=4", "DE", "3"}},
      {"every planet's amorphous natives", {"set", "planet", "all", "NR", "2"}},
      {"a ship's warp and name", {"set", "ship", "1", "warp", "5", "name", "Kestrel"}},
      {"every ship's warp", {"set", "ship", "all", "warp", "5"}},
      {"the ships of race 3", {"set", "ship", "all", "--where", "RA=3", "FU", "100", "MY", "7"}},
      {"starbases short of defence", {"set", "starbase", "all", "--where", "DE<50", "DE", "50"}},
      {"a starbase's storage", {"set", "starbase", "1", "H5", "3", "E1", "2"}},
      {"every race list's last slot", {"set", "racelist", "all", "20", "7"}},
      {"three race lists", {"set", "racelist", "9-B", "1", "0"}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = Journal();
    std::vector<std::string> dry_words = c.words;
    dry_words.push_back("--dry-run");
    const CommandRun dry = Run(dry_words);
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(Journal(), before) << "a rehearsal journals nothing";
    std::vector<std::string> rehearsed = Split(dry.out, '\n');
    ASSERT_FALSE(rehearsed.empty());
    const std::string count = rehearsed.back();
    rehearsed.pop_back();

    const CommandRun real = Run(c.words);
    ASSERT_EQ(real.status, 0) << real.err;
    const std::vector<std::string> journaled = JournaledSince(before);
    ASSERT_FALSE(journaled.empty()) << "every case changes something";
    EXPECT_EQ(rehearsed, journaled);
    EXPECT_EQ(count, std::to_string(journaled.size()) +
                         (journaled.size() == 1 ? " field would change" : " fields would change"));
    EXPECT_EQ(CommitsSince(before), 1);

    // The same again finds every field as it would leave it: nothing to change, and nothing
    // journaled; with the records --where left out told where it left any.
    dry_words = c.words;
    dry_words.push_back("--dry-run");
    const bool where = std::find(c.words.begin(), c.words.end(), "--where") != c.words.end();
    const std::string left_out = where ? " (--where left out" : "\n";
    EXPECT_TRUE(Run(dry_words).out.starts_with("nothing would change" + left_out));
    const std::string after = Journal();
    const CommandRun again = Run(c.words);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "0\n");
    EXPECT_TRUE(again.err.starts_with("tarnwick: nothing changed" + left_out)) << again.err;
    EXPECT_EQ(Journal(), after);
  }
}

TEST_F(ChangePlanTest, AValueRefusedInAnyRecordWritesNothingForEither) {
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  struct Case {
    std::vector<std::string> words;
    std::string err;
  };
  const Case cases[] = {
      {{"set", "ship", "all", "warp", "12"},
       "tarnwick: ship 1 warp 12: refused; the field takes 0 to 9\n"},
      {{"set", "ship", "3", "warp", "5", "FU", "40000"},
       "tarnwick: FU 40000: refused; the field takes 0 to 32767\n"},
      {{"set", "racelist", "all", "3", "106"},
       "tarnwick: racelist 1 slot 3 106: refused; the field takes 0 to 105\n"},
  };
  for (const Case& c : cases) {
    for (const bool dry_run : {true, false}) {
      std::vector<std::string> words = c.words;
      if (dry_run) words.push_back("--dry-run");
      SCOPED_TRACE(testing::Typed(words));
      const CommandRun run = Run(words);
      EXPECT_EQ(run.status, 3);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(testing::FilesIn(dir_.Path()), before);
    }
  }
}

// The records a bulk change must write, worked out from the bytes: the record's number, and
// whether it passes the case's condition and does not hold the new value already.
struct BulkCase {
  const char* name;
  std::vector<std::string> words;
  std::string file;
  int prefix;
  int record_size;
  int records;
  std::function<bool(const Bytes& file, std::size_t record_start)> written;
};

TEST_F(ChangePlanTest, ABulkChangeOfAnyKindIsOneChangeThatOneUndoTakesBack) {
  const BulkCase cases[] = {
      {"ships of race 3 to warp 9",
       {"set", "ship", "all", "--where", "RA=3", "warp", "9"},
       "ship.hst",
       2,
       107,
       500,
       [](const Bytes& ships, std::size_t at) {
         return ships[at + 2] == 3 && testing::ReadSignedWord(ships, at + 7) != 9;
       }},
      {"starbases 1 to 300 of owners above 5, fighters 20",
       {"set", "starbase", "1-300", "--where", "RA>5", "FI", "20"},
       "bdata.hst",
       2,
       156,
       300,
       [](const Bytes& bases, std::size_t at) {
         return bases[at + 2] > 5 && testing::ReadSignedWord(bases, at + 134) != 20;
       }},
      {"slot 1 of every list whose slot 2 holds a hull",
       {"set", "racelist", "all", "--where", "2!=0", "1", "0"},
       "truehull.dat",
       0,
       40,
       11,
       [](const Bytes& lists, std::size_t at) {
         return lists[at + 2] != 0 && testing::ReadSignedWord(lists, at) != 0;
       }},
  };
  for (const BulkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::GameFiles original = testing::GameFilesIn(dir_);
    const Bytes file = dir_.Read(c.file);
    std::vector<int> expected;
    for (int record = 1; record <= c.records; ++record) {
      if (c.written(file, static_cast<std::size_t>(c.prefix + (record - 1) * c.record_size))) {
        expected.push_back(record);
      }
    }
    ASSERT_FALSE(expected.empty()) << "the demo game has records this case writes";

    const std::string before = Journal();
    const CommandRun run = Run(c.words);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CommitsSince(before), 1);
    std::vector<int> written;
    for (const std::string& field : JournaledSince(before)) {
      written.push_back(std::stoi(Split(field, '\t')[1]));
    }
    EXPECT_EQ(written, expected);

    ASSERT_EQ(Run({"undo"}).status, 0);
    EXPECT_EQ(testing::GameFilesIn(dir_), original) << "byte for byte as before";
  }
}

}  // namespace
}  // namespace tarnwick
