// The bash completion script as bash runs it: what it offers after the words typed so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

// What the script offers for the last of the words, the cursor at its end, in bash's order.
std::string Offered(const std::vector<std::string>& words, const testing::GameDir& dir) {
  // Single quotes keep each word literal, and an empty last word still becomes an array element,
  // as when the cursor follows a space. A word holding a single quote would end the quoting early.
  std::string array;
  for (const std::string& word : words) array += " '" + word + "'";
  // The function is called directly, with the variables bash would set for it. COMP_CWORD is the
  // index of the last word, 3 for tarnwick -n 5 l, so words must hold at least one. The [*] joins
  // the offers with spaces on one line.
  const std::string script = std::string("source '") + TARNWICK_COMPLETION + "'\n" +
                             "COMP_WORDS=(" + array + ")\n" +
                             "COMP_CWORD=" + std::to_string(words.size() - 1) + "\n" +
                             "_tarnwick\n" + "echo \"${COMPREPLY[*]}\"\n";
  const testing::CommandRun run =
      testing::RunCommand("/bin/bash", {"--norc", "--noprofile", "-c", script}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // With no offers echo still prints a newline, which gives an empty string here.
  return run.out.substr(0, run.out.find('\n'));
}

TEST(Completion, OffersModesKindsAllCodesAndOptions) {
  testing::GameDir dir;
  // The -C cases need this directory: one completes gam to it, another names it before set.
  std::filesystem::create_directory(dir.Path() / "game1");
  struct Case {
    std::vector<std::string> words;
    std::string offered;
  };
  // Matches are exact, order included. Options before the mode must not shift what is offered, and
  // after set's number codes and values alternate: MI is followed by a value, MI 5 by another
  // code.
  const Case cases[] = {
      {{"tarnwick", "s"}, "show set"},
      {{"tarnwick", "-n", "5", "l"}, "log"},
      {{"tarnwick", "show", "p"}, "planet"},
      {{"tarnwick", "--json", "show", ""}, "planet ship starbase racelist"},
      {{"tarnwick", "show", "planet", "a"}, "all"},
      {{"tarnwick", "set", "planet", ""}, "all"},
      {{"tarnwick", "set", "ship", "7", "F"}, "FL FB FU"},
      {{"tarnwick", "set", "planet", "7", "MI", "5", "N"}, "NS NG ND NT NH NO NC NR"},
      {{"tarnwick", "set", "planet", "7", "MI", ""}, ""},  // a value: nothing to offer
      {{"tarnwick", "set", "starbase", "1", "H1"}, "H1 H10 H11 H12 H13 H14 H15 H16 H17 H18 H19"},
      {{"tarnwick", "-C", "game1", "set", "racelist", "4", "1"}, "1 10 11 12 13 14 15 16 17 18 19"},
      {{"tarnwick", "-C", "gam"}, "game1"},
      {{"tarnwick", "undo", "--f"}, "--force"},
      {{"tarnwick", "show", "ship", "all", "--where", "C"}, "CR CO"},
      {{"tarnwick", "show", "planet", "all", "--where", "n"}, "name"},
      {{"tarnwick", "show", "ship", "all", "--where", "at"}, "at_planet"},
      {{"tarnwick", "show", "--where", "MI=0", "planet", ""}, "all"},
      {{"tarnwick", "--d"}, "--dry-run --directory="},
  };
  // Each case starts a bash of its own, so no COMPREPLY carries over to the next.
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(c.words, dir), c.offered) << testing::Typed(c.words);
  }
}

}  // namespace
}  // namespace tarnwick
