// The bash completion script as bash runs it: what it offers after the words typed so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

struct Completed {
  std::string offered;  // the words offered, in bash's order
  bool space_after;     // whether bash puts a blank after the word it completes
};

// What the script offers for the last of the words, the cursor at its end. compopt works only
// while bash completes a word; here a stand-in notes what the script asks of it.
Completed Complete(const std::vector<std::string>& words, const testing::GameDir& dir) {
  std::string array;
  for (const std::string& word : words) array += " '" + word + "'";
  const std::string script = std::string("compopt() { asked+=\" $*\"; }\n") + "source '" +
                             TARNWICK_COMPLETION + "'\n" + "COMP_WORDS=(" + array + ")\n" +
                             "COMP_CWORD=" + std::to_string(words.size() - 1) + "\n" +
                             "_tarnwick\n" + "echo \"${COMPREPLY[*]}\"\necho \"$asked\"\n";
  const testing::CommandRun run =
      testing::RunCommand("/bin/bash", {"--norc", "--noprofile", "-c", script}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::size_t line_end = run.out.find('\n');
  const std::string asked = run.out.substr(line_end + 1);
  return {run.out.substr(0, line_end), asked.find("-o nospace") == std::string::npos};
}

std::string Offered(const std::vector<std::string>& words, const testing::GameDir& dir) {
  return Complete(words, dir).offered;
}

TEST(Completion, OffersModesKindsAllCodesAndOptions) {
  testing::GameDir dir;
  std::filesystem::create_directory(dir.Path() / "game1");
  struct Case {
    std::vector<std::string> words;
    std::string offered;
  };
  const Case cases[] = {
      {{"tarnwick", "s"}, "show set snapshot snapshots"},
      {{"tarnwick", "-n", "5", "l"}, "log"},
      {{"tarnwick", "show", "p"}, "planet player planetname"},
      {{"tarnwick", "--json", "show", ""}, "planet ship starbase racelist race player planetname"},
      {{"tarnwick", "show", "planet", "a"}, "all"},
      {{"tarnwick", "set", "planet", ""}, "all"},
      {{"tarnwick", "set", "ship", "7", "F"}, "FL FB FU"},
      {{"tarnwick", "set", "planet", "7", "MI", "5", "N"}, "NS NG ND NT NH NO NC NR"},
      {{"tarnwick", "set", "planet", "7", "MI", ""}, ""},  // a value: nothing to offer
      {{"tarnwick", "set", "starbase", "1", "H1"}, "H1 H10 H11 H12 H13 H14 H15 H16 H17 H18 H19"},
      {{"tarnwick", "-C", "game1", "set", "racelist", "4", "1"}, "1 10 11 12 13 14 15 16 17 18 19"},
      {{"tarnwick", "-C", "gam"}, "game1"},
      // A mode's options are those its table holds; before the mode, every option.
      {{"tarnwick", "undo", "--f"}, "--force"},
      {{"tarnwick", "--f"}, "--fields= --force"},
      {{"tarnwick", "check", "--"}, "--help --version --json --where= --directory="},
      {{"tarnwick", "show", "ship", "1", "--c"}, "--csv --csv-raw"},
      {{"tarnwick", "diff", "--c"}, "--csv"},
      {{"tarnwick", "report", "-"}, "--help --version --directory= -h -C"},
      {{"tarnwick", "a"}, "apply"},
      {{"tarnwick", "--dry-run", "apply", "gam"}, "game1"},  // a file to apply
      {{"tarnwick", "undo", "--fo"}, "--force"},
      {{"tarnwick", "show", "ship", "all", "--where", "C"}, "CR CO"},
      {{"tarnwick", "show", "planet", "all", "--where", "n"}, "name"},
      {{"tarnwick", "map", "--where", "C"}, "CR CO"},
      {{"tarnwick", "m"}, "map"},
      {{"tarnwick", "map", "--no"}, "--no-names"},
      {{"tarnwick", "map", "-o", "gam"}, "game1"},
      {{"tarnwick", "show", "ship", "all", "--where", "at"}, "at_planet"},
      {{"tarnwick", "show", "--where", "MI=0", "planet", ""}, "all"},
      {{"tarnwick", "--d"}, "--dry-run --directory="},
      {{"tarnwick", "d"}, "delete diff"},
      {{"tarnwick", "new", ""}, "ship starbase"},
      {{"tarnwick", "delete", "s"}, "ship starbase"},
      {{"tarnwick", "new", "ship", "F"}, "FL FB FU"},
      {{"tarnwick", "new", "ship", "FL", ""}, ""},
      {{"tarnwick", "new", "starbase", "5", "F"}, "FI"},
      {{"tarnwick", "new", "ship", "--h"}, "--help --hull="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(c.words, dir), c.offered) << testing::Typed(c.words);
  }
}

// A key of --where is followed by its operator, "--where RA=3": no blank may come between.
TEST(Completion, AWhereKeyIsCompletedWithNoBlankAfterIt) {
  testing::GameDir dir;
  const Completed key = Complete({"tarnwick", "show", "planet", "all", "--where", "R"}, dir);
  EXPECT_EQ(key.offered, "RA");
  EXPECT_FALSE(key.space_after);
  // Any other word is whole once completed.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"tarnwick", "show", "pla"},
        std::vector<std::string>{"tarnwick", "set", "planet", "7", "M"},
        std::vector<std::string>{"tarnwick", "show", "planet", "all", "--wh"}}) {
    EXPECT_TRUE(Complete(words, dir).space_after) << testing::Typed(words);
  }
}

}  // namespace
}  // namespace tarnwick
