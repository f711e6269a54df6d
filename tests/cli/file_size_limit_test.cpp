// The command line under a file-size limit: a write beyond it fails like one to a full disk,
// reported with status 1, rather than the signal it raises ending the program halfway.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;

namespace fs = std::filesystem;

std::map<std::string, Bytes> FilesIn(const GameDir& dir) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.Read(name);
  }
  return files;
}

Bytes BytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

std::string LongJournal() {
  std::string journal = "# tarnwick journal 1\n";
  while (journal.size() < 5000) journal += "# a note the host keeps\n";
  return journal;
}

struct LimitCase {
  const char* name;
  int limit;
  std::optional<std::string> journal;  // the journal before, when there is one
  std::vector<std::string> arguments;
  std::string error;
};
void PrintTo(const LimitCase& c, std::ostream* out) {
  *out << c.name;
}

class FileSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimit, RefusesWithStatus1AndLeavesEveryFileAsItWas) {
  const LimitCase& c = GetParam();
  if (access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "prlimit is not installed";
  const GameDir game;
  const CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, game.Path());
  ASSERT_EQ(made.status, 0) << made.err;
  game.Write("tarnwick.dat", BytesOf("the report of an earlier turn\r\n"));
  if (c.journal) game.Write("tarnwick.log", BytesOf(*c.journal));
  std::map<std::string, Bytes> expected = FilesIn(game);
  // A journal the program made goes again when its first write fails: none is left behind.

  std::vector<std::string> arguments = {"--fsize=" + std::to_string(c.limit), TARNWICK_BINARY};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CommandRun run = testing::RunCommand("/usr/bin/prlimit", arguments, game.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, c.error);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(FilesIn(game), expected) << "no file changed and none left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FileSizeLimit,
    ::testing::Values(LimitCase{"AJournalPastTheLimit",
                                4096,
                                LongJournal(),
                                {"set", "planet", "7", "MI", "42"},
                                "Runtime error 101 at write tarnwick.log byte " +
                                    std::to_string(LongJournal().size()) + ".\n"},
                      // Room for the report on standard error, which the limit binds too.
                      LimitCase{"ANewJournal",
                                100,
                                std::nullopt,
                                {"set", "planet", "7", "MI", "42"},
                                "Runtime error 101 at write tarnwick.log byte 100.\n"},
                      LimitCase{"TheReport",
                                200,
                                std::nullopt,
                                {"report"},
                                "Runtime error 101 at write tarnwick.dat byte 200.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
