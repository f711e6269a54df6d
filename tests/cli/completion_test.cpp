// The bash completion script as bash runs it: what it offers after the words typed so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "race_lists.h"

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
      {{"tarnwick", "--json", "show", ""},
       "planet ship starbase racelist shipxy minefield storm ufo race player planetname"},
      {{"tarnwick", "show", "planet", "a"}, "all"},
      {{"tarnwick", "set", "planet", ""}, "all"},
      {{"tarnwick", "set", "ship", "7", "F"}, "FL FB FU"},
      {{"tarnwick", "set", "planet", "7", "MI", "5", "N"}, "NS NG ND NT NH NO NC NR"},
      {{"tarnwick", "set", "planet", "7", "MI", ""}, ""},  // a value: nothing to offer
      {{"tarnwick", "set", "starbase", "1", "H1"}, "H1 H10 H11 H12 H13 H14 H15 H16 H17 H18 H19"},
      {{"tarnwick", "-C", "game1", "set", "racelist", "4", "1"}, "1 10 11 12 13 14 15 16 17 18 19"},
      {{"tarnwick", "-C", "gam"}, "game1"},
      {{"tarnwick", "--root", "gam"}, "game1"},
      {{"tarnwick", "--root=gam"}, "--root=game1"},
      // A mode's options are those its table holds; before the mode, every option.
      {{"tarnwick", "undo", "--f"}, "--force"},
      {{"tarnwick", "--f"}, "--fields= --force"},
      {{"tarnwick", "check", "--"}, "--help --version --json --where= --directory= --root="},
      {{"tarnwick", "show", "ship", "1", "--c"}, "--csv --csv-raw"},
      {{"tarnwick", "diff", "--c"}, "--csv"},
      {{"tarnwick", "report", "-"}, "--help --version --directory= --root= -h -C"},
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
      {{"tarnwick", "new", ""}, "ship starbase minefield"},
      {{"tarnwick", "delete", "s"}, "ship starbase storm"},
      {{"tarnwick", "new", "minefield", "--u"}, "--units="},
      {{"tarnwick", "new", "minefield", "--w"}, "--web"},
      {{"tarnwick", "new", "minefield", "u"}, "units"},
      // delete takes the kinds whose records may hold nothing.
      {{"tarnwick", "delete", ""}, "ship starbase minefield storm ufo"},
      {{"tarnwick", "delete", "minefield", ""}, "all"},
      // The new kinds' keys after set's records and --fields; a minefield's radius is shown,
      // never set.
      {{"tarnwick", "set", "minefield", "4", ""}, "owner x y units type"},
      {{"tarnwick", "show", "minefield", "all", "--fields", ""}, "owner x y units radius type"},
      {{"tarnwick", "set", "storm", "1-4", "g"}, "growing"},
      {{"tarnwick", "set", "ufo", "1", "planet_range", "5", "s"}, "ship_range"},
      {{"tarnwick", "show", "race", "all", "--fields", ""}, "long_name short_name adjective"},
      {{"tarnwick", "set", "player", "6", ""}, "playing password"},
      {{"tarnwick", "show", "player", "all", "--where", "p"}, "playing password"},
      {{"tarnwick", "set", "planetname", "7", ""}, "name"},
      // A planet's name is set alone, planet.nm's one field.
      {{"tarnwick", "set", "planet", "7", "na"}, "name"},
      {{"tarnwick", "set", "planet", "7", "MI", "5", "na"}, ""},
      {{"tarnwick", "new", "ship", "F"}, "FL FB FU"},
      {{"tarnwick", "new", "ship", "FL", ""}, ""},
      {{"tarnwick", "new", "starbase", "5", "F"}, "FI"},
      {{"tarnwick", "new", "ship", "--h"}, "--help --hull="},
      {{"tarnwick", "delete", "ship", ""}, "all"},
      {{"tarnwick", "delete", "starbase", "a"}, "all"},
      // diff compares two games' directories; check and diff take every kind's keys.
      {{"tarnwick", "diff", ""}, "game1"},
      {{"tarnwick", "diff", "game1", "g"}, "game1"},
      {{"tarnwick", "diff", "game1", "game1", ""}, ""},
      {{"tarnwick", "check", "--where", "C"}, "CC CT CH CR CO CH_name"},
      {{"tarnwick", "diff", "game1", "--fields", "na"}, "name"},
      {{"tarnwick", "check", "--where", "E"}, "ET E1 E2 E3 E4 E5 E6 E7 E8 E9 ET_name"},
      // --where takes a name by KEY_name; --fields does not.
      {{"tarnwick", "show", "ship", "all", "--where", "ST"}, "ST ST_name"},
      {{"tarnwick", "show", "ship", "all", "--fields", "ST"}, "ST"},
      {{"tarnwick", "map", "--where", "mission_"}, "mission_name"},
      // An option's value, never a key after it; the next pair's key after the value.
      {{"tarnwick", "new", "ship", "--x", ""}, ""},
      {{"tarnwick", "log", "-n", ""}, ""},
      {{"tarnwick", "new", "ship", "--owner", "1", "F"}, "FL FB FU"},
      {{"tarnwick", "new", "ship", "--hull", "=", "5", "F"}, "FL FB FU"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(c.words, dir), c.offered) << testing::Typed(c.words);
  }
}

// The 20-byte short names of race.nm behind its 11 long ones, padded as the file pads them.
testing::Bytes RaceNames(const std::vector<std::string>& short_names) {
  testing::Bytes bytes(11 * 30, ' ');
  for (std::string name : short_names) {
    name.resize(20, ' ');
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  bytes.resize(11 * (30 + 20 + 12), ' ');
  return bytes;
}

// A race, a hull, an engine or a planet is offered by its number with its name beside it while
// more than one is left: the names from the game that -C names, found in any case, else the
// game's own race names, or hull and engine numbers alone.
TEST(Completion, ANumberTheGameNamesIsOfferedWithItsName) {
  testing::GameDir dir;
  std::filesystem::create_directory(dir.Path() / "game1");
  // Two whole hulls and a third cut short, one name with bytes no terminal shows.
  testing::Bytes hulls = testing::HullSpecFile({"Kite Scout",
                                                "Heron\x01\xf0"
                                                "Freighter"});
  hulls.insert(hulls.end(), 20, 'X');
  dir.Write("game1/HullSpec.DAT", hulls);
  dir.Write("game1/race.nm", RaceNames({"Hawks", "Herons", "Owls", "Larks", "Rooks", "Jays",
                                        "Crows", "Kites", "Terns", "Wrens", "Finches"}));
  struct Case {
    std::vector<std::string> words;
    std::string offered;
  };
  const Case cases[] = {
      {{"tarnwick", "new", "ship", "--owner", ""},
       "1 (Federation) 2 (Lizards) 3 (Bird Men) 4 (Fascist) 5 (Privateers) 6 (Cyborg) "
       "7 (Crystal) 8 (Empire) 9 (Robots) 10 (Rebels) 11 (Colonies)"},
      {{"tarnwick", "new", "ship", "--owner", "1"}, "1 (Federation) 10 (Rebels) 11 (Colonies)"},
      {{"tarnwick", "new", "ship", "--owner", "4"}, "4"},  // one left: the number alone
      {{"tarnwick", "-C", "game1", "new", "ship", "--owner", "1"},
       "1 (Hawks) 10 (Wrens) 11 (Finches)"},
      {{"tarnwick", "new", "ship", "--hull", "10"}, "10 100 101 102 103 104 105"},
      {{"tarnwick", "new", "ship", "--engine", ""}, "1 2 3 4 5 6 7 8 9"},
      {{"tarnwick", "-C", "game1", "new", "ship", "--hull", ""},
       "1 (Kite Scout) 2 (Heron  Freighter)"},
      {{"tarnwick", "--directory", "=", "game1", "new", "ship", "--hull", "2"}, "2"},
      {{"tarnwick", "-C", "game1", "new", "ship", "--hull", "=", ""},
       "1 (Kite Scout) 2 (Heron  Freighter)"},
      {{"tarnwick", "-C", "game1", "new", "ship", "--hull", "3"}, ""},
      {{"tarnwick", "-C", "missing", "new", "ship", "--hull", "3"},
       "3 30 31 32 33 34 35 36 37 38 39"},
      {{"tarnwick", "new", "ship", "--at", "1"}, ""},  // no planet.nm, no planets
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(c.words, dir), c.offered) << testing::Typed(c.words);
  }
}

// restore and diff --turn take a snapshot's name: each folder of tarnwick-turns/ in the game
// that -C names with a manifest; one cut short before its manifest is none, and log's --turn
// is a number.
TEST(Completion, SnapshotNamesAfterRestoreAndDiffTurn) {
  testing::GameDir dir;
  for (const char* snapshot :
       {"tarnwick-turns/131", "tarnwick-turns/before-run", "game1/tarnwick-turns/other"}) {
    std::filesystem::create_directories(dir.Path() / snapshot);
    dir.Write(std::string(snapshot) + "/manifest", {});
  }
  std::filesystem::create_directories(dir.Path() / "tarnwick-turns/cut-short");
  dir.Write("tarnwick-turns/cut-short/pdata.hst", {});
  dir.Write("tarnwick-turns/manifest", {});  // a file, no folder
  struct Case {
    std::vector<std::string> words;
    std::string offered;
  };
  const Case cases[] = {
      {{"tarnwick", "restore", ""}, "131 before-run"},
      {{"tarnwick", "restore", "b"}, "before-run"},
      {{"tarnwick", "restore", "--dry-run", "1"}, "131"},
      {{"tarnwick", "restore", "131", ""}, ""},
      {{"tarnwick", "-C", "game1", "restore", ""}, "other"},
      {{"tarnwick", "-C", "missing", "restore", ""}, ""},
      {{"tarnwick", "diff", "--turn", ""}, "131 before-run"},
      {{"tarnwick", "diff", "--turn", "=", "be"}, "before-run"},
      {{"tarnwick", "-C", "game1", "diff", "--turn", ""}, "other"},
      {{"tarnwick", "log", "--turn", ""}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(c.words, dir), c.offered) << testing::Typed(c.words);
  }
}

// A key of --where is followed by its operator, "--where RA=3": no blank may come between.
TEST(Completion, AWhereKeyIsCompletedWithNoBlankAfterIt) {
  testing::GameDir dir;
  const Completed key = Complete({"tarnwick", "show", "planet", "all", "--where", "FA"}, dir);
  EXPECT_EQ(key.offered, "FA");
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
