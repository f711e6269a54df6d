// diff of two demo games a byte apart in each kind of file it compares, of players' passwords
// written apart, and of games where one lacks a specification file.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_test.h"
#include "csv_reader.h"
#include "json_value.h"
#include "listing_output.h"

namespace tarnwick::testing {
namespace {

constexpr int kDiffer = 7;

// before and after: two copies of the demo game.
class DiffBytesTest : public CommandTest {
 protected:
  void SetUp() override {
    for (const char* game : {"before", "after"}) {
      ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {game}, dir_.Path()).status, 0);
    }
  }

  std::string In(const std::string& game, const std::string& file) const {
    return game + "/" + file;
  }
};

// Bytes written at offset of the file in both games, then one of them (at changed) made
// other in after alone by flipping the bits of flip; offsets as the files' public
// descriptions place the fields.
struct OneByte {
  std::string file;
  std::size_t offset;
  std::string both;  // may be empty: the demo's own bytes
  std::size_t changed;
  unsigned char flip;
  std::vector<std::string> lines;
  // The CSV columns of what the first line's record is: owner, its name and short name, hull
  // and its name, x, y, the planet there and its name.
  std::vector<std::string> what_it_is;
};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

const std::vector<std::string> kNothingSaid(9, "");

TEST_F(DiffBytesTest, OneByteOfAFieldIsThatFieldAlone) {
  ASSERT_EQ(Out({"diff", "before", "after"}), "");
  const std::string word_10 = std::string("\x0A\x00", 2);
  const std::vector<OneByte> cases = {
      // planet 5's colonists' tax rate: 2 + 4 * 85 + 65
      {"pdata.hst",
       407,
       word_10,
       0,
       0x01,
       {"planet 5 CT 10 -> 11"},
       {"7", "Crystal", "Glass Choir", "", "", "1322", "1028", "", ""}},
      // ship 1's fuel, 2 + 65, and the engine's high byte, which the screen leaves
      {"ship.hst",
       67,
       std::string("\x32\x00", 2),
       0,
       0x01,
       {"ship 1 FU 50 -> 51"},
       {"1", "Federation", "Amber Concord", "59", "Gannet Class Frigate", "1032", "1018", "1",
        "Venor"}},
      {"ship.hst",
       19,
       std::string("\x01\x00", 2),
       1,
       0x01,
       {"ship 1 ET 1 -> 257"},
       {"1", "Federation", "Amber Concord", "59", "Gannet Class Frigate", "1032", "1018", "1",
        "Venor"}},
      // starbase 1's defence, 2 + 4
      {"bdata.hst",
       6,
       word_10,
       0,
       0x01,
       {"starbase 1 DE 10 -> 11"},
       {"1", "Federation", "Amber Concord", "", "", "", "", "", ""}},
      // race 3's slot 5: 2 * 40 + 4 * 2
      {"truehull.dat", 88, word_10, 0, 0x01, {"racelist 3 5 10 -> 11"}, kNothingSaid},
      // ship 7's mass in shipxy.hst: 6 * 8 + 6
      {"shipxy.hst",
       54,
       word_10,
       0,
       0x01,
       {"shipxy 7 mass 10 -> 11"},
       {"6", "", "", "", "", "2029", "2103", "", ""}},
      // minefield 2's type: 12 + 10
      {"mines.hst",
       22,
       std::string("\x00\x00", 2),
       0,
       0x01,
       {"minefield 2 type 0 -> 1"},
       {"7", "", "", "", "", "2601", "2287", "", ""}},
      // storm 2's heading: 1000 + 16 + 8
      {"grey.hst",
       1024,
       word_10,
       0,
       0x01,
       {"storm 2 heading 10 -> 11"},
       {"", "", "", "", "", "1962", "2118", "", ""}},
      // ufo 1's warp: 66
      {"ufo.hst",
       66,
       word_10,
       0,
       0x01,
       {"ufo 1 warp 10 -> 11"},
       {"", "", "", "", "", "1900", "2100", "", ""}},
      // race 3's adjective: 11 * 30 + 11 * 20 + 2 * 12
      {"race.nm",
       574,
       Padded("Alpha", 12),
       4,
       0x03,
       {"race 3 adjective 'Alpha' -> 'Alphb'"},
       kNothingSaid},
      // planet 7's name, which the planet shows too: 6 * 20
      {"planet.nm",
       120,
       Padded("Norma", 20),
       4,
       0x03,
       {"planet 7 name 'Norma' -> 'Normb'", "planetname 7 name 'Norma' -> 'Normb'"},
       {"4", "Fascist", "Directorate", "", "", "1508", "1023", "", ""}},
      // planet 9's x: 8 * 6, 3001 to 3002
      {"xyplan.dat",
       48,
       std::string("\xB9\x0B", 2),
       0,
       0x03,
       {"planet 9 x 3001 -> 3002"},
       {"0", "None", "", "", "", "3002", "1004", "", ""}},
      // player 3 playing: 46 + 2 * 2; player 2's password, one byte of its first half: 68 + 10
      {"gen.hst",
       50,
       std::string("\x01\x00", 2),
       0,
       0x01,
       {"player 3 playing 1 -> 0"},
       kNothingSaid},
      {"gen.hst", 78, "", 0, 0x01, {"player 2 password 'none' -> 'set'"}, kNothingSaid},
  };
  for (const OneByte& c : cases) {
    SCOPED_TRACE(c.file + " at " + std::to_string(c.offset));
    const Bytes made = dir_.Read(In("before", c.file));
    Bytes old_bytes = made;
    std::copy(c.both.begin(), c.both.end(), old_bytes.begin() + c.offset);
    Bytes new_bytes = old_bytes;
    new_bytes[c.offset + c.changed] ^= c.flip;
    dir_.Write(In("before", c.file), old_bytes);
    dir_.Write(In("after", c.file), new_bytes);
    const CommandRun run = Run({"diff", "before", "after", "--exit-code"});
    EXPECT_EQ(run.status, kDiffer) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(OutputLines(run.out), c.lines);
    const std::vector<CsvRecord> csv = ParseCsv(Out({"diff", "before", "after", "--csv"}));
    ASSERT_EQ(csv.size(), c.lines.size() + 1);
    ASSERT_EQ(csv[1].size(), 15U) << "kind, number, nine of what it is, change, key, old, new";
    EXPECT_EQ(std::vector<std::string>(csv[1].begin() + 2, csv[1].begin() + 11), c.what_it_is);
    dir_.Write(In("before", c.file), made);
    dir_.Write(In("after", c.file), made);
  }
}

// Player 2's password as a client writes it into gen.hst: text (0s past it) under a key of its
// own in the second ten bytes, and tail in the first ten's bytes past the 0 that ends it.
struct Password {
  std::string text;
  unsigned char key = 1;
  unsigned char tail = 0;
};

void WritePassword(Bytes& gen, const Password& password) {
  constexpr std::size_t kFirst = 68 + 10, kSecond = 68 + 110 + 10;
  for (std::size_t i = 0; i < 10; ++i) {
    gen[kSecond + i] = static_cast<unsigned char>(password.key + 37 * i);
  }
  for (std::size_t i = 0; i < 10; ++i) {
    const unsigned char c = i < password.text.size() ? password.text[i] : 0;
    gen[kFirst + i] = i > password.text.size()
                          ? password.tail
                          : static_cast<unsigned char>(c - 32 + gen[kSecond + 9 - i]);
  }
}

// Every password shows as set or none, so one set to another text shows as changed, never by
// either text; bytes that write the same password otherwise differ in nothing.
TEST_F(DiffBytesTest, APasswordChangedIsSaidWithoutItsTexts) {
  const std::string changed = "player 2 password 'set' -> 'set (changed)'";
  const struct {
    std::string what;
    Password old_password;
    Password new_password;
    std::vector<std::string> lines;
  } cases[] = {
      {"another text", {"abcxy"}, {"abdxy"}, {changed}},
      {"ten characters, the last other", {"abcdefghij"}, {"abcdefghik"}, {changed}},
      {"a text cut short", {"abcdefghij"}, {"abcdef"}, {changed}},
      {"the same text under another key", {"abcxy", 1}, {"abcxy", 90}, {}},
      {"the same text, other bytes past its end", {"abcxy", 1, 0}, {"abcxy", 1, 0x55}, {}},
      {"cleared", {"abcxy"}, {"NOPASSWORD"}, {"player 2 password 'set' -> 'none'"}},
      {"none either way", {""}, {"NOPASSWORD"}, {}},
  };
  const Bytes made = dir_.Read(In("before", "gen.hst"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [game, password] :
         {std::pair("before", c.old_password), std::pair("after", c.new_password)}) {
      Bytes gen = made;
      WritePassword(gen, password);
      dir_.Write(In(game, "gen.hst"), gen);
    }
    const CommandRun run = Run({"diff", "before", "after", "--exit-code"});
    EXPECT_EQ(run.status, c.lines.empty() ? 0 : kDiffer) << run.err;
    EXPECT_EQ(OutputLines(run.out), c.lines);
    const std::string json = Out({"diff", "before", "after", "--json"});
    const std::string csv = Out({"diff", "before", "after", "--csv"});
    const std::vector<CsvRecord> rows = ParseCsv(csv);
    ASSERT_EQ(rows.size(), c.lines.size() + 1);
    if (c.lines == std::vector<std::string>{changed}) {
      const JsonValue line = ParseJson(json);
      EXPECT_EQ(line["key"].Text(), "password");
      EXPECT_EQ(line["old"].Text(), "set");
      EXPECT_EQ(line["new"].Text(), "set (changed)");
      EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 11, rows[1].end()),
                (std::vector<std::string>{"changed", "password", "set", "set (changed)"}));
    }
    for (const std::string& said : {run.out, json, csv}) {
      for (const Password& password : {c.old_password, c.new_password}) {
        if (password.text.size() < 3) continue;
        EXPECT_EQ(said.find(password.text.substr(0, 3)), std::string::npos) << said;
      }
    }
  }
}

// The game that lacks hullspec.dat names no hull; the records are compared all the same, and
// the file is said missing once, in either order of the games.
TEST_F(DiffBytesTest, ASpecificationFileMissingInEitherIsSaidAndTheRestCompared) {
  const std::vector<std::string> made = {"-C", "after",  "new", "ship", "--owner",
                                         "3",  "--hull", "2",   "--at", "46"};
  ASSERT_EQ(Run(made).status, 0);
  ASSERT_EQ(Run({"-C", "after", "set", "ship", "1", "FU", "9"}).status, 0);
  std::filesystem::remove(dir_.Path() / "after" / "hullspec.dat");
  const std::string said =
      "tarnwick: hullspec.dat is missing in 'after'; the names it gives are left out\n";
  // The new ship is written in shipxy.hst too.
  const std::string ship = "owner 3 (Bird Men), hull 2, x 2600, y 1106, at_planet 46 (Samiturel)";
  struct Order {
    std::string old_game;
    std::string new_game;
    std::vector<std::string> lines;
  };
  for (const Order& order : std::vector<Order>{
           {"before",
            "after",
            {"ship 1 FU 18 -> 9", "ship 4 new: " + ship, "shipxy 4 x 0 -> 2600",
             "shipxy 4 y 0 -> 1106", "shipxy 4 owner 0 -> 3"}},
           {"after",
            "before",
            {"ship 1 FU 9 -> 18", "ship 4 gone: " + ship, "shipxy 4 x 2600 -> 0",
             "shipxy 4 y 1106 -> 0", "shipxy 4 owner 3 -> 0"}},
       }) {
    const CommandRun run = Run({"diff", order.old_game, order.new_game, "--exit-code"});
    EXPECT_EQ(run.status, kDiffer) << run.err;
    EXPECT_EQ(run.err, said);
    EXPECT_EQ(OutputLines(run.out), order.lines);
  }
  const CommandRun csv = Run({"diff", "before", "after", "--csv"});
  EXPECT_EQ(csv.err, said);
  const std::vector<CsvRecord> rows = ParseCsv(csv.out);
  ASSERT_GE(rows.size(), 3U);
  EXPECT_EQ(rows[2],
            (std::vector<std::string>{"ship", "4", "3", "Bird Men", "Skyward", "2", "", "2600",
                                      "1106", "46", "Samiturel", "new", "", "", ""}));
  // With the file in both, the hull is named.
  std::filesystem::copy_file(dir_.Path() / "before" / "hullspec.dat",
                             dir_.Path() / "after" / "hullspec.dat");
  const CommandRun named = Run({"diff", "before", "after"});
  EXPECT_EQ(named.err, "");
  EXPECT_EQ(OutputLines(named.out)[1],
            "ship 4 new: owner 3 (Bird Men), hull 2 (Tern Class Freighter), x 2600, y 1106, "
            "at_planet 46 (Samiturel)");
}

}  // namespace
}  // namespace tarnwick::testing
