// A ship whose name, friendly code and hull name would steer a terminal (the demo game's ship
// of such a name, given such a code and hull), shown by the command line: glyphs only, the
// columns and the JSON intact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_run.h"
#include "control_free.h"
#include "demo_game/landmarks.h"
#include "game_dir.h"
#include "json_value.h"
#include "odd_values.h"

namespace tarnwick {
namespace {

using testing::CommandRun;
using testing::FreeOfControls;
using testing::GameDir;

// ESC a left arrow, BEL a bullet, 0x9B a cent sign, tab a ring, LF and CR their DOS glyphs.
const std::string kName = "\u2190]0;OWNED\u2022\u2190[2J\u00a2\u25cb\u00c7\u00a0\u25d9\u266a";
const std::string kFriendlyCode = "\u2190]\u00a2";
const std::string kHull =
    "\u2190]2;HULL\u2190\\\u2190[5;5H\u00a231m\u2190P\u2190_\u00c9\u00a5\u0192\u25cb\u00a0\u25d9";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

class HostileShow : public ::testing::Test {
 protected:
  void SetUp() override {
    const CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"game"}, dir_.Path());
    ASSERT_EQ(made.status, 0) << made.err;
    testing::PutHostileCodeAndHull(dir_.Path() / "game");
  }
  CommandRun Show(const std::vector<std::string>& more = {}) const {
    std::vector<std::string> arguments = {"show", "ship", std::to_string(demo::kShipHostileName)};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return testing::RunCommand(TARNWICK_BINARY, arguments, dir_.Path() / "game");
  }

  GameDir dir_;
};

TEST_F(HostileShow, TextKeepsItsFourColumnsAndShowsGlyphs) {
  const CommandRun text = Show();
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(text.out.ends_with('\n'));
  EXPECT_TRUE(FreeOfControls(text.out, true)) << text.out;
  std::vector<std::string> lines = Lines(text.out);
  // The record named, then one a field: 23 of the screen's (the hull named on ST) and 21 of
  // the command line's own; the ship lies at no planet.
  ASSERT_EQ(lines.size(), 45u) << text.out;
  EXPECT_EQ(lines.front(), "ship " + std::to_string(demo::kShipHostileName));
  lines.erase(lines.begin());
  for (const std::string& line : lines) {
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
  }
  const auto has_line = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has_line("\tName\t" + kName + "\t"));
  EXPECT_TRUE(has_line("FL\tFLC\t" + kFriendlyCode + "\t"));
  EXPECT_TRUE(has_line("ST\tST Ship Type\t5\t" + kHull));
}

TEST_F(HostileShow, JsonParsesBackToTheGlyphs) {
  const CommandRun json = Show({"--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_TRUE(json.out.ends_with("}\n"));
  EXPECT_TRUE(FreeOfControls(json.out.substr(0, json.out.size() - 1), false)) << json.out;
  const testing::JsonValue ship = testing::ParseJson(json.out);
  EXPECT_EQ(ship["name"]["value"].Text(), kName);
  EXPECT_EQ(ship["FL"]["value"].Text(), kFriendlyCode);
  EXPECT_EQ(ship["ST"]["name"].Text(), kHull);
  EXPECT_EQ(ship.Object().count("type_name"), 0u) << "the hull's name is ST's";
  EXPECT_EQ(ship["ST"]["value"].Number(), demo::kHullHostileName);
}

}  // namespace
}  // namespace tarnwick
