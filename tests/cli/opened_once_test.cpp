// A command opens each file of its game at most once: the game files, the names files and the
// specification files, however many records, pairs and conditions it has.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game_dir.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

using OpenedOnce = testing::StraceCommandTest<>;

// How often each regular file in the directories was opened, by its path, as strace -y logged
// the descriptors the opens gave.
std::map<std::string, int> OpensIn(const std::string& log, const std::vector<fs::path>& dirs) {
  static const std::regex kOpened(R"(^(\d+ +)?open(at)?\(.*\) = \d+<([^>]*)>$)");
  std::map<std::string, int> opens;
  for (const std::string& line : testing::Split(log, '\n')) {
    std::smatch match;
    if (!std::regex_match(line, match, kOpened)) continue;
    const fs::path path = match[3].str();
    for (const fs::path& dir : dirs) {
      if (path.parent_path() == dir && fs::is_regular_file(path)) ++opens[path.string()];
    }
  }
  return opens;
}

TEST_F(OpenedOnce, EachGameNamesAndSpecificationFileByEveryMode) {
  const testing::GameDir dir;
  const fs::path game = fs::canonical(dir.Path()) / "game";
  const fs::path other = fs::canonical(dir.Path()) / "other";
  for (const fs::path& made : {game, other}) {
    fs::create_directory(made);
    const testing::CommandRun run = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, made);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  const testing::CommandRun shown =
      testing::RunCommand(TARNWICK_BINARY, {"show", "ship", "1-5", "--json"}, game);
  ASSERT_EQ(shown.status, 0) << shown.err;
  dir.Write("ships.json", std::vector<std::uint8_t>(shown.out.begin(), shown.out.end()));
  const std::string input = (dir.Path() / "ships.json").string();

  const std::vector<std::vector<std::string>> commands = {
      {"set", "ship", "all", "--where", "at_planet=46", "warp", "9", "FU", "100", "MY", "5",
       "--dry-run"},
      {"set", "planet", "1-50", "--where", "name~a", "--where", "x>100", "MI", "5", "FA", "9"},
      {"set", "racelist", "1", "5", "3"},
      {"show", "ship", "all", "--where", "at_planet>0", "--csv"},
      {"show", "racelist", "all"},
      {"show", "planet", "7"},
      {"apply", input, "--dry-run"},
      {"new", "ship", "--owner", "2", "--hull", "1", "--at", "5"},
      {"new", "starbase", "5", "--dry-run"},
      {"delete", "ship", "1-30", "--where", "at_planet>0", "--dry-run"},
      {"check"},
      {"check", "--where", "RA=2", "--json"},
      {"diff", other.string()},
      {"diff", game.string(), other.string(), "--fields", "FU,name", "--where", "RA=2"},
      {"map", "--where", "RA=3"},
      {"report"},
  };
  const fs::path log = dir.Path() / "opens.log";
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(testing::Typed(command));
    std::vector<std::string> arguments = {
        "-f", "-y", "-o", log.string(), "-e", "trace=open,openat", TARNWICK_BINARY};
    arguments.insert(arguments.end(), command.begin(), command.end());
    const testing::CommandRun run =
        testing::RunCommand(*strace_, arguments, game, {testing::kNoLeakCheck});
    // Done, or (check, diff) done with something found.
    EXPECT_TRUE(run.status == 0 || run.status == 7) << run.status << " " << run.err;
    const std::map<std::string, int> opens =
        OpensIn(testing::TextOf(dir.Read("opens.log")), {game, other});
    EXPECT_FALSE(opens.empty()) << "the game is opened at all";
    for (const auto& [path, count] : opens) EXPECT_EQ(count, 1) << path;
  }
}

}  // namespace
}  // namespace tarnwick
