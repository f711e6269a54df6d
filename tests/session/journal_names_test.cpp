// A field is journaled under one code and one label whichever mode writes it: the screens,
// the special menu, set, apply, new and delete.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "editors/race_ship_list_editor.h"
#include "editors/record_editor.h"
#include "game_dir.h"
#include "host_records.h"
#include "in_process_run.h"
#include "program_state.h"
#include "session.h"
#include "small_game.h"
#include "spec_records.h"
#include "special/special_menu.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::GameDir;
using testing::PutLittleEndian;
using testing::RecordStart;

constexpr int kShip = 107;

// The code and label of each field line of the journal, by code.
std::map<std::string, std::string> JournalLabels(const GameDir& dir) {
  const Bytes bytes = dir.Read("tarnwick.log");
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::map<std::string, std::string> labels;
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string> columns;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
    if (columns.size() > 5 && columns[0] == "field") labels[columns[4]] = columns[5];
  }
  return labels;
}

void Screen(ScriptedKeys keys, const std::function<void()>& code) {
  testing::RunSession(keys, code);
  testing::ResetProgramState();
}

void Command(std::vector<std::string> words) {
  const testing::InProcessRun run = testing::RunInProcess(std::move(words));
  EXPECT_EQ(run.status, 0) << run.err;
}

// Ship 1 holds a ship whose crew, hull and place are not 0; ship 2 is empty. Planet 1's natives
// are amorphous.
void WriteGame(const GameDir& dir) {
  testing::WriteSmallGame(dir, 3, 3, 3);
  dir.Write("hullspec.dat", testing::HullSpecRecords({{0, 0, 0, 12, 0, 0, 1}}));
  Bytes ships = dir.Read("ship.hst");
  PutLittleEndian(ships, RecordStart(1, kShip), 1, 2);
  PutLittleEndian(ships, RecordStart(1, kShip) + 2, 3, 2);    // owner
  PutLittleEndian(ships, RecordStart(1, kShip) + 13, 7, 2);   // x
  PutLittleEndian(ships, RecordStart(1, kShip) + 19, 2, 2);   // hull
  PutLittleEndian(ships, RecordStart(1, kShip) + 41, 40, 2);  // crew
  dir.Write("ship.hst", ships);
  Bytes planets = dir.Read("pdata.hst");
  planets[RecordStart(1, 85) + 79] = 5;  // amorphous natives
  dir.Write("pdata.hst", planets);
}

TEST(JournalNames, EveryModeJournalsAFieldUnderOneCodeAndLabel) {
  struct Mode {
    const char* name;
    std::function<void(const GameDir&)> run;
  };
  const Mode modes[] = {
      {"ship screen",
       [](const GameDir&) { Screen(ScriptedKeys("CR12\r ").Esc(), [] { EditShip(1); }); }},
      {"ship screen, hull",
       [](const GameDir&) { Screen(ScriptedKeys("ST1\r ").Esc(), [] { EditShip(1); }); }},
      {"planet screen",
       [](const GameDir&) { Screen(ScriptedKeys("PT30\r ").Esc(), [] { EditPlanet(1); }); }},
      {"race list screen",
       [](const GameDir&) { Screen(ScriptedKeys("5\r1\r ").Esc(), [] { EditRaceShipList(1); }); }},
      {"set race list",
       [](const GameDir&) {
         Command({"set", "racelist", "1", "5", "1"});
       }},
      {"special menu",
       [](const GameDir&) {
         Screen(ScriptedKeys("130\r").Type("x").Esc(), [] { RunSpecialMenu(); });
       }},
      {"special menu, natives",
       [](const GameDir&) { Screen(ScriptedKeys("23x").Esc(), [] { RunSpecialMenu(); }); }},
      {"special menu, minerals",
       [](const GameDir&) {
         Screen(ScriptedKeys("31\rx22\rx33\rx44\rx").Esc(), [] { RunSpecialMenu(); });
       }},
      {"set every planet, natives",
       [](const GameDir&) {
         Command({"set", "planet", "all", "NR", "3"});
       }},
      {"set every planet, minerals",
       [](const GameDir&) {
         Command({"set", "planet", "all", "NS", "1", "TS", "22", "DS", "33", "MS", "44"});
       }},
      {"set",
       [](const GameDir&) {
         Command({"set", "ship", "1", "CR", "12", "ST", "1", "x", "9"});
       }},
      {"set planet",
       [](const GameDir&) {
         Command({"set", "planet", "1", "PT", "30"});
       }},
      {"set every planet",
       [](const GameDir&) {
         Command({"set", "planet", "all", "PT", "30"});
       }},
      {"apply",
       [](const GameDir& dir) {
         const std::string input =
             "{\"kind\":\"ship\",\"number\":1,\"CR\":12,\"ST\":1,\"x\":9}\n"
             "{\"kind\":\"planet\",\"number\":1,\"PT\":30}\n";
         dir.Write("input.json", Bytes(input.begin(), input.end()));
         Command({"apply", "input.json"});
       }},
      {"new",
       [](const GameDir&) {
         Command({"new", "ship", "--owner", "2", "--hull", "1", "--x", "9", "--y", "9"});
       }},
      {"delete",
       [](const GameDir&) {
         Command({"delete", "ship", "1"});
       }},
  };
  struct Name {
    const char* code;
    const char* label;
  };
  // The special menu's own labels, which its journals keep.
  const std::vector<Name> kMinerals = {{"NS", "Neutronium on Surface"},
                                       {"TS", "Tritanium  on Surface"},
                                       {"DS", "Duranium   on Surface"},
                                       {"MS", "Molybdenum on Surface"}};
  // One record's field: the code, then the label, as the "EDITING " line shows them; every
  // record's (the special menu's): the label alone.
  const std::map<std::string, std::vector<Name>> expected = {
      {"ship screen", {{"CR", "CRew"}}},
      {"ship screen, hull", {{"ST", "ST Ship Type"}}},
      {"planet screen", {{"PT", "PT Planet Temp"}}},
      {"race list screen", {{"5", "Hull 5"}}},
      {"set race list", {{"5", "Hull 5"}}},
      {"special menu", {{"PT", "Planet Temp"}}},
      {"special menu, natives", {{"NR", "Amorphous Race  [5]"}}},
      {"special menu, minerals", kMinerals},
      {"set every planet, natives", {{"NR", "Amorphous Race  [5]"}}},
      {"set every planet, minerals", kMinerals},
      {"set", {{"CR", "CRew"}, {"ST", "ST Ship Type"}, {"x", "X"}}},
      {"set planet", {{"PT", "PT Planet Temp"}}},
      {"set every planet", {{"PT", "Planet Temp"}}},
      {"apply", {{"CR", "CRew"}, {"ST", "ST Ship Type"}, {"x", "X"}, {"PT", "PT Planet Temp"}}},
      {"new", {{"CR", "CRew"}, {"ST", "ST Ship Type"}, {"x", "X"}}},
      {"delete", {{"CR", "CRew"}, {"ST", "ST Ship Type"}, {"x", "X"}}},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    const GameDir dir;
    WriteGame(dir);
    mode.run(dir);
    const std::map<std::string, std::string> labels = JournalLabels(dir);
    for (const Name& name : expected.at(mode.name)) {
      ASSERT_TRUE(labels.contains(name.code)) << name.code << " not journaled";
      EXPECT_EQ(labels.at(name.code), name.label) << name.code;
    }
  }
}

}  // namespace
}  // namespace tarnwick
