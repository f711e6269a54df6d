// player N: gen.hst's playing words and passwords read against the test's own decode, set at
// their edges, journaled and undone byte for byte; a password never shows in clear, in any
// form, message, log or the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_test.h"
#include "host_records.h"
#include "json_value.h"

namespace tarnwick {
namespace {

using testing::Bytes;

constexpr std::size_t kPlaying = 46, kPasswords = 68, kSecondHalf = 68 + 110, kSize = 500;
const std::string kSecret = "Qz7!x pW#k";  // ten characters, a blank among them

// The test's own decode: byte i is first[i] - second[9 - i] + 32, ended by 0 or a byte past 127.
std::string Password(const Bytes& gen, int player) {
  const std::size_t first = kPasswords + 10 * static_cast<std::size_t>(player - 1);
  const std::size_t second = kSecondHalf + 10 * static_cast<std::size_t>(player - 1);
  std::string text;
  for (std::size_t i = 0; i < 10; ++i) {
    const auto c = static_cast<std::uint8_t>(gen[first + i] - gen[second + 9 - i] + 32);
    if (c == 0 || c > 127) break;
    text += static_cast<char>(c);
  }
  return text;
}

// A gen.hst of patterned bytes, with player 2's password "abc" (zero-padded) and player 5's
// NOPASSWORD, each under a key of its own.
Bytes GenFile() {
  Bytes gen = testing::PatternedBytes(kSize);
  const auto put = [&](int player, const std::string& text, std::uint8_t key) {
    for (std::size_t i = 0; i < 10; ++i) {
      gen[kSecondHalf + 10 * static_cast<std::size_t>(player - 1) + i] =
          static_cast<std::uint8_t>(key + 3 * i);
    }
    for (std::size_t i = 0; i < 10; ++i) {
      const std::uint8_t c = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
      const std::uint8_t k = gen[kSecondHalf + 10 * static_cast<std::size_t>(player - 1) + 9 - i];
      gen[kPasswords + 10 * static_cast<std::size_t>(player - 1) + i] =
          static_cast<std::uint8_t>(c - 32 + k);
    }
  };
  put(2, "abc", 17);
  put(5, "NOPASSWORD", 200);
  for (int player = 1; player <= 11; ++player) {
    testing::PutLittleEndian(gen, kPlaying + 2 * static_cast<std::size_t>(player - 1), player % 2,
                             2);
  }
  return gen;
}

class PlayersTest : public testing::CommandTest {
 protected:
  void SetUp() override { dir_.Write("gen.hst", GenFile()); }
  // Every output of the run, as text.
  std::string All(const std::vector<std::string>& arguments) const {
    const testing::CommandRun run = Run(arguments);
    return run.out + run.err;
  }
};

TEST_F(PlayersTest, EachPlayerReadsWhetherItPlaysAndWhetherItHasAPassword) {
  const Bytes gen = GenFile();
  for (int player = 1; player <= 11; ++player) {
    SCOPED_TRACE(player);
    const testing::JsonValue json =
        testing::ParseJson(Out({"--json", "show", "player", std::to_string(player)}));
    EXPECT_EQ(json["playing"]["value"].Number(),
              testing::ReadSignedWord(gen, kPlaying + 2 * static_cast<std::size_t>(player - 1)));
    const std::string clear = Password(gen, player);
    EXPECT_EQ(json["password"]["value"].Text(),
              clear.empty() || clear == "NOPASSWORD" ? "none" : "set");
  }
  EXPECT_EQ(Password(gen, 2), "abc") << "the test's own file";
  EXPECT_NE(All({"show", "player", "2"}).find("Password\tset"), std::string::npos);
  EXPECT_NE(All({"show", "player", "5"}).find("Password\tnone"), std::string::npos);
}

TEST_F(PlayersTest, APasswordSetAndClearedTouchesNoOtherPlayerAndIsUndoneByteForByte) {
  const Bytes before = dir_.Read("gen.hst");
  std::filesystem::create_directory(dir_.Path() / "before");
  dir_.Write("before/gen.hst", before);
  std::string seen;
  seen += All({"set", "player", "11", "password", kSecret});
  Bytes after = dir_.Read("gen.hst");
  EXPECT_EQ(Password(after, 11), kSecret);
  for (std::size_t at = 0; at < kSize; ++at) {
    const bool first = at >= kPasswords + 100 && at < kPasswords + 110;
    const bool second = at >= kSecondHalf + 100 && at < kSecondHalf + 110;
    if (!first && !second) {
      EXPECT_EQ(after[at], before[at]) << "byte " << at;
    }
  }
  seen += All({"set", "player", "2", "password", "none"});
  EXPECT_EQ(Password(dir_.Read("gen.hst"), 2), "NOPASSWORD");
  seen += All({"set", "player", "1", "playing", "0"});
  EXPECT_EQ(testing::ReadSignedWord(dir_.Read("gen.hst"), kPlaying), 0);
  EXPECT_NE(Run({"set", "player", "1", "playing", "2"}).status, 0);
  EXPECT_NE(Run({"set", "player", "1", "playing", "-1"}).status, 0);
  EXPECT_NE(Run({"set", "player", "3", "password", kSecret + "x"}).status, 0) << "11 characters";

  // Every form and message, and the journal as text: an apply refused names the field, a diff
  // and a rehearsed undo or restore the values.
  const std::string exported =
      "{\"format\":3,\"kind\":\"player\",\"number\":7,"
      "\"password\":{\"value\":\"" +
      kSecret + "xyz\"}}\n";
  dir_.Write("exported.json", Bytes(exported.begin(), exported.end()));
  seen += All({"snapshot", "kept"});
  seen += All({"set", "player", "9", "password", kSecret});
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"apply", "exported.json"},
           {"diff", "before"},
           {"--json", "diff", "before"},
           {"--csv", "diff", "before"},
           {"diff", "--turn", "kept"},
           {"--dry-run", "undo"},
           {"--dry-run", "restore", "kept"},
           {"show", "player", "all", "--table"},
           {"--csv-raw", "show", "player", "all"},
           {"show", "player", "all"},
           {"--json", "show", "player", "all"},
           {"--csv", "show", "player", "all"},
           {"show", "player", "all", "--where", "password=set"},
           {"log"},
           {"--json", "log"},
           {"--dry-run", "set", "player", "4", "password", kSecret},
           {"set", "player", "4", "password", kSecret + "x"},
           {"show", "player", "1", "--where", "password=" + kSecret},
           {"check"}}) {
    seen += All(arguments);
  }
  const Bytes journal = dir_.Read("tarnwick.log");
  seen += std::string(journal.begin(), journal.end());
  EXPECT_EQ(seen.find(kSecret.substr(0, 6)), std::string::npos) << seen;
  EXPECT_NE(Out({"log"}).find("password none -> set"), std::string::npos);

  Out({"undo"});
  Out({"undo"});
  Out({"undo"});
  Out({"undo"});
  EXPECT_EQ(dir_.Read("gen.hst"), before);
}

}  // namespace
}  // namespace tarnwick
