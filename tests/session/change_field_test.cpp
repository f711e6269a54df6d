// Writing a typed value into one field of one record, or of every record.
#include "entry/change_field.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "files/game_files.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "host_records.h"
#include "program_state.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/starbase_record.h"
#include "run_time_failure.h"
#include "screen_text.h"
#include "session.h"
#include "special/bulk_changes.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::ColoursAt;
using testing::DumpScreen;
using testing::FailureOf;
using testing::GameDir;
using testing::HostFileBytes;
using testing::PatternedBytes;
using testing::PutLittleEndian;
using testing::RecordStart;
using testing::RunSession;
using testing::TextAt;

// The stride between planets in pdata.hst; the offsets in the tests below count from a record's
// own start, which RecordStart finds from this size.
constexpr int kPlanetSize = 85;

// The planet row of a code, named by the label the test gives it.
ChosenField Planet(std::string_view code, std::string label) {
  // The lookup's result is dereferenced unchecked, so the code must be one that kPlanetLayout
  // holds.
  return {*FindField(kPlanetLayout, code), std::string(code), std::move(label)};
}

// A race list's slot, named by its number, with the label the list's prompt would show.
ChosenField Slot(int slot, std::string label) {
  const std::string code = std::to_string(slot);
  // The chooser is a function held by the layout and is handed that same layout, so the slot
  // number goes in as the text a host would type.
  return {*kRaceListLayout.choose_field(kRaceListLayout, code), code, std::move(label)};
}

// The special menu's change of every amorphous native race.
ChosenField AmorphousNatives() {
  // The first field of bulk change 2. The tests below show it to be the two-byte word at offset
  // 79, changed only where it holds race 5 when every record is edited.
  return BulkChosenField(BulkChange(2)[0]);
}

// Planets whose every byte is unlike its neighbours, behind the prefix word.
Bytes PatternedPlanets(int count) {
  // HostFileBytes serves only for the length here. The prefix word is 500 whatever the count, so
  // in a file of three planets it promises more records than there are, and the end of a bulk
  // change has to come from the file's real length.
  Bytes bytes = PatternedBytes(HostFileBytes(count, kPlanetSize).size());
  PutLittleEndian(bytes, 0, 500, 2);
  return bytes;
}

// Runs one edit per Change call on the program's global HostFile and console. The screen stays as
// the edit left it, so a test can read its rows after Change returns; finished_ and synced_ tell
// of the latest run only.
class ChangeFieldTest : public testing::ProgramStateTest {
 protected:
  // Runs ChangeField on pdata.hst as it is in the directory; returns the file afterwards.
  Bytes Change(std::int16_t record, const ChosenField& field, ScriptedKeys keys,
               const RecordLayout& layout = kPlanetLayout) {
    HostFile.Bind("pdata.hst");
    EXPECT_TRUE(HostFile.Open());
    // RunSession gives false when the scripted keys run out while ChangeField still waits for one.
    // Tests leave keys out on purpose to stop at a prompt or at the key pause and look at the
    // screen there.
    finished_ = RunSession(keys, [&] { ChangeField(HostFile, layout, record, field); });
    // Taken before Close, so that it tells what ChangeField itself left unsynced and not what
    // closing the file might do about it.
    synced_ = !HostFile.HasUnsyncedWrites();
    HostFile.Close();
    return dir_.Read("pdata.hst");
  }

  GameDir dir_;
  bool finished_ = false;
  bool synced_ = false;
};

// The file as it should be: before, with the field of the given records replaced.
Bytes WithField(Bytes bytes, std::initializer_list<int> records, int offset, std::uint32_t value,
                int width) {
  // The bytes came in by value, so the caller's copy stays as the picture of the file before the
  // change. Records count from 1: planet 3 starts at 2 + 2 * 85 = 172.
  for (int record : records) {
    PutLittleEndian(bytes, RecordStart(record, kPlanetSize) + offset, value, width);
  }
  return bytes;
}

struct WidthCase {
  const char* code;
  const char* label;
  std::string typed;
  // The number expected in the file, which is not always the one typed: a planet temperature is
  // stored as 100 minus the entry.
  std::uint32_t stored;
};

class ChangeFieldWidths : public ChangeFieldTest,
                          public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ChangeFieldWidths, WritesExactlyTheFieldsBytesInOneRecord) {
  const WidthCase& c = GetParam();
  const ChosenField field = Planet(c.code, c.label);
  const Bytes before = PatternedPlanets(5);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(3, field, ScriptedKeys(c.typed + "\r").Type("x"));
  EXPECT_TRUE(finished_);
  EXPECT_EQ(after, WithField(before, {3}, field.row.spec.offset, c.stored, field.row.spec.width));
}

TEST_P(ChangeFieldWidths, WritesTheFieldInEveryRecordInAllRecordsMode) {
  const WidthCase& c = GetParam();
  const ChosenField field = Planet(c.code, c.label);
  const Bytes before = PatternedPlanets(500);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(0, field, ScriptedKeys(c.typed + "\r").Type("x"));
  Bytes expected = before;
  for (int record = 1; record <= 500; ++record) {
    expected = WithField(expected, {record}, field.row.spec.offset, c.stored, field.row.spec.width);
  }
  EXPECT_EQ(after, expected);
}

// Temperatures turn round 100, so 30 is stored as 70 and 0 as 100. The others probe the widths:
// 999 (0x03E7) needs both bytes of its field, and 99999 (0x1869F) does not fit in 16 bits. The
// zeros show that 0 is a value to store and not a way to cancel.
INSTANTIATE_TEST_SUITE_P(
    Fields, ChangeFieldWidths,
    ::testing::Values(WidthCase{"PT", " Planet Temp", "30", 70},
                      WidthCase{"PT", " Planet Temp", "0", 100},
                      WidthCase{"PT", " Planet Temp", "100", 0}, WidthCase{"MI", "nes", "5", 5},
                      WidthCase{"MI", "nes", "999", 999}, WidthCase{"MI", "nes", "0", 0},
                      WidthCase{"NS", " Neutronium on Surface", "99999", 99999},
                      WidthCase{"CC", " Colonists Clans", "100000", 100000}));

// 300 is 0x012C. If only the low byte were written, the old high byte would stay and the field
// would read 0x0105, which is 261.
TEST_F(ChangeFieldTest, ATwoByteFieldThatHeld300HoldsFiveAfterwards) {
  Bytes before = PatternedPlanets(2);
  PutLittleEndian(before, RecordStart(1, kPlanetSize) + 7, 300, 2);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(1, Planet("MI", "nes"), ScriptedKeys("5\rx"));
  EXPECT_EQ(after, WithField(before, {1}, 7, 5, 2));
}

// Letters are stored in upper case, so a1! becomes A1!. The third character ends the entry without
// Enter, which leaves the x for the key pause.
TEST_F(ChangeFieldTest, ThreeCharacterTextIsWrittenAsTyped) {
  const Bytes before = PatternedPlanets(2);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(2, Planet("FL", "C"), ScriptedKeys("a1!x"));
  Bytes expected = before;
  const std::size_t start = RecordStart(2, kPlanetSize) + 4;
  expected[start] = 'A';
  expected[start + 1] = '1';
  expected[start + 2] = '!';
  EXPECT_EQ(after, expected);
}

// Enter after one letter leaves two places open; they must become blanks and not keep the old
// bytes.
TEST_F(ChangeFieldTest, ShortTextIsFilledWithBlanks) {
  const Bytes before = PatternedPlanets(1);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(1, Planet("FL", "C"), ScriptedKeys("q\rx"));
  const std::size_t start = RecordStart(1, kPlanetSize) + 4;
  EXPECT_EQ(std::string(after.begin() + start, after.begin() + start + 3), "Q  ");
}

// Row 22 still showing the EDITING line proves that NEW VALUE was never drawn. Change takes its
// keys by value, so the same Esc script can serve twice; the second time it cancels an edit of all
// records.
TEST_F(ChangeFieldTest, EscOrMinusOneLeavesTheFileAsItWasAndShowsNoNewValue) {
  const Bytes before = PatternedPlanets(3);
  dir_.Write("pdata.hst", before);
  ScriptedKeys esc;
  esc.Esc();
  EXPECT_EQ(Change(2, Planet("MI", "nes"), esc), before);
  EXPECT_TRUE(finished_) << "returns without the key wait";
  EXPECT_EQ(TextAt(console.screen, 1, 22, 11), "EDITING MIn");
  EXPECT_EQ(Change(2, Planet("FL", "C"), ScriptedKeys("-1\r")), before);
  EXPECT_TRUE(finished_);
  EXPECT_EQ(Change(0, Planet("PT", "Planet Temp"), esc), before);
}

// With no keys at all each run stops at the prompt, with the editing line just drawn. The colours
// follow its parts: eight columns of EDITING and a blank in white, the two code letters in light
// red, then the label in white.
TEST_F(ChangeFieldTest, ShowsTheCodeOnlyForASingleRecordOfAHostFile) {
  dir_.Write("pdata.hst", PatternedPlanets(3));
  const ChosenField race = Planet("RA", "ce");
  Change(1, race, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, 1, 22, 12), "EDITING RAce");
  EXPECT_EQ(ColoursAt(console.screen, 1, 22, 12), "FFFFFFFFCCFF");
  EXPECT_EQ(TextAt(console.screen, 65, 23, 5), "[1-b]");
  Change(0, race, ScriptedKeys());
  EXPECT_EQ(TextAt(console.screen, 1, 22, 12), "EDITING ce  ");
  Change(1, Slot(1, "Hull 5"), ScriptedKeys(), kRaceListLayout);
  EXPECT_EQ(TextAt(console.screen, 1, 22, 16), "EDITING Hull 5  ");
  EXPECT_EQ(TextAt(console.screen, 65, 23, 7), "[0-106]");
}

// The keys end before the pause is answered, so synced_ is read while ChangeField still waits. A
// sync done only on the way out would fail here, and a host who stops the program at the pause
// could lose the change.
TEST_F(ChangeFieldTest, ConfirmedChangeHasReachedTheDeviceInBothModes) {
  dir_.Write("pdata.hst", PatternedPlanets(3));
  for (std::int16_t record : {2, 0}) {
    Change(record, Planet("MI", "nes"), ScriptedKeys("5\r"));
    EXPECT_FALSE(finished_) << "at the key pause after NEW VALUE";
    EXPECT_TRUE(synced_) << "record " << record;
  }
}

// The three letters are packed with the first in the lowest byte, so little-endian order puts X,
// Y, Z in the file in that order. The q only answers the key pause.
TEST_F(ChangeFieldTest, TextFieldInAllRecordsMode) {
  const Bytes before = PatternedPlanets(4);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(0, Planet("FL", "C"), ScriptedKeys("xyzq"));
  Bytes expected = before;
  for (int record = 1; record <= 4; ++record) {
    PutLittleEndian(expected, RecordStart(record, kPlanetSize) + 4, 'X' | 'Y' << 8 | 'Z' << 16, 3);
  }
  EXPECT_EQ(after, expected);
}

// Calls ChangeField directly because the colour must be set inside the session, just before the
// edit. Yellow (14, E) covers EDITING and its blank; the code and label then set colours of their
// own.
TEST_F(ChangeFieldTest, EditingLineBeginsInTheColourInForce) {
  dir_.Write("pdata.hst", PatternedPlanets(1));
  HostFile.Bind("pdata.hst");
  ASSERT_TRUE(HostFile.Open());
  ScriptedKeys keys;
  RunSession(keys, [] {
    SetTextColour(14);
    ChangeField(HostFile, kPlanetLayout, 1, Planet("MI", "nes"));
  });
  HostFile.Close();
  EXPECT_EQ(ColoursAt(console.screen, 1, 22, 11), "EEEEEEEECCF");
  EXPECT_EQ(ColoursAt(console.screen, 1, 23, 13), std::string(13, 'F'))
      << "the prompt takes the white the label left";
}

// The line repeats the 30 that was typed, although the file now holds 70. Ten columns of caption
// are green, the value is bright green, and white is in force again by the time of the pause.
TEST_F(ChangeFieldTest, ShowsTheNewValueAsTypedInGreenThenWaitsForAKey) {
  dir_.Write("pdata.hst", PatternedPlanets(2));
  Change(2, Planet("PT", " Planet Temp"), ScriptedKeys("30\r"));
  EXPECT_FALSE(finished_) << "still waiting at the key pause";
  EXPECT_EQ(TextAt(console.screen, 1, 22, 13), "NEW VALUE 30 ");
  EXPECT_EQ(ColoursAt(console.screen, 1, 22, 12), "2222222222AA");
  EXPECT_EQ(console.screen.TextColour(), 15);
  EXPECT_EQ(TextAt(console.screen, 65, 23, 13), "[Hit Any Key]");
}

// The keys run out with the edit still open, so the refusal neither ends the edit nor writes
// anything.
TEST_F(ChangeFieldTest, RefusedValueNeverReachesTheFile) {
  const Bytes before = PatternedPlanets(2);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(1, Planet("CT", " Colonist Taxrate"), ScriptedKeys("101"));
  EXPECT_FALSE(finished_);
  EXPECT_EQ(after, before);
}

TEST_F(ChangeFieldTest, AllRecordsModeCountsRecordsOnTheProgressLine) {
  dir_.Write("pdata.hst", PatternedPlanets(500));
  Change(0, Planet("PT", "Planet Temp"), ScriptedKeys("50\r"));
  EXPECT_EQ(TextAt(console.screen, 1, 21, 30), "Now changing Planet Temp 500  ")
      << DumpScreen(console.screen);
  EXPECT_EQ(ColoursAt(console.screen, 1, 21, 27), std::string(27, 'F'));
}

// Two bulk changes in a row: the second one's shorter count must not show the first's digits.
TEST_F(ChangeFieldTest, ProgressLineClearsWhatTheLastChangeLeftOnItsRow) {
  // Both changes share one session so that the second draws over the first one's screen. Were the
  // row not cleared, the 3 would replace only the first digit of 500 and the line would read 300.
  const ChosenField temperature = Planet("PT", "Planet Temp");
  HostFile.Bind("pdata.hst");
  ScriptedKeys keys("50\rx50\rx");
  RunSession(keys, [&] {
    for (int planets : {500, 3}) {
      dir_.Write("pdata.hst", PatternedPlanets(planets));
      ASSERT_TRUE(HostFile.Open());
      ChangeField(HostFile, kPlanetLayout, 0, temperature);
      HostFile.Close();
    }
  });
  EXPECT_EQ(TextAt(console.screen, 1, 21, 80), "Now changing Planet Temp 3" + std::string(54, ' '))
      << DumpScreen(console.screen);
}

// Every tenth planet holds 0x0105, which is 261 as a word, so the filter must look at the low byte
// alone to find race 5. The write covers both bytes: 7 goes in as 07 00 and the high byte is
// cleared. The count reaches 500 because it tells the records passed, not the 50 changed.
TEST_F(ChangeFieldTest, AmorphousFilterChangesOnlyAmorphousNatives) {
  Bytes before = PatternedPlanets(500);
  for (int record = 1; record <= 500; ++record) {
    // Native races 0 to 9 in turn, with a high byte that must survive where it is not 5.
    PutLittleEndian(before, RecordStart(record, kPlanetSize) + 79, 0x0100 | (record % 10), 2);
  }
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(0, AmorphousNatives(), ScriptedKeys("7x"));
  Bytes expected = before;
  for (int record = 5; record <= 500; record += 10) {
    expected = WithField(expected, {record}, 79, 7, 2);
  }
  EXPECT_EQ(after, expected);
  EXPECT_EQ(TextAt(console.screen, 1, 21, 36), "Now changing Amorphous Race  [5] 500");
}

// A host who names one planet gets the value written there whatever native race it holds.
TEST_F(ChangeFieldTest, AmorphousFilterIsForAllRecordsModeOnly) {
  const Bytes before = PatternedPlanets(1);
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(1, AmorphousNatives(), ScriptedKeys("3x"));
  EXPECT_EQ(after, WithField(before, {1}, 79, 3, 2));
}

// The prefix word says 500, but only three whole records exist. The change must stop there, leave
// the stray byte alone and count 3. The typed 0 is stored as 100 in the one byte at offset 81.
TEST_F(ChangeFieldTest, AllRecordsModeNeverLengthensAShortFile) {
  Bytes before = PatternedPlanets(3);
  before.push_back(0xAA);  // part of a fourth record
  dir_.Write("pdata.hst", before);
  const Bytes after = Change(0, Planet("PT", "Planet Temp"), ScriptedKeys("0\rx"));
  EXPECT_EQ(after, WithField(before, {1, 2, 3}, 81, 100, 1));
  EXPECT_EQ(TextAt(console.screen, 1, 21, 26), "Now changing Planet Temp 3");
}

// The 440 bytes are 11 races of 20 two-byte slots with no prefix word, so the first slot of race 1
// lies at 0 and the last slot of race 11 at 440 - 2 = 438. The second change works on the file the
// first one left, so expected gathers both.
TEST_F(ChangeFieldTest, RaceListSlotsLieWhereTheRowsPlaceThem) {
  const Bytes before(440, 0xEE);
  dir_.Write("pdata.hst", before);  // any host file will do: the handle is what counts
  Bytes after = Change(1, Slot(1, "Hull 1"), ScriptedKeys("12\rx"), kRaceListLayout);
  Bytes expected = before;
  PutLittleEndian(expected, 0, 12, 2);
  EXPECT_EQ(after, expected);
  after = Change(11, Slot(20, "Hull 20"), ScriptedKeys("106x"), kRaceListLayout);
  PutLittleEndian(expected, 438, 106, 2);
  EXPECT_EQ(after, expected);
}

// One file whose last record lacks some bytes, and an edit aimed at that record. The field edited
// lies before the cut, so its own bytes are all there.
struct CutRecordCase {
  const char* what;
  std::size_t whole_size;  // of the file before it is cut
  std::size_t cut;         // bytes taken off its end
  std::int16_t record;
  const RecordLayout* layout;
  const char* code;  // as the layout's chooser takes it
  const char* typed;
};

class ChangeFieldOnACutRecord : public ChangeFieldTest,
                                public ::testing::WithParamInterface<CutRecordCase> {};

// Guards against a change written into a last record cut short in bytes its editor never reads.
TEST_P(ChangeFieldOnACutRecord, StopsWithRunTimeError100AndWritesNothing) {
  const CutRecordCase& c = GetParam();
  Bytes before = PatternedBytes(c.whole_size);
  before.resize(c.whole_size - c.cut);
  dir_.Write("pdata.hst", before);
  const RecordField& row = *c.layout->choose_field(*c.layout, c.code);
  // The error leaves Change before its own Close, so the global HostFile is still open afterwards
  // and has to be closed here, before the file is read back and the next test binds it.
  const RunTimeError error = FailureOf([&] {
    Change(c.record, {row, c.code, FieldLabel(row)}, ScriptedKeys(c.typed), *c.layout);
  });
  HostFile.Close();
  EXPECT_EQ(error.Number(), 100) << c.what;
  EXPECT_EQ(dir_.Read("pdata.hst"), before) << c.what;
  EXPECT_FALSE(dir_.Exists("tarnwick.log")) << c.what;
}

// In the first case the file has 171 bytes and planet 2 starts at 87, so its MI field at 94 and 95
// is whole. The edit must still fail: what counts is the whole record, not the field.
INSTANTIATE_TEST_SUITE_P(
    , ChangeFieldOnACutRecord,
    ::testing::Values(CutRecordCase{"planet 2 without its unused last byte", 2 + 2 * 85, 1, 2,
                                    &kPlanetLayout, "MI", "5\rx"},
                      CutRecordCase{"starbase 1 without the 14 bytes it never shows", 2 + 156, 14,
                                    1, &kStarbaseLayout, "DE", "5\rx"},
                      CutRecordCase{"race 11 without its last byte", 440, 1, 11, &kRaceListLayout,
                                    "1", "5\rx"}));

// nextturn.hst's time stamp, then turn 131; a turn file's head for that stamp.
Bytes NextTurnFile(int player) {
  const std::string stamp = "01-04-202721:00:00";
  Bytes turn(stamp.begin(), stamp.end());
  turn.push_back(131);
  turn.push_back(0);
  if (player == 0) return turn;
  Bytes head = {static_cast<std::uint8_t>(player), 0, 0, 0, 0, 0};
  head.insert(head.end(), stamp.begin(), stamp.end());
  return head;
}

TEST_F(ChangeFieldTest, ATurnInOfTheRecordsRaceIsSaidOnTheMessageLineAfterTheNewValue) {
  Bytes planets = PatternedPlanets(2);
  PutLittleEndian(planets, RecordStart(1, kPlanetSize), 3, 2);
  PutLittleEndian(planets, RecordStart(2, kPlanetSize), 2, 2);
  dir_.Write("pdata.hst", planets);
  dir_.Write("nextturn.hst", NextTurnFile(0));
  dir_.Write("player3.trn", NextTurnFile(3));
  const std::string said =
      "player3.trn is in: its orders were given on the data before this change";

  Change(1, Planet("MI", "nes"), ScriptedKeys("5\rx"));
  EXPECT_FALSE(finished_) << "a key for the message";
  EXPECT_EQ(TextAt(console.screen, 1, 22, 80), said + std::string(80 - said.size(), ' '));
  EXPECT_EQ(ColoursAt(console.screen, 1, 22, 3), "CCC");
  EXPECT_EQ(TextAt(console.screen, 1, 21, 10), std::string(10, ' ')) << "the message line alone";
  Change(1, Planet("MI", "nes"), ScriptedKeys("6\rxy"));
  EXPECT_TRUE(finished_);

  Change(2, Planet("MI", "nes"), ScriptedKeys("5\rx"));
  EXPECT_TRUE(finished_) << "race 2's turn is not in";
  EXPECT_EQ(TextAt(console.screen, 1, 22, 11), "NEW VALUE 5");
}

// The special menu's change of every planet's temperature says a turn in where one planet of
// the race is among them, and nothing where none is.
TEST_F(ChangeFieldTest, ABulkChangeSaysATurnInOfARaceOwningOneOfThePlanets) {
  const struct {
    const char* name;
    int planet_4s_owner;
    bool said;
  } cases[] = {{"planet 4 race 3's", 3, true}, {"no planet race 3's", 2, false}};
  const std::string said =
      "player3.trn is in: its orders were given on the data before this change";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes planets = PatternedPlanets(5);
    for (int planet = 1; planet <= 5; ++planet) {
      PutLittleEndian(planets, RecordStart(planet, kPlanetSize),
                      planet == 4 ? c.planet_4s_owner : 1, 2);
    }
    dir_.Write("pdata.hst", planets);
    dir_.Write("nextturn.hst", NextTurnFile(0));
    dir_.Write("player3.trn", NextTurnFile(3));

    Change(0, BulkChosenField(BulkChange(1)[0]), ScriptedKeys("70\rx"));
    EXPECT_EQ(finished_, !c.said) << DumpScreen(console.screen);
    if (c.said) {
      EXPECT_EQ(TextAt(console.screen, 1, 22, 80), said + std::string(80 - said.size(), ' '));
    }
    EXPECT_EQ(dir_.Read("pdata.hst")[RecordStart(5, kPlanetSize) + 81], 30) << "written";
  }
}

}  // namespace
}  // namespace tarnwick
