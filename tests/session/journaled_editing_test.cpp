// Every change made on the screens is journaled: exactly its lines, and nothing for an entry
// that changes nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/game_records.h"
#include "editors/race_ship_list_editor.h"
#include "editors/record_editor.h"
#include "files/game_files.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal/undo.h"
#include "program_state.h"
#include "race_lists.h"
#include "session.h"
#include "special/special_menu.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::GameDir;
using testing::HostFileBytes;
using testing::PutLittleEndian;
using testing::RecordStart;
using testing::RunSession;

// Runs the editors on scripted keys, then compares tarnwick.log and the data files with what the
// typed entries should have left. JournalLines splits the log into lines and gives an empty list
// when there is no log, CommitWithoutStamp removes the columns that vary between runs, and
// FileState rebuilds the size and checksum that a commit line ends with. RunAndClose resets the
// program state after a session, so one test can run several editors in turn. The last test undoes
// its changes newest first and expects the original bytes back.
std::vector<std::string> JournalLines(const GameDir& dir) {
  if (!dir.Exists("tarnwick.log")) return {};
  const Bytes bytes = dir.Read("tarnwick.log");
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// A commit line less its time and login, which the tests cannot know.
std::string CommitWithoutStamp(const std::string& line) {
  // Columns count from 0, so the time and login are columns 2 and 3. What remains is the word
  // commit, the change number, the count of field lines, and the file's name, size and checksum.
  std::vector<std::string> columns;
  std::istringstream text(line);
  for (std::string column; std::getline(text, column, '\t');) columns.push_back(column);
  std::string out;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i == 2 || i == 3) continue;
    out += (out.empty() ? "" : "\t") + columns[i];
  }
  return out;
}

std::string FileState(const GameDir& dir, const std::string& name) {
  const Bytes bytes = dir.Read(name);
  // Eight hexadecimal digits and the closing zero byte.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08lx", crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
  return name + "\t" + std::to_string(bytes.size()) + "\t" + crc;
}

void RunAndClose(ScriptedKeys& keys, const std::function<void()>& code) {
  RunSession(keys, code);
  testing::ResetProgramState();
}

TEST(JournaledEditing, APlanetChangeLeavesItsFieldAndCommitLines) {
  GameDir dir;
  Bytes planets = HostFileBytes(3, 85);
  // 300 is 0x012C and is stored low byte first, which gives the 2c01 in the field line; the new
  // value 45 gives 2d00. The line carries both the stored bytes and the values as shown.
  PutLittleEndian(planets, RecordStart(2, 85) + 7, 300, 2);
  // The capital P is deliberate: the journal must name the file as it is spelled on disk.
  dir.Write("Pdata.hst", planets);
  ScriptedKeys keys("MI45\r ");
  keys.Esc();
  RunAndClose(keys, [] { EditPlanet(2); });

  const std::vector<std::string> lines = JournalLines(dir);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "# tarnwick journal 1");
  EXPECT_EQ(lines[1], "field\t1\tPdata.hst\t2\tMI\tMInes\t" +
                          std::to_string(RecordStart(2, 85) + 7) + "\t2\t2c01\t2d00\t300\t45");
  EXPECT_EQ(CommitWithoutStamp(lines[2]), "commit\t1\t1\t" + FileState(dir, "Pdata.hst"));
}

TEST(JournaledEditing, AnAllRecordsChangeOnAShortFileJournalsEachWholeRecord) {
  GameDir dir;
  Bytes planets = HostFileBytes(3, 85);
  // Ten bytes fewer leave the third record 75 of its 85 bytes, so its temperature byte at offset
  // 81 is gone. The change must stop at two records.
  planets.resize(planets.size() - 10);  // the third record is cut short
  dir.Write("pdata.hst", planets);
  ScriptedKeys keys("1");
  keys.Type("30\r ");
  keys.Esc();
  RunAndClose(keys, [] { RunSpecialMenu(); });

  const std::vector<std::string> lines = JournalLines(dir);
  ASSERT_EQ(lines.size(), 4u);
  for (int record = 1; record <= 2; ++record) {
    EXPECT_EQ(lines[record],
              "field\t1\tpdata.hst\t" + std::to_string(record) + "\tPT\tPlanet Temp\t" +
                  std::to_string(RecordStart(record, 85) + 81) + "\t1\t00\t46\t100\t30");
  }
  EXPECT_EQ(CommitWithoutStamp(lines[3]), "commit\t1\t2\t" + FileState(dir, "pdata.hst"));
}

TEST(JournaledEditing, ARaceListSlotIsJournaledWithItsHullNumbers) {
  GameDir dir;
  // Slot 5 of race 3 alone holds a hull, number 7, so the expected old bytes 0700 can come from no
  // other slot.
  dir.Write("truehull.dat", testing::RaceListFile([](int race, int slot) {
              return static_cast<std::uint16_t>(race == 3 && slot == 5 ? 7 : 0);
            }));
  dir.Write("hullspec.dat", testing::HullSpecFile({"Kite Scout"}));
  ScriptedKeys keys("05\r");
  keys.Type("12\r ");
  keys.Esc();
  RunAndClose(keys, [] { EditRaceShipList(3); });

  const std::vector<std::string> lines = JournalLines(dir);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "field\t1\ttruehull.dat\t3\t5\tHull 05\t" +
                          std::to_string(testing::SlotPosition(3, 5)) + "\t2\t0700\t0c00\t7\t12");
  EXPECT_EQ(CommitWithoutStamp(lines[2]), "commit\t1\t1\t" + FileState(dir, "truehull.dat"));
}

TEST(JournaledEditing, AStarbaseStorageChangeNamesTheCodeAsTyped) {
  GameDir dir;
  dir.Write("bdata.hst", HostFileBytes(2, 156));
  // This code has three characters where the planet codes have two; 300 is then typed as its
  // value.
  ScriptedKeys keys("O10");
  keys.Type("300\r ");
  keys.Esc();
  RunAndClose(keys, [] { EditStarbase(2); });

  const std::vector<std::string> lines = JournalLines(dir);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "field\t1\tbdata.hst\t2\tO10\tO10 Torp Type10\t" +
                          std::to_string(RecordStart(2, 156) + 132) + "\t2\t0000\t2c01\t0\t300");
}

TEST(JournaledEditing, NothingIsJournaledForEscOrARefusedEntry) {
  GameDir dir;
  const Bytes planets = HostFileBytes(2, 85);
  dir.Write("pdata.hst", planets);
  ScriptedKeys keys("MI");
  keys.Esc();            // Esc at the value prompt
  keys.Type("XX");       // no such code
  // 100 is the highest temperature accepted; 101 would have to be stored as 100 - 101 = -1.
  keys.Type("PT101\r");  // refused, then left with Esc
  keys.Esc();
  keys.Esc();
  RunAndClose(keys, [] { EditPlanet(1); });
  // Even the header line must be absent, so the log may not be created before there is a change to
  // record.
  EXPECT_FALSE(dir.Exists("tarnwick.log"));
  EXPECT_EQ(dir.Read("pdata.hst"), planets);
}

// The journal's lines name each field as the screens' field tables do, so undo finds every
// change made on a screen where it was made: a storage code read loosely, a race list slot,
// a bulk change of every planet and one of the amorphous natives alone.
TEST(JournaledEditing, EveryScreenChangeIsTakenBackThroughTheEditorsFieldTables) {
  GameDir dir;
  Bytes planets = HostFileBytes(3, 85);
  PutLittleEndian(planets, RecordStart(2, 85) + 79, 5, 2);  // amorphous natives
  dir.Write("pdata.hst", planets);
  dir.Write("bdata.hst", HostFileBytes(2, 156));
  // Each slot starts as race + slot, so for race 11 slot 5 holds 16 and slot 20 holds 31. Typing
  // 106 and 0 therefore changes both.
  dir.Write("truehull.dat", testing::RaceListFile([](int race, int slot) {
              return static_cast<std::uint16_t>(race + slot);
            }));
  dir.Write("hullspec.dat", testing::HullSpecFile({"Kite Scout"}));
  const std::vector<std::string> files = {"pdata.hst", "bdata.hst", "truehull.dat"};
  std::vector<Bytes> before;
  for (const std::string& file : files) before.push_back(dir.Read(file));

  const auto keys_then_esc = [](const std::string& typed) {
    ScriptedKeys keys(typed);
    keys.Esc();
    return keys;
  };
  // Each of the four sessions makes two entries, which become changes 1 to 8 in this order.
  ScriptedKeys planet = keys_then_esc("MI45\r FLab\r ");
  RunAndClose(planet, [] { EditPlanet(3); });
  ScriptedKeys starbase = keys_then_esc("HT577 DE\r300 ");
  RunAndClose(starbase, [] { EditStarbase(2); });
  ScriptedKeys race_list = keys_then_esc("05\r106 20\r0\r ");
  RunAndClose(race_list, [] { EditRaceShipList(11); });
  ScriptedKeys special = keys_then_esc("170\r 23 ");
  RunAndClose(special, [] { RunSpecialMenu(); });
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Without this check, a screen that wrote nothing would let the final comparison pass without
    // proving anything.
    ASSERT_NE(dir.Read(files[i]), before[i]) << files[i] << " unchanged by the screens";
  }

  std::uint32_t undone = 0;
  // The condition compares before it decrements, so the body sees 8 down to 1. Each undo must go
  // one change further back and not take the previous undo as the newest change.
  for (std::uint32_t change = 9; change-- > 1;) {
    SCOPED_TRACE("undo of change " + std::to_string(change));
    const UndoResult undo = Undo(GameFieldPlace, std::nullopt, false);
    EXPECT_EQ(undo.undone, change);
    ++undone;
  }
  EXPECT_THROW(Undo(GameFieldPlace, std::nullopt, false), UndoRefused) << "only 8 changes";
  EXPECT_EQ(undone, 8u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(dir.Read(files[i]), before[i]) << files[i];
  }
}

}  // namespace
}  // namespace tarnwick
