// show ... all on a real game: every record as one show of it prints it, and the CSV the same
// records as the JSON, parsed back.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "real_game_command_test.h"

namespace tarnwick {
namespace {

using testing::CsvRecord;
using testing::JsonValue;

// Holds the bulk output of show against two other sources: what the command prints for one record
// alone, and the same records in the other format. The helper parses both formats of one kind,
// requires them to agree, then searches the name columns for leftovers of screen layout. The JSON
// tests count on record n standing at index n - 1, so a record that is missing or out of order
// fails them. A failed ASSERT in the helper leaves only the helper, and the calling test goes on
// to its next kind.
class ShowAllRealGame : public testing::RealGameCommandTest {
 protected:
  // Every row of the kind's CSV holds what its JSON object holds, column by column.
  void ExpectCsvMatchesJson(const std::string& kind, std::size_t records) const {
    const std::vector<CsvRecord> csv = testing::ParseCsv(Out({"show", kind, "all", "--csv"}));
    const std::vector<JsonValue> json =
        testing::ParseJsonLines(Out({"show", kind, "all", "--json"}));
    // The header makes the CSV one record longer than the JSON. Both sizes are settled here so
    // that the loop below can index csv[1] to csv[records].
    ASSERT_EQ(csv.size(), records + 1);
    ASSERT_EQ(json.size(), records);
    const CsvRecord& header = csv.front();
    // A set drops duplicates, so equal sizes mean that no two columns share a key.
    EXPECT_EQ(std::set<std::string>(header.begin(), header.end()).size(), header.size());
    ASSERT_TRUE(testing::CsvMatchesJson(csv, json)) << kind;
    // A name is the plain name: no padding, no " [5]" after it.
    for (std::size_t r = 1; r <= records; ++r) {
      for (std::size_t column = 0; column < header.size(); ++column) {
        if (!header[column].ends_with("_name")) continue;
        const std::string& cell = csv[r][column];
        EXPECT_FALSE(cell.ends_with(' ')) << kind << " " << r << " '" << cell << "'";
        EXPECT_EQ(cell.find(" ["), std::string::npos) << kind << " " << r << " " << cell;
      }
    }
  }
};

TEST_F(ShowAllRealGame, EveryPlanetIsTheObjectItsOwnShowPrints) {
  const std::vector<std::string> lines =
      testing::OutputLines(Out({"show", "planet", "all", "--json"}));
  ASSERT_EQ(lines.size(), 500u);
  for (int planet = 1; planet <= 500; ++planet) {
    ASSERT_EQ(lines[planet - 1] + "\n", Out({"show", "planet", std::to_string(planet), "--json"}))
        << "planet " << planet;
  }
  const JsonValue first = testing::ParseJson(lines.front());
  EXPECT_EQ(first["format"].Number(), 3);
  EXPECT_EQ(first["number"].Number(), 1);
}

// Ships and starbases with an owner alone, and the race lists, with their component names.
TEST_F(ShowAllRealGame, OwnedShipsAndStarbasesAndRaceListsAreThoseTheirOwnShowsPrint) {
  struct Kind {
    std::string name;
    std::string file;
    int record_size;
    int owner_offset;
  };
  for (const Kind& kind :
       {Kind{"ship", "ship.hst", 107, 2}, Kind{"starbase", "bdata.hst", 156, 2}}) {
    SCOPED_TRACE(kind.name);
    // "all" lists the records with an owner alone, in order: the game's 11 ships and 11 bases,
    // not its 500 records.
    const std::vector<std::string> lines =
        testing::OutputLines(Out({"show", kind.name, "all", "--json"}));
    const testing::Bytes bytes = dir_.Read(kind.file);
    std::size_t owned = 0;
    for (int record = 1; record <= 500; ++record) {
      const std::size_t at = testing::RecordStart(record, kind.record_size) + kind.owner_offset;
      if (testing::ReadLittleEndian(bytes, at, 2) == 0) continue;
      ASSERT_LT(owned, lines.size()) << record;
      ASSERT_EQ(lines[owned] + "\n", Out({"show", kind.name, std::to_string(record), "--json"}))
          << record;
      ++owned;
    }
    EXPECT_EQ(owned, 11u);
    EXPECT_EQ(lines.size(), owned);
  }
  const std::vector<std::string> lists =
      testing::OutputLines(Out({"show", "racelist", "all", "--json"}));
  ASSERT_EQ(lists.size(), 11u);
  for (int race = 1; race <= 11; ++race) {
    EXPECT_EQ(lists[race - 1] + "\n", Out({"show", "racelist", std::to_string(race), "--json"}));
  }
  EXPECT_EQ(testing::ParseJson(lists[0])["race"].Text(), "Federation");
}

TEST_F(ShowAllRealGame, CsvParsesBackToTheJsonsRecordsWithPlainNames) {
  ExpectCsvMatchesJson("planet", 500);
  ExpectCsvMatchesJson("ship", 11);
  ExpectCsvMatchesJson("starbase", 11);
  ExpectCsvMatchesJson("racelist", 11);

  const std::vector<CsvRecord> csv = testing::ParseCsv(Out({"show", "planet", "all", "--csv"}));
  const CsvRecord& header = csv.front();
  EXPECT_EQ(header[0], "kind");
  EXPECT_EQ(header[1], "number");
  // A script reads the columns by their names in the header.
  const auto column =
      static_cast<std::size_t>(std::find(header.begin(), header.end(), "RA_name") - header.begin());
  ASSERT_LT(column, header.size());
  const std::set<std::string> races = {"None",    "Federation", "Lizards", "Bird Men",
                                       "Fascist", "Privateers", "Cyborg",  "Crystal",
                                       "Empire",  "Robots",     "Rebels",  "Colonies"};
  std::set<std::string> owners;
  for (std::size_t r = 1; r < csv.size(); ++r) owners.insert(csv[r][column]);
  for (const std::string& owner : owners) EXPECT_TRUE(races.contains(owner)) << owner;
  EXPECT_GT(owners.size(), 5u);
}

}  // namespace
}  // namespace tarnwick
