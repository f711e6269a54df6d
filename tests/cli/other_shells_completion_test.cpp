// The zsh and fish completion scripts as those shells load them, where they are installed:
// what each offers after the words typed so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "race_lists.h"

namespace tarnwick {
namespace {

// The shell's path, or empty where it is not installed.
std::string Installed(const std::string& shell, const testing::GameDir& dir) {
  const testing::CommandRun found =
      testing::RunCommand("/bin/sh", {"-c", "command -v " + shell}, dir.Path());
  return found.status == 0 ? found.out.substr(0, found.out.find('\n')) : "";
}

// An option that takes a value may be offered with its "=", as zsh offers it.
bool Offers(const std::string& offered, const std::string& word) {
  const std::string words = " " + offered + " ";
  return words.find(" " + word + " ") != std::string::npos ||
         (word.starts_with("--") && words.find(" " + word + "= ") != std::string::npos);
}

// Stands for the directories a shell offers, as each spells them.
constexpr const char* kDirectory = "DIRECTORY";

struct Case {
  std::vector<std::string> words;  // the last is the word being completed
  std::vector<std::string> offered;
  std::vector<std::string> not_offered;
};

const Case kCases[] = {
    {{"tarnwick", ""}, {"show", "set", "apply", "undo", "log", "report"}, {"planet"}},
    {{"tarnwick", "--json", "show", ""}, {"planet", "ship", "starbase", "racelist"}, {"show"}},
    {{"tarnwick", "show", "ship", ""}, {"all"}, {}},
    {{"tarnwick", "set", "ship", "7", ""}, {"FL", "CR", "name"}, {"all"}},
    {{"tarnwick", "show", "ship", "all", "--where", ""}, {"CR", "at_planet"}, {"all"}},
    {{"tarnwick", "--"}, {"--json", "--where", "--dry-run"}, {}},
    {{"tarnwick", "undo", "--"}, {"--force", "--help", "--directory"}, {"--json", "--where"}},
    {{"tarnwick", "check", "--"}, {"--json", "--where"}, {"--dry-run", "--fields", "--force"}},
    // Every mode's operands; directories to compare after diff.
    {{"tarnwick", "new", ""}, {"ship", "starbase", "minefield"}, {"planet", "storm", "show"}},
    {{"tarnwick", "new", "minefield", ""}, {"owner", "units", "type"}, {"all", "FL"}},
    {{"tarnwick", "delete", "ship", ""}, {"all"}, {"FL"}},
    {{"tarnwick", "delete", ""}, {"ship", "minefield", "storm", "ufo"}, {"planet", "player"}},
    {{"tarnwick", "set", "minefield", "4", ""}, {"owner", "units", "type"}, {"radius", "all"}},
    {{"tarnwick", "set", "player", "6", ""}, {"playing", "password"}, {"name"}},
    {{"tarnwick", "set", "planet", "7", ""}, {"MI", "name"}, {"all"}},
    {{"tarnwick", "set", "planet", "7", "MI", "5", ""}, {"FL"}, {"name"}},
    {{"tarnwick", "show", "ufo", "all", "--fields", ""}, {"info1", "ship_range"}, {"MI"}},
    {{"tarnwick", "new", "ship", ""}, {"FL", "name"}, {"all"}},
    {{"tarnwick", "new", "starbase", "5", ""}, {"FI", "DE"}, {"all"}},
    {{"tarnwick", "diff", ""}, {kDirectory}, {"all", "ship"}},
    {{"tarnwick", "map", "--"}, {"--where", "--no-names"}, {"--json"}},
    // Keys, and never the folder's files among them.
    {{"tarnwick", "map", "--where", ""}, {"CR"}, {"MI", "notes.txt"}},
    {{"tarnwick", "check", "--where", ""}, {"MI", "CR", "name", "RA_name"}, {"notes.txt"}},
    {{"tarnwick", "show", "ship", "all", "--where", ""}, {"ST_name"}, {"MI_name"}},
    {{"tarnwick", "show", "ship", "all", "--fields", ""}, {"ST"}, {"ST_name"}},
    {{"tarnwick", "show", "planet", "all", "--fields", ""}, {"MI"}, {"notes.txt", "CR"}},
    // Races, hulls and engines after their options; hulls from the game -C names.
    {{"tarnwick", "new", "ship", "--owner", ""}, {"1", "11"}, {"12", "FL", "notes.txt"}},
    {{"tarnwick", "new", "ship", "--hull", ""}, {"1", "105"}, {"106", "FL", "notes.txt"}},
    {{"tarnwick", "-C", "game1", "new", "ship", "--hull", ""}, {"1", "2"}, {"3", "105"}},
    {{"tarnwick", "new", "ship", "--engine", ""}, {"9"}, {"10", "notes.txt"}},
    // Snapshots, those with a manifest, after restore and diff --turn; log's turn a number.
    {{"tarnwick", "restore", ""}, {"131"}, {"cut-short", "all", "notes.txt"}},
    {{"tarnwick", "diff", "--turn", ""}, {"131"}, {"cut-short", "notes.txt"}},
    {{"tarnwick", "-C", "game1", "restore", ""}, {"kept"}, {"131"}},
    {{"tarnwick", "log", "--turn", ""}, {}, {"131"}},
};

// directory: how the shell offers the folder game1.
void ExpectOffered(const std::string& offered, const Case& c, const std::string& directory) {
  for (const std::string& word : c.offered) {
    EXPECT_TRUE(Offers(offered, word == kDirectory ? directory : word)) << word << ": " << offered;
  }
  for (const std::string& word : c.not_offered) {
    EXPECT_FALSE(Offers(offered, word)) << word << ": " << offered;
  }
}

// A folder with a file of its own, a snapshot and one cut short before its manifest, and a
// game of two hulls and a snapshot.
void WriteFolder(const testing::GameDir& dir) {
  dir.Write("notes.txt", {});
  std::filesystem::create_directory(dir.Path() / "game1");
  dir.Write("game1/hullspec.dat", testing::HullSpecFile({"Kite Scout", "Heron Freighter"}));
  for (const char* folder :
       {"tarnwick-turns/131", "tarnwick-turns/cut-short", "game1/tarnwick-turns/kept"}) {
    std::filesystem::create_directories(dir.Path() / folder);
  }
  dir.Write("tarnwick-turns/131/manifest", {});
  dir.Write("game1/tarnwick-turns/kept/manifest", {});
}

TEST(OtherShellsCompletion, ZshOffersModesKindsCodesKeysAndOptions) {
  testing::GameDir dir;
  const std::string zsh = Installed("zsh", dir);
  if (zsh.empty()) GTEST_SKIP() << "zsh is not installed here";
  WriteFolder(dir);
  for (const Case& c : kCases) {
    std::string words;
    for (const std::string& word : c.words) words += " '" + word + "'";
    // compadd and _files stand in for the completion system, noting what they are given.
    const std::string script =
        "offered=()\n"
        "compadd() { while [[ $1 != -- ]]; do shift; done; shift; offered+=(\"$@\"); }\n"
        "_files() { offered+=(FILES$1); }\ncompset() { :; }\n"
        "words=(" +
        words + ")\nCURRENT=" + std::to_string(c.words.size()) + "\n" + "source '" +
        TARNWICK_ZSH_COMPLETION + "'\necho \"${offered[*]}\"\n";
    const testing::CommandRun run = testing::RunCommand(zsh, {"-f", "-c", script}, dir.Path());
    SCOPED_TRACE(words);
    EXPECT_EQ(run.err, "");
    ExpectOffered(run.out.substr(0, run.out.find('\n')), c, "FILES-/");
  }
}

TEST(OtherShellsCompletion, FishOffersModesKindsCodesKeysAndOptions) {
  testing::GameDir dir;
  const std::string fish = Installed("fish", dir);
  if (fish.empty()) GTEST_SKIP() << "fish is not installed here";
  WriteFolder(dir);
  for (const Case& c : kCases) {
    std::string line;
    for (const std::string& word : c.words) line += (line.empty() ? "" : " ") + word;
    const testing::CommandRun run = testing::RunCommand(
        fish,
        {"--no-config", "-c",
         std::string("source '") + TARNWICK_FISH_COMPLETION + "'; complete -C '" + line + "'"},
        dir.Path());
    SCOPED_TRACE(line);
    EXPECT_EQ(run.err, "");
    // One candidate a line, a description after a tab.
    std::string offered;
    for (std::size_t at = 0; at < run.out.size();) {
      const std::size_t end = run.out.find('\n', at);
      const std::string candidate = run.out.substr(at, end - at);
      offered += candidate.substr(0, candidate.find('\t')) + " ";
      at = end == std::string::npos ? run.out.size() : end + 1;
    }
    ExpectOffered(offered, c, "game1/");
  }
}

}  // namespace
}  // namespace tarnwick
