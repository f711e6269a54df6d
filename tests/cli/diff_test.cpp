// diff of the real game with a copy of itself, before and after known changes.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv_reader.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "real_game_command_test.h"

namespace tarnwick::testing {
namespace {

constexpr int kDiffer = 7;

// dir_ is the game after; before_ an untouched copy of it.
class DiffTest : public RealGameCommandTest {
 protected:
  void SetUp() override {
    RealGameCommandTest::SetUp();
    if (IsSkipped()) return;
    before_.CopyFrom(RealGameDir());
  }

  std::string Before() const { return before_.Path().string(); }

  // A field of a record in each kind, a text among them, and a ship made and one removed.
  void MakeChanges() const {
    for (const std::vector<std::string>& change : std::vector<std::vector<std::string>>{
             {"set", "ship", "197", "warp", "5", "name", "Zed"},
             {"set", "planet", "3", "NT", "5"},
             {"set", "starbase", "105", "DE", "20"},
             {"set", "racelist", "1", "5", "17"},
             {"set", "ship", "1", "RA", "2", "ST", "2"},
             {"set", "ship", "158", "RA", "0"},
         }) {
      ASSERT_EQ(Run(change).status, 0) << Typed(change);
    }
  }

  GameDir before_;
};

// A ship new or gone is named by its owner, hull and place.
const std::string kShipOneNew =
    "ship 1 new: owner 2 (Lizards), hull 2 (NOCTURNE CLASS DESTROYER), x 0, y 0";
const std::string kShip158Gone =
    "ship 158 gone: owner 6 (Cyborg), hull 17 (LARGE DEEP SPACE FREIGHTER), x 2925, y 2859";

const std::vector<std::string> kChanged = {
    "planet 3 NT 0 -> 5",
    kShipOneNew,
    kShip158Gone,
    "ship 197 warp 0 -> 5",
    "ship 197 name 'LIZARD CLASS CRUISER' -> 'Zed'",
    "starbase 105 DE 10 -> 20",
    "racelist 1 5 8 -> 17",
};

TEST_F(DiffTest, TheGameAndItsCopyDifferInNothing) {
  EXPECT_EQ(Out({"diff", Before()}), "");
  EXPECT_EQ(Out({"diff", Before(), "--exit-code"}), "");
  EXPECT_EQ(Out({"diff", Before(), dir_.Path().string(), "--json"}), "");
}

TEST_F(DiffTest, NamesExactlyTheFieldsSetChanged) {
  MakeChanges();
  EXPECT_EQ(testing::OutputLines(Out({"diff", Before()})), kChanged);
  // The other way round, what was made is gone and the values swap.
  const std::vector<std::string> back = testing::OutputLines(Out({"diff", ".", Before()}));
  ASSERT_EQ(back.size(), kChanged.size());
  EXPECT_EQ(back[0], "planet 3 NT 5 -> 0");
  EXPECT_EQ(back[1], "ship 1 gone: owner 2 (Lizards), hull 2 (NOCTURNE CLASS DESTROYER), x 0, y 0");
  EXPECT_EQ(back[2],
            "ship 158 new: owner 6 (Cyborg), hull 17 (LARGE DEEP SPACE FREIGHTER), x 2925, y 2859");
  const CommandRun status = Run({"diff", Before(), "--exit-code"});
  EXPECT_EQ(status.status, kDiffer);
  EXPECT_EQ(testing::OutputLines(status.out), kChanged);
}

TEST_F(DiffTest, JsonLinesAndCsvGiveTheSameChanges) {
  MakeChanges();
  const std::vector<std::string> json = testing::OutputLines(Out({"diff", Before(), "--json"}));
  struct Expected {
    std::string kind;
    std::int64_t number;
    std::string change;
    std::string key;  // empty for null, as old and new then are
    std::string old_value;
    std::string new_value;
  };
  const std::vector<Expected> expected = {
      {"planet", 3, "changed", "NT", "0", "5"},
      {"ship", 1, "new", "", "", ""},
      {"ship", 158, "gone", "", "", ""},
      {"ship", 197, "changed", "warp", "0", "5"},
      {"ship", 197, "changed", "name", "LIZARD CLASS CRUISER", "Zed"},
      {"starbase", 105, "changed", "DE", "10", "20"},
      {"racelist", 1, "changed", "5", "8", "17"},
  };
  ASSERT_EQ(json.size(), expected.size());
  const auto as_text = [](const JsonValue& value) {
    return std::holds_alternative<std::int64_t>(value.value) ? std::to_string(value.Number())
                                                             : value.Text();
  };
  for (std::size_t k = 0; k < json.size(); ++k) {
    SCOPED_TRACE(json[k]);
    const JsonValue line = ParseJson(json[k]);
    EXPECT_EQ(line["kind"].Text(), expected[k].kind);
    EXPECT_EQ(line["number"].Number(), expected[k].number);
    EXPECT_EQ(line["change"].Text(), expected[k].change);
    if (expected[k].key.empty()) {
      EXPECT_TRUE(line["key"].IsNull() && line["old"].IsNull() && line["new"].IsNull());
    } else {
      EXPECT_EQ(line["key"].Text(), expected[k].key);
      EXPECT_EQ(as_text(line["old"]), expected[k].old_value);
      EXPECT_EQ(as_text(line["new"]), expected[k].new_value);
    }
  }
  // A ship new or gone says what it is, as the text does.
  const JsonValue made = ParseJson(json[1]);
  EXPECT_EQ(made["owner"].Number(), 2);
  EXPECT_EQ(made["owner_name"].Text(), "Lizards");
  EXPECT_EQ(made["hull"].Number(), 2);
  EXPECT_EQ(made["hull_name"].Text(), "NOCTURNE CLASS DESTROYER");
  const JsonValue gone = ParseJson(json[2]);
  EXPECT_EQ(gone["owner_name"].Text(), "Cyborg");
  EXPECT_EQ(gone["x"].Number(), 2925);
  EXPECT_EQ(gone["y"].Number(), 2859);
  // CSV says what each record is on every row, as show --csv names its owner, hull and place
  // (the real game has no race.nm or xyplan.dat): a changed record as the second game has it.
  const std::vector<std::vector<std::string>> what_it_is = {
      {"0", "None", "", "", "", "", "", "", ""},
      {"2", "Lizards", "", "2", "NOCTURNE CLASS DESTROYER", "0", "0", "", ""},
      {"6", "Cyborg", "", "17", "LARGE DEEP SPACE FREIGHTER", "2925", "2859", "", ""},
      {"2", "Lizards", "", "22", "LIZARD CLASS CRUISER", "1770", "1794", "", ""},
      {"2", "Lizards", "", "22", "LIZARD CLASS CRUISER", "1770", "1794", "", ""},
      {"5", "Privateers", "", "", "", "", "", "", ""},
      {"", "", "", "", "", "", "", "", ""},
  };
  const std::vector<std::vector<std::string>> csv = ParseCsv(Out({"diff", Before(), "--csv"}));
  ASSERT_EQ(csv.size(), expected.size() + 1);
  EXPECT_EQ(csv[0],
            (std::vector<std::string>{"kind", "number", "owner", "owner_name", "owner_short_name",
                                      "hull", "hull_name", "x", "y", "at_planet", "at_planet_name",
                                      "change", "key", "old", "new"}));
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const Expected& e = expected[k];
    std::vector<std::string> row = {e.kind, std::to_string(e.number)};
    row.insert(row.end(), what_it_is[k].begin(), what_it_is[k].end());
    row.insert(row.end(), {e.change, e.key, e.old_value, e.new_value});
    EXPECT_EQ(csv[k + 1], row);
  }
}

// Bytes left in records empty on both sides, as a failed edit or another tool leaves them, are
// differences too: compared field by field as any record's; a record that holds something on
// one side alone is still new or gone.
TEST_F(DiffTest, BytesInRecordsEmptyOnBothSidesAreTold) {
  Bytes ships = dir_.Read("ship.hst");
  ASSERT_EQ(ships[RecordStart(1, 107) + 2], 0) << "ship 1 is empty";
  PutLittleEndian(ships, RecordStart(1, 107) + 41, 5, 2);  // its crew
  dir_.Write("ship.hst", ships);
  Bytes bases = dir_.Read("bdata.hst");
  ASSERT_EQ(bases[RecordStart(1, 156) + 2], 0) << "starbase 1 is empty";
  PutLittleEndian(bases, RecordStart(1, 156) + 4, 30, 2);  // its defense
  dir_.Write("bdata.hst", bases);
  ASSERT_EQ(Run({"set", "ship", "158", "RA", "0"}).status, 0);
  EXPECT_EQ(testing::OutputLines(Out({"diff", Before()})),
            (std::vector<std::string>{"ship 1 CR 0 -> 5", kShip158Gone, "starbase 1 DE 0 -> 30"}));
  const JsonValue crew = ParseJson(testing::OutputLines(Out({"diff", Before(), "--json"}))[0]);
  EXPECT_EQ(crew["change"].Text(), "changed");
  EXPECT_EQ(crew["key"].Text(), "CR");
  EXPECT_EQ(crew["new"].Number(), 5);
}

TEST_F(DiffTest, FieldsAndWhereNarrowWhatIsCompared) {
  MakeChanges();
  EXPECT_EQ(testing::OutputLines(Out({"diff", Before(), "--fields", "warp,NT"})),
            (std::vector<std::string>{"planet 3 NT 0 -> 5", kShipOneNew, kShip158Gone,
                                      "ship 197 warp 0 -> 5"}));
  // Ship 197 is race 2's; race lists have no owner field and are not looked at.
  EXPECT_EQ(testing::OutputLines(Out({"diff", Before(), "--where", "RA=2", "--fields", "warp,DE"})),
            (std::vector<std::string>{kShipOneNew, "ship 197 warp 0 -> 5"}));
  EXPECT_EQ(Run({"diff", Before(), "--fields", "nothing"}).status, 2);
}

TEST_F(DiffTest, AFileMissingInOneIsSaidOnceAndTheRestCompared) {
  MakeChanges();
  std::filesystem::remove(dir_.Path() / "bdata.hst");
  const CommandRun run = Run({"diff", Before()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "tarnwick: bdata.hst is missing in '.'; its records are not compared\n");
  std::vector<std::string> rest = kChanged;
  rest.erase(rest.begin() + 5);  // the starbase's
  EXPECT_EQ(testing::OutputLines(run.out), rest);
}

TEST_F(DiffTest, OpensNothingForWritingAndLeavesNoJournal) {
  MakeChanges();
  // Every file read-only: one opened for writing would count as missing.
  for (const GameDir* dir : {&dir_, &before_}) {
    std::filesystem::remove(dir->Path() / "tarnwick.log");
    for (const auto& entry : std::filesystem::directory_iterator(dir->Path())) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read);
    }
  }
  const auto after = FilesIn(dir_.Path());
  const auto before = FilesIn(before_.Path());
  EXPECT_EQ(testing::OutputLines(Out({"diff", Before()})), kChanged);
  EXPECT_EQ(FilesIn(dir_.Path()), after);
  EXPECT_EQ(FilesIn(before_.Path()), before);
}

TEST_F(DiffTest, UsageErrors) {
  EXPECT_EQ(Run({"diff"}).status, 2);
  EXPECT_EQ(Run({"diff", Before(), ".", "."}).status, 2);
  EXPECT_EQ(Run({"diff", "no-such-directory"}).status, 2);
  EXPECT_EQ(Run({"diff", Before(), "--json", "--csv"}).status, 2);
}

}  // namespace
}  // namespace tarnwick::testing
