// A game file that is there and cannot be opened is told with its reason, never as missing:
// a directory of its name, an open refused (EACCES, as a mode of 000 gives a user who is not
// root, injected so that root meets it too) or an I/O error; a file that is not there is
// missing, as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::CommandRun;
using testing::GameDir;

struct Mode {
  std::vector<std::string> words;
  const char* cannot;  // what the message says the mode cannot do with the file
  int status;          // when it is refused; diff compares the other files and ends with 0
};

const std::vector<Mode> kModes = {
    {{"show", "planet", "7"}, "cannot be read", 5},
    {{"show", "planet", "all", "--json"}, "cannot be read", 5},
    {{"set", "planet", "7", "MI", "5"}, "cannot be opened for reading and writing", 5},
    {{"check"}, "cannot be read", 5},
    {{"map"}, "cannot be read", 5},
    {{"diff", "turn"}, "cannot be read", 0},
};

// The game, and in turn/ a copy of it that diff compares it with.
void MakeGames(const GameDir& dir) {
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"turn"}, dir.Path()).status, 0);
}

bool IsDiff(const Mode& mode) {
  return mode.words.front() == "diff";
}

// The game's directory as the messages quote it: whole, or as diff was given it.
std::string Here(const GameDir& dir) {
  return "'" + fs::canonical(dir.Path()).string() + "'";
}

// The message for a pdata.hst that the game (or diff's turn/) holds and cannot be opened.
std::string Told(const Mode& mode, const GameDir& dir, const std::string& reason,
                 bool turn = false) {
  const std::string where = !IsDiff(mode) ? Here(dir) : turn ? "'turn'" : "'.'";
  return "tarnwick: pdata.hst in " + where + " " + mode.cannot + ": " + reason +
         (IsDiff(mode) ? "; its records are not compared" : "") + "\n";
}

// What the program wrote on standard error, less strace's own notes ("/usr/bin/strace: ...").
std::string ProgramErrors(const std::string& err) {
  std::string kept;
  for (const std::string& line : testing::Split(err, '\n')) {
    if (!line.substr(0, line.find(": ")).ends_with("strace")) kept += line + "\n";
  }
  return kept;
}

TEST(UnreadableFile, ADirectoryOfTheGameFilesNameIsToldAsOneAndAMissingFileAsMissing) {
  const GameDir dir;
  ASSERT_NO_FATAL_FAILURE(MakeGames(dir));
  fs::remove(dir.Path() / "pdata.hst");
  fs::create_directory(dir.Path() / "pdata.hst");
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(testing::Typed(mode.words));
    const CommandRun run = testing::RunCommand(TARNWICK_BINARY, mode.words, dir.Path());
    EXPECT_EQ(run.status, mode.status);
    EXPECT_EQ(run.err, Told(mode, dir, "it is a directory"));
  }
  // Gone, it is missing, and the modes say so as they did; in the game's own folder, with no
  // hint of -C.
  fs::remove(dir.Path() / "pdata.hst");
  for (const Mode& mode : kModes) {
    if (IsDiff(mode)) continue;
    SCOPED_TRACE(testing::Typed(mode.words));
    const CommandRun run = testing::RunCommand(TARNWICK_BINARY, mode.words, dir.Path());
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, "tarnwick: pdata.hst is missing" +
                           std::string(mode.words.front() == "set" ? " or not writable" : "") +
                           " in " + Here(dir) + "\n");
  }
}

using UnreadableFileInjected = testing::StraceCommandTest<>;

// Every open of a file named pdata.hst fails, in turn/ too: diff tells both.
TEST_F(UnreadableFileInjected, AnOpenRefusedIsToldWithTheSystemsWordsAndAnIOErrorByItsNumber) {
  const GameDir dir;
  ASSERT_NO_FATAL_FAILURE(MakeGames(dir));
  const std::vector<std::string> only_pdata = {"-e", "trace=openat", "-P", "pdata.hst"};
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(testing::Typed(mode.words));
    const CommandRun refused = RunInjected(dir, "openat:error=EACCES", mode.words, only_pdata);
    EXPECT_EQ(refused.status, mode.status);
    EXPECT_EQ(ProgramErrors(refused.err),
              (IsDiff(mode) ? Told(mode, dir, "Permission denied", true) : "") +
                  Told(mode, dir, "Permission denied"));

    const CommandRun failed = RunInjected(dir, "openat:error=EIO", mode.words, only_pdata);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(ProgramErrors(failed.err), "Runtime error 005 at open pdata.hst byte 0.\n");
  }
}

}  // namespace
}  // namespace tarnwick
