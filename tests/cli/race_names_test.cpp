// race N: race.nm's three blocks of names read against the test's own decode, set at their
// widths, journaled, undone byte for byte, and followed by the names shown beside owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_test.h"
#include "host_records.h"
#include "json_value.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::JsonValue;

constexpr std::size_t kLong = 30, kShort = 20, kAdjective = 12, kRaces = 11;
constexpr std::size_t kFileSize = kRaces * (kLong + kShort + kAdjective);

// Every name of the file different: race r's long name "Long r", then its letters.
Bytes RaceNames() {
  Bytes bytes(kFileSize, ' ');
  auto put = [&](std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  };
  for (std::size_t r = 0; r < kRaces; ++r) {
    const std::string n = std::to_string(r + 1);
    put(r * kLong, "Long " + n + std::string(kLong - 6 - n.size(), 'L') + "|");
    put(kRaces * kLong + r * kShort, "Short " + n);
    put(kRaces * (kLong + kShort) + r * kAdjective, "Adj" + n);
  }
  return bytes;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string TextAt(const Bytes& bytes, std::size_t at, std::size_t length) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

class RaceNamesTest : public testing::CommandTest {
 protected:
  void SetUp() override { dir_.Write("race.nm", RaceNames()); }
  JsonValue Race(int race) const {
    return testing::ParseJson(Out({"--json", "show", "race", std::to_string(race)}));
  }
};

TEST_F(RaceNamesTest, EachRaceReadsItsThreeNamesFromTheirBlocks) {
  const Bytes file = RaceNames();
  for (const std::size_t race : {1u, 6u, 11u}) {
    SCOPED_TRACE(race);
    const JsonValue json = Race(static_cast<int>(race));
    const std::size_t r = race - 1;
    EXPECT_EQ(json["long_name"]["value"].Text(), TextAt(file, r * kLong, kLong));
    EXPECT_EQ(json["short_name"]["value"].Text(),
              Trimmed(TextAt(file, kRaces * kLong + r * kShort, kShort)));
    EXPECT_EQ(json["adjective"]["value"].Text(),
              Trimmed(TextAt(file, kRaces * (kLong + kShort) + r * kAdjective, kAdjective)));
  }
  EXPECT_NE(Run({"show", "race", "12"}).status, 0);
}

TEST_F(RaceNamesTest, ANameSetAtItsWidthIsJournaledUndoneAndShownBesideOwners) {
  const Bytes before = RaceNames();
  dir_.Write("pdata.hst", testing::HostFileBytes(500, 85));
  Bytes planets = dir_.Read("pdata.hst");
  testing::PutLittleEndian(planets, testing::RecordStart(1, 85), 4, 2);  // planet 1 of race 4
  dir_.Write("pdata.hst", planets);

  const std::string twenty(20, 'z');
  Out({"set", "race", "4", "short_name", twenty});
  Out({"set", "race", "11", "adjective", "A"});
  Bytes expected = before;
  std::fill_n(expected.begin() + kRaces * kLong + 3 * kShort, kShort, 'z');
  std::fill_n(expected.begin() + kRaces * (kLong + kShort) + 10 * kAdjective, kAdjective, ' ');
  expected[kRaces * (kLong + kShort) + 10 * kAdjective] = 'A';
  EXPECT_EQ(dir_.Read("race.nm"), expected) << "the other blocks and races untouched";
  const JsonValue owner =
      testing::ParseJson(Out({"--json", "show", "planet", "1", "--fields", "RA"}));
  EXPECT_EQ(owner["RA"]["short_name"].Text(), twenty);

  EXPECT_NE(Run({"set", "race", "4", "short_name", twenty + "z"}).status, 0)
      << "one past the width";
  const std::string log = Out({"log"});
  EXPECT_NE(log.find("race.nm 4 short_name"), std::string::npos) << log;
  Out({"undo"});
  Out({"undo"});
  EXPECT_EQ(dir_.Read("race.nm"), before);
}

// Each name at its full width lands in its own block at the race's place, the first race's and
// the last's, one character more is refused with nothing written, and undo gives every byte back.
TEST_F(RaceNamesTest, EachNameAtItsWidthIsWrittenInItsBlockAloneAndUndone) {
  struct Case {
    const char* key;
    std::size_t block;  // where its block begins
    std::size_t width;
  };
  const Case cases[] = {{"long_name", 0, kLong},
                        {"short_name", kRaces * kLong, kShort},
                        {"adjective", kRaces * (kLong + kShort), kAdjective}};
  const Bytes before = RaceNames();
  Bytes expected = before;
  for (const Case& c : cases) {
    for (const std::size_t race : {1u, 11u}) {
      SCOPED_TRACE(std::string(c.key) + " of race " + std::to_string(race));
      const std::string full(c.width, static_cast<char>('a' + race));
      Out({"set", "race", std::to_string(race), c.key, full});
      std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(c.block + (race - 1) * c.width),
                  c.width, static_cast<std::uint8_t>(full[0]));
      EXPECT_EQ(dir_.Read("race.nm"), expected);
      EXPECT_EQ(Race(static_cast<int>(race))[c.key]["value"].Text(), full);
      EXPECT_NE(Run({"set", "race", std::to_string(race), c.key, full + "z"}).status, 0);
      EXPECT_EQ(dir_.Read("race.nm"), expected) << "one past the width writes nothing";
    }
  }
  for (int change = 0; change < 6; ++change) Out({"undo"});
  EXPECT_EQ(dir_.Read("race.nm"), before);
}

}  // namespace
}  // namespace tarnwick
