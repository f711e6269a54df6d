#include "journal/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <zlib.h>

#include "change/change_plan.h"
#include "files/byte_file.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal_contents.h"
#include "journal_fixture.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

using namespace testing;

// Gives each planet values of its own, so bytes restored to the wrong record show: TE is 41 for
// planet 1 and 42 for planet 2, MC is 1000 and 2000. The old values expected in the cases below
// come from these two formulas.
Bytes PlanetsOf(int count) {
  Bytes bytes = HostFileBytes(count, kPlanetSize);
  for (int record = 1; record <= count; ++record) {
    PutLittleEndian(bytes, PlanetPosition(record, "TE"), 40 + record, 2);
    PutLittleEndian(bytes, PlanetPosition(record, "MC"), 1000 * record, 4);
  }
  return bytes;
}

// A game of planets changed and taken back as the editors and the command line would.
class PlanetGame {
 public:
  explicit PlanetGame(int planets = 5) { dir_.Write("pdata.hst", PlanetsOf(planets)); }

  void Change(const std::function<std::vector<Edit>(ByteFile&)>& edits) const {
    ByteFile planets;
    planets.Bind("pdata.hst");
    ASSERT_TRUE(planets.Open());
    MakeChange(edits(planets));
  }
  void ChangeTemperature(int record, std::uint16_t value) const {
    Change(
        [&](ByteFile& file) { return std::vector{PlanetEdit(file, record, "TE", Word(value))}; });
  }
  // TE and MC of planet 2, then FC of planet 3, in one change.
  void ChangeThreeFields() const {
    Change([](ByteFile& file) {
      return std::vector{PlanetEdit(file, 2, "TE", Word(300)),
                         PlanetEdit(file, 2, "MC", {1, 2, 3, 4}),
                         PlanetEdit(file, 3, "FC", {'X', 'Y', 'Z'})};
    });
  }
  // The header's count, as raw bytes.
  void ChangeHeader(const Bytes& bytes) const {
    ByteFile planets;
    planets.Bind("pdata.hst");
    ASSERT_TRUE(planets.Open());
    MakeChange(EditsDecided([&] { return DecidedEdits({}, {RawEdit{&planets, 0, bytes}}); }));
  }
  UndoResult UndoChange(std::optional<std::uint32_t> change = std::nullopt,
                        bool force = false) const {
    return Undo(CheckPlanetField, change, force);
  }

  Bytes Planets() const { return dir_.Read("pdata.hst"); }
  void SetPlanets(const Bytes& bytes) const { dir_.Write("pdata.hst", bytes); }
  // As cp and mv replace a file: a copy renamed over it.
  void ReplacePlanets() const {
    dir_.Write("pdata.new", Planets());
    std::filesystem::rename(dir_.Path() / "pdata.new", dir_.Path() / "pdata.hst");
  }
  Bytes JournalBytes() const { return dir_.Read("tarnwick.log"); }
  bool HasJournal() const { return dir_.Exists("tarnwick.log"); }
  JournalContents Journal() const { return ParseJournal(TextOf(JournalBytes()), "tarnwick.log"); }
  void EditJournal(const std::string& from, const std::string& to) const {
    std::string text = TextOf(JournalBytes());
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    dir_.Write("tarnwick.log", Bytes(text.begin(), text.end()));
  }
  void SetJournal(const std::string& text) const {
    dir_.Write("tarnwick.log", Bytes(text.begin(), text.end()));
  }

 private:
  // Members are built in the order they are declared and destroyed in reverse, so this setting is
  // in place before the directory is made and lasts until it is gone.
  ScopedEnvironment journal_on_{"TARNWICK_JOURNAL", nullptr};
  GameDir dir_;
};

TEST(JournalUndo, TakesTheChangeBackByteForByteAndJournalsItAsAnUndo) {
  const PlanetGame game;
  const Bytes before = game.Planets();
  game.Change([](ByteFile& file) {
    return std::vector{PlanetEdit(file, 2, "TE", Word(300)),
                       PlanetEdit(file, 2, "FC", {'X', 'Y', 'Z'})};
  });
  // Without this check the comparison after the undo would also pass if the change had never
  // reached the file.
  ASSERT_NE(game.Planets(), before);

  const UndoResult result = game.UndoChange();
  EXPECT_EQ(result.number, 2u);
  EXPECT_EQ(result.undone, 1u);
  EXPECT_EQ(result.fields_written, 2u);
  EXPECT_EQ(game.Planets(), before);

  const JournalContents journal = game.Journal();
  ASSERT_EQ(journal.changes.size(), 2u);
  const JournalChange& undo = journal.changes[1];
  EXPECT_EQ(undo.undo_of, 1u);
  ASSERT_EQ(undo.fields.size(), 2u);
  // An undo is journaled as a change in the other direction: change 1 took TE of planet 2 from 42
  // to 300, so change 2 has 300 as the old value and 42 as the new one.
  const JournalField& field = undo.fields[0];
  EXPECT_EQ(field.file, "pdata.hst");
  EXPECT_EQ(field.record, 2);
  EXPECT_EQ(field.code, "TE");
  EXPECT_EQ(field.label, "TETemperature =");
  EXPECT_EQ(field.position, PlanetPosition(2, "TE"));
  EXPECT_EQ(field.old_bytes, Word(300));
  EXPECT_EQ(field.new_bytes, Word(42));
  EXPECT_EQ(field.old_value, "300");
  EXPECT_EQ(field.new_value, "42");
  EXPECT_EQ(undo.fields[1].new_value, std::string(3, ' '));
  ASSERT_EQ(undo.files.size(), 1u);
  // Size and CRC-32 describe the file as the undo leaves it, which here is the file before change
  // 1. A later undo measures the file against the journaled figures to tell whether something else
  // has written to it.
  EXPECT_EQ(undo.files[0].size, before.size());
  EXPECT_EQ(undo.files[0].crc, crc32(0L, before.data(), static_cast<uInt>(before.size())));
}

TEST(JournalUndo, EachUndoTakesBackTheChangeBeforeTheOneTakenBackLast) {
  const PlanetGame game;
  // states[n] is the file after change n, with states[0] the untouched file. Undo 4 takes back
  // change 3 and leaves states[2], undo 5 takes back change 2 and leaves states[1], and undo 6
  // takes back change 1, this time by its number.
  std::vector<Bytes> states = {game.Planets()};
  for (const std::uint16_t value : {100, 200, 300}) {
    game.ChangeTemperature(1, value);
    states.push_back(game.Planets());
  }
  EXPECT_EQ(game.UndoChange().undone, 3u);
  EXPECT_EQ(game.Planets(), states[2]);
  EXPECT_EQ(game.UndoChange().undone, 2u);
  EXPECT_EQ(game.Planets(), states[1]);
  const UndoResult third = game.UndoChange(1);
  EXPECT_EQ(third.number, 6u);
  EXPECT_EQ(game.Planets(), states[0]);
}

TEST(JournalUndo, TakesBackAChangeOfAll500Planets) {
  const PlanetGame game(500);
  const Bytes before = game.Planets();
  game.Change([](ByteFile& file) {
    std::vector<Edit> edits;
    for (int record = 1; record <= 500; ++record) {
      edits.push_back(PlanetEdit(file, record, "MC", {9, 9, 9, 9}));
    }
    return edits;
  });
  EXPECT_EQ(game.UndoChange().fields_written, 500u);
  EXPECT_EQ(game.Planets(), before);
  EXPECT_EQ(game.Journal().changes[1].fields.size(), 500u);
}

TEST(JournalUndo, AFieldThatAlreadyHoldsItsOldBytesIsLeftAlone) {
  const PlanetGame game;
  game.ChangeTemperature(1, 100);
  // TE of planet 1 goes from 41 to 100 and back to 41, as changes 1 and 2. Undoing change 1 then
  // finds the old bytes in place and has nothing to write, where a third value would have been
  // refused.
  game.ChangeTemperature(1, 41);  // set back through the program
  game.ChangeTemperature(2, 7);
  const Bytes before = game.Planets();
  EXPECT_EQ(game.UndoChange(1).fields_written, 0u);
  EXPECT_EQ(game.Planets(), before);
  // Taken back all the same, so the next undo goes on to the latest change.
  EXPECT_EQ(game.Journal().changes[3].undo_of, 1u);
  EXPECT_EQ(game.UndoChange().undone, 3u);
}

TEST(JournalUndo, ForceTakesBackAChangeInAFileChangedOutside) {
  const PlanetGame game;
  game.ChangeTemperature(1, 100);
  Bytes outside = game.Planets();
  // The flipped byte lies outside the field of change 1, so force may go ahead. The expected file
  // keeps this byte as it is and differs from it only in TE of planet 1, back at 41: force
  // restores the fields of the change, not the whole file.
  outside[PlanetPosition(4, "MC")] ^= 0xFF;  // the host program ran a turn
  game.SetPlanets(outside);
  game.UndoChange(std::nullopt, true);
  PutLittleEndian(outside, PlanetPosition(1, "TE"), 41, 2);
  EXPECT_EQ(game.Planets(), outside);
}

// A program killed between journaling a change and writing all of its fields leaves some of
// them old: that is the change cut short, not the file changed outside, and it is taken back.
TEST(JournalUndo, AChangeCutShortByACrashIsTakenBackWithoutForce) {
  struct CrashCase {
    const char* when;
    std::vector<std::string> fields_written;  // of TE, MC and FC, in that order
  };
  const CrashCase cases[] = {
      {"before the first field", {}},
      {"after the first field", {"TE"}},
      {"after the second field", {"TE", "MC"}},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.when);
    const PlanetGame game;
    game.ChangeTemperature(1, 100);
    const Bytes before = game.Planets();
    game.ChangeThreeFields();
    // Starts from the file before change 2 and copies in the new bytes of just the fields that
    // were reached. Change 2 itself ran to its end, so its journal lines are complete, as they
    // would be after a crash that came once they were written.
    Bytes cut_short = before;
    const Bytes all_new = game.Planets();
    for (const std::string& code : c.fields_written) {
      const int record = code == "FC" ? 3 : 2;
      const std::size_t at = PlanetPosition(record, code);
      const std::size_t width = static_cast<std::size_t>(PlanetField(code).width);
      std::copy_n(all_new.begin() + static_cast<std::ptrdiff_t>(at), width,
                  cut_short.begin() + static_cast<std::ptrdiff_t>(at));
    }
    game.SetPlanets(cut_short);

    const UndoResult result = game.UndoChange();
    EXPECT_EQ(result.undone, 2u);
    // Only the fields that were reached hold new bytes and need writing. With TE and MC written,
    // the undo restores those two and leaves FC, which still has its old bytes.
    EXPECT_EQ(result.fields_written, c.fields_written.size());
    EXPECT_EQ(game.Planets(), before);
    // Change 1 is undone without force, which works only if the size and CRC-32 journaled by the
    // undo before it match the file.
    EXPECT_EQ(game.UndoChange().undone, 1u) << "the journal agrees with the file again";
  }
}

TEST(JournalUndo, AChangeCutShortDoesNotHideAChangeOutsideItsFields) {
  const PlanetGame game;
  const Bytes before = game.Planets();
  game.Change([](ByteFile& file) {
    return std::vector{PlanetEdit(file, 2, "TE", Word(300)),
                       PlanetEdit(file, 2, "MC", {1, 2, 3, 4})};
  });
  // Both files hold old bytes except for one flipped byte. In planet 4 it belongs to no field of
  // the change; in TE of planet 2 it turns 42 into 112, which is neither the old 42 nor the new
  // 300. One game serves both rounds, since a refused undo leaves the journal as it was.
  for (const std::size_t outside : {PlanetPosition(4, "MC"), PlanetPosition(2, "TE")}) {
    SCOPED_TRACE(outside);
    Bytes cut_short = before;
    cut_short[outside] ^= 0x5A;  // elsewhere, or a third value in a field of the change
    game.SetPlanets(cut_short);
    const Bytes journal = game.JournalBytes();
    try {
      game.UndoChange();
      ADD_FAILURE() << "not refused";
    } catch (const UndoRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find("was changed outside this program"),
                std::string::npos)
          << refused.what();
    }
    EXPECT_EQ(game.Planets(), cut_short);
    EXPECT_EQ(game.JournalBytes(), journal);
  }
}

TEST(JournalUndo, AGameFileThatCannotBeOpenedIsMissing) {
  const PlanetGame game;
  game.ChangeTemperature(1, 100);
  // The file is still there and readable, but it can no longer be opened for writing. The bare
  // name works because the game directory is the working directory while the game lives.
  std::filesystem::permissions("pdata.hst", std::filesystem::perms::owner_read);
  EXPECT_THROW(game.UndoChange(), GameFileMissing);
}

struct RefusalCase {
  const char* name;
  std::function<void(const PlanetGame&)> after_change_1;  // TE of planet 1 from 41 to 100
  std::optional<std::uint32_t> change;
  bool force;
  std::string message;
};

// Each case's undo, after change 1 and the case's own doing, refused with its message and
// nothing written.
void ExpectEachRefused(const std::vector<RefusalCase>& cases,
                       const std::function<void(const PlanetGame&)>& change_1) {
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanetGame game;
    change_1(game);
    c.after_change_1(game);
    const Bytes planets = game.Planets();
    const Bytes journal = game.JournalBytes();
    try {
      game.UndoChange(c.change, c.force);
      ADD_FAILURE() << "not refused";
    } catch (const UndoRefused& refused) {
      EXPECT_EQ(refused.what(), c.message);
    }
    EXPECT_EQ(game.Planets(), planets);
    EXPECT_EQ(game.JournalBytes(), journal);
  }
}

// A position equal to the length appends a byte, which is how a case makes the file longer;
// anything beyond that throws from at(). The bytes are taken by value, so the caller's copy stays
// unchanged.
Bytes WithByte(Bytes bytes, std::size_t position, std::uint8_t value) {
  if (position == bytes.size()) bytes.push_back(value);
  bytes.at(position) = value;
  return bytes;
}

// A refused undo writes nothing, neither in the game file nor in the journal.
TEST(JournalUndo, EachRefusalWritesNothing) {
  const std::string outside =
      "pdata.hst was changed outside this program since change 1; nothing was undone (undo "
      "--force takes the change back all the same).";
  const std::string not_that_field = "as field TE, which it is not there; nothing was undone.";
  const std::vector<RefusalCase> cases = {
      {"the bytes changed since by another change",
       [](const PlanetGame& game) { game.ChangeTemperature(1, 200); }, 1, false,
       "pdata.hst record 1 byte 8 has changed since change 1; nothing was undone."},
      {"the bytes changed outside, forced",
       [](const PlanetGame& game) { game.SetPlanets(WithByte(game.Planets(), 8, 0x77)); },
       std::nullopt, true,
       "pdata.hst record 1 byte 8 has changed since change 1; nothing was undone."},
      {"the size changed outside",
       [](const PlanetGame& game) { game.SetPlanets(WithByte(game.Planets(), 427, 0)); },
       std::nullopt, false, outside},
      {"the CRC changed outside",
       [](const PlanetGame& game) { game.SetPlanets(WithByte(game.Planets(), 200, 0x55)); },
       std::nullopt, false, outside},
      {"the record cut short since, forced",
       [](const PlanetGame& game) {
         Bytes planets = game.Planets();
         planets.resize(RecordStart(2, kPlanetSize) - 1);
         game.SetPlanets(planets);
       },
       std::nullopt, true,
       "Change 1 names pdata.hst record 1 byte 8, in a record cut short by the end of the file; "
       "nothing was undone."},
      {"a line edited to point at another byte",
       [](const PlanetGame& game) { game.EditJournal("=\t8\t2\t", "=\t10\t2\t"); }, std::nullopt,
       false, "Change 1 names pdata.hst record 1 byte 10, width 2, " + not_that_field},
      {"a line edited to another width",
       [](const PlanetGame& game) { game.EditJournal("=\t8\t2\t2900\t6400", "=\t8\t1\t29\t64"); },
       std::nullopt, false, "Change 1 names pdata.hst record 1 byte 8, width 1, " + not_that_field},
      {"a line edited to name another file",
       [](const PlanetGame& game) { game.EditJournal("\tpdata.hst\t1\t", "\ttarnwick.dat\t1\t"); },
       std::nullopt, false,
       "Change 1 names tarnwick.dat record 1 byte 8, width 2, " + not_that_field},
      {"an undo of an undo", [](const PlanetGame& game) { game.UndoChange(); }, 2, false,
       "Change 2 is an undo (of change 1); to redo it, set the value again."},
      {"a change taken back", [](const PlanetGame& game) { game.UndoChange(); }, 1, false,
       "Change 1 was taken back by change 2."},
      {"everything taken back", [](const PlanetGame& game) { game.UndoChange(); }, std::nullopt,
       false, "Nothing to undo."},
      {"a change not in the journal", [](const PlanetGame&) {}, 2, false,
       "Change 2 is not in the journal."},
      {"change 0", [](const PlanetGame&) {}, 0, false, "Change 0 is not in the journal."},
  };
  ExpectEachRefused(cases, [](const PlanetGame& game) { game.ChangeTemperature(1, 100); });
}

// Raw bytes go back into their game file only: a hand edit that names another file, or bytes
// past its end, is refused with nothing written.
TEST(JournalUndo, RawBytesAreTakenBackInsideTheirGameFileAlone) {
  {
    const PlanetGame game;
    const Bytes before = game.Planets();
    game.ChangeHeader({0x34, 0x12});
    EXPECT_EQ(game.Planets()[0], 0x34);
    ASSERT_EQ(game.Journal().changes[0].fields.size(), 1u);
    EXPECT_TRUE(game.Journal().changes[0].fields[0].raw);
    EXPECT_EQ(game.UndoChange().fields_written, 1u);
    EXPECT_EQ(game.Planets(), before);
  }
  const std::string line = "bytes\t1\tpdata.hst\t0\tbytes\traw bytes\t0\t2\tf401\t3412";
  const std::vector<RefusalCase> cases = {
      {"the journal named",
       [&](const PlanetGame& game) { game.EditJournal("\tpdata.hst\t0\t", "\ttarnwick.log\t0\t"); },
       std::nullopt, false,
       "Change 1 names bytes of tarnwick.log, which is no game file; nothing was undone."},
      {"a file of no game named",
       [&](const PlanetGame& game) { game.EditJournal("\tpdata.hst\t0\t", "\tnotes.txt\t0\t"); },
       std::nullopt, false,
       "Change 1 names bytes of notes.txt, which is no game file; nothing was undone."},
      {"bytes past the end",
       [&](const PlanetGame& game) { game.EditJournal("raw bytes\t0\t", "raw bytes\t426\t"); },
       std::nullopt, true,
       "Change 1 names pdata.hst byte 426, past the end of the file; nothing was undone."},
      {"made a field line",
       [&](const PlanetGame& game) { game.EditJournal("bytes\t1\t", "field\t1\t"); }, std::nullopt,
       false,
       "Change 1 names pdata.hst record 0 byte 0, width 2, as field bytes, which it is not there; "
       "nothing was undone."},
      {"the bytes changed outside, forced",
       [](const PlanetGame& game) { game.SetPlanets(WithByte(game.Planets(), 1, 0x77)); },
       std::nullopt, true, "pdata.hst byte 0 has changed since change 1; nothing was undone."},
  };
  ExpectEachRefused(cases, [&](const PlanetGame& game) {
    game.ChangeHeader({0x34, 0x12});
    ASSERT_NE(TextOf(game.JournalBytes()).find(line), std::string::npos);
  });
}

TEST(JournalUndo, WithNoChangeJournaledThereIsNothingToUndo) {
  // The optional tells a journal that does not exist from one that is empty. In the last case the
  // field line has no commit line after it, and without one it does not count as a change.
  const std::vector<std::pair<const char*, std::optional<std::string>>> journals = {
      {"no journal", std::nullopt},
      {"an empty journal", ""},
      {"a journal of its first line", "# tarnwick journal 1\n"},
      {"a journal of a torn first change",
       "# tarnwick journal 1\nfield\t1\tpdata.hst\t1\tTE\tTE =\t8\t2\t2900\t6400\t41\t100\n"},
  };
  for (const auto& [name, text] : journals) {
    SCOPED_TRACE(name);
    const PlanetGame game;
    if (text) game.SetJournal(*text);
    const Bytes planets = game.Planets();
    // The inner handler checks the message and throws again, so that EXPECT_THROW still sees the
    // exception and can check its type.
    EXPECT_THROW(
        {
          try {
            game.UndoChange();
          } catch (const UndoRefused& refused) {
            EXPECT_STREQ(refused.what(), "Nothing to undo.");
            throw;
          }
        },
        UndoRefused);
    EXPECT_EQ(game.Planets(), planets);
    // A refused undo must not create a journal where there was none.
    EXPECT_EQ(game.HasJournal(), text.has_value());
    if (text) {
      EXPECT_EQ(TextOf(game.JournalBytes()), *text);
    }
  }
}

TEST(JournalUndo, WithTheJournalOffNothingCanBeUndone) {
  const PlanetGame game;
  game.ChangeTemperature(1, 100);
  const Bytes planets = game.Planets();
  // Set only after the change, so that change 1 is in the journal and the refusal can come from
  // nothing but the setting. It is destroyed before the game, which puts the two settings back in
  // the right order.
  ScopedEnvironment off("TARNWICK_JOURNAL", "off");
  try {
    game.UndoChange();
    ADD_FAILURE() << "not refused";
  } catch (const UndoRefused& refused) {
    EXPECT_STREQ(refused.what(),
                 "The journal is off (TARNWICK_JOURNAL=off), so nothing can be undone.");
  }
  EXPECT_EQ(game.Planets(), planets);
}

// Another program, ignoring the lock, replaces the game file after the undo has opened it (here
// as the undo asks the field tables of each field, the first answered before the file opens):
// neither an undo nor the finishing of one cut short writes into it or journals anything.
TEST(JournalUndo, AGameFileReplacedOnceOpenedIsNeverWritten) {
  for (const bool finishing : {false, true}) {
    SCOPED_TRACE(finishing ? "finishing an undo cut short" : "an undo");
    const PlanetGame game;
    game.ChangeThreeFields();
    if (finishing) {
      const Bytes changed = game.Planets();
      game.UndoChange();
      game.SetPlanets(changed);
    }
    const Bytes journal = game.JournalBytes();
    const FieldCheck replacing = [&](std::string_view file, std::int32_t record,
                                     std::string_view code) {
      game.ReplacePlanets();
      return CheckPlanetField(file, record, code);
    };
    const Bytes planets = game.Planets();

    const RunTimeError error = FailureOf([&] { Undo(replacing, std::nullopt, false); });
    EXPECT_EQ(error.Report(),
              "Runtime error 116 at write pdata.hst (replaced since it was opened).");
    EXPECT_EQ(game.Planets(), planets);
    EXPECT_EQ(game.JournalBytes(), journal);
    EXPECT_EQ(game.UndoChange().undone, 1u) << "the file left alone, the undo goes through";
  }
}

// An undo killed after its lines were journaled has written some of its fields or none: the
// next undo writes the rest and appends nothing; the change counts as taken back only then.
TEST(JournalUndo, AnUndoThatDidNotReachTheFileIsFinishedByTheNextUndo) {
  for (const std::size_t reached : {0u, 1u, 2u}) {
    SCOPED_TRACE(std::to_string(reached) + " of its fields written");
    const PlanetGame game;
    const Bytes first = game.Planets();
    game.ChangeTemperature(4, 7);
    const Bytes before = game.Planets();
    game.ChangeThreeFields();
    const Bytes changed = game.Planets();
    game.UndoChange();
    const Bytes journal = game.JournalBytes();
    // Change 2 wrote the three fields and undo 3 has journaled all of its lines. The file is then
    // put back to the state after change 2, with the first fields restored as far as the undo is
    // meant to have come.
    Bytes cut_short = changed;  // the undo's fields, in the order it writes them
    const std::pair<int, const char*> fields[] = {{2, "TE"}, {2, "MC"}, {3, "FC"}};
    for (std::size_t i = 0; i < reached; ++i) {
      const std::size_t at = PlanetPosition(fields[i].first, fields[i].second);
      std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(at),
                  PlanetField(fields[i].second).width,
                  cut_short.begin() + static_cast<std::ptrdiff_t>(at));
    }
    game.SetPlanets(cut_short);

    EXPECT_THROW(game.UndoChange(1), UndoRefused) << "another change is not undone meanwhile";
    const UndoResult result = game.UndoChange();
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.number, 3u);
    EXPECT_EQ(result.undone, 2u);
    // Fields that already hold their restored bytes are not written again: with one of three
    // reached, the next undo writes two.
    EXPECT_EQ(result.fields_written, 3 - reached);
    EXPECT_EQ(game.Planets(), before);
    EXPECT_EQ(game.JournalBytes(), journal) << "nothing appended";
    EXPECT_EQ(game.UndoChange().undone, 1u) << "then on to the change before";
    EXPECT_EQ(game.Planets(), first);
  }
}

// An undo cut short whose files changed since, in its fields or elsewhere, is still cut short:
// the next undo names what changed and writes nothing; a forced one writes the undo's new bytes
// where its old ones remain and leaves every change from outside as it is.
TEST(JournalUndo, AnUndoCutShortNamesWhatChangedOutsideItUnlessForced) {
  struct OutsideCase {
    const char* what;
    std::vector<std::pair<int, const char*>> changed;  // the first byte of each, by planet, code
    std::string refusal;
  };
  const std::string since = " since change 3, an undo that has not reached the game files";
  const std::string force =
      "; nothing was undone (undo --force finishes it all the same, leaving what was "
      "changed as it is).";
  const std::string mc = "pdata.hst record 2 byte " + std::to_string(PlanetPosition(2, "MC"));
  const OutsideCase cases[] = {
      {"a field", {{2, "MC"}}, mc + " has changed" + since + force},
      {"two fields",
       {{2, "MC"}, {3, "FC"}},
       mc + " and 1 other field have changed" + since + force},
      {"elsewhere", {{4, "MC"}}, "pdata.hst was changed outside this program" + since + force},
      {"a field and elsewhere",
       {{2, "MC"}, {4, "MC"}},
       mc + " has changed" + since + ", and pdata.hst was changed outside its fields too" + force},
  };
  for (const OutsideCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PlanetGame game;
    game.ChangeTemperature(4, 7);
    Bytes expected = game.Planets();
    game.ChangeThreeFields();
    Bytes cut_short = game.Planets();  // as the undo left it, killed before its first field
    game.UndoChange();
    for (const auto& [record, code] : c.changed) {
      const std::size_t at = PlanetPosition(record, code);
      cut_short[at] ^= 0x5A;
      std::copy_n(cut_short.begin() + static_cast<std::ptrdiff_t>(at), PlanetField(code).width,
                  expected.begin() + static_cast<std::ptrdiff_t>(at));
    }
    game.SetPlanets(cut_short);
    const Bytes journal = game.JournalBytes();

    for (const std::optional<std::uint32_t> change : {std::optional<std::uint32_t>{}, {2u}}) {
      try {
        game.UndoChange(change);
        ADD_FAILURE() << "not refused";
      } catch (const UndoRefused& refused) {
        EXPECT_EQ(refused.what(), c.refusal);
      }
      EXPECT_EQ(game.Planets(), cut_short);
    }
    EXPECT_THROW(game.ChangeTemperature(5, 9), RunTimeError) << "nothing may follow it";

    const UndoResult result = game.UndoChange(2, true);
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.number, 3u);
    EXPECT_EQ(game.Planets(), expected);
    EXPECT_EQ(game.JournalBytes(), journal) << "nothing appended";
  }
}

// A journal made to end with an undo that seems cut short, naming bytes that are no field,
// with a CRC-32 to match: the undo is refused by the field tables and writes nothing.
TEST(JournalUndo, AForgedUndoCutShortNeverWritesOutsideAField) {
  const PlanetGame game;
  game.ChangeTemperature(1, 100);
  const Bytes planets = game.Planets();
  // Thirty bytes past the start of TE is inside the file, but not where the tables put that field.
  // Only the check against the tables can tell this line from a real one.
  const std::uint32_t outside = PlanetPosition(1, "TE") + 30;
  // This is the file as the forged undo would leave it, and the commit line carries its size and
  // CRC-32. The file on disk still holds the old bytes of the field line, so the journal looks
  // like an undo that wrote none of its fields, which the next undo would finish.
  Bytes forged = planets;
  forged[outside] ^= 0xFF;
  forged[outside + 1] ^= 0xFF;
  // snprintf cuts a line off at 159 characters, and the newline that ends it would go first, so
  // longer text here needs a larger buffer.
  char field[160];
  std::snprintf(field, sizeof field,
                "field\t2\tpdata.hst\t1\tTE\tTE =\t%u\t2\t%02x%02x\t%02x%02x\t0\t1\n", outside,
                planets[outside], planets[outside + 1], forged[outside], forged[outside + 1]);
  char commit[160];
  std::snprintf(
      commit, sizeof commit,
      "commit\t2\t2026-12-23T21:15:03+01:00\thost\t1\tpdata.hst\t%zu\t%08lx\tundo-of\t1\n",
      forged.size(), crc32(0L, forged.data(), static_cast<uInt>(forged.size())));
  game.SetJournal(TextOf(game.JournalBytes()) + field + commit);
  const Bytes journal = game.JournalBytes();
  try {
    game.UndoChange();
    ADD_FAILURE() << "not refused";
  } catch (const UndoRefused& refused) {
    EXPECT_EQ(refused.what(), "Change 2 names pdata.hst record 1 byte " + std::to_string(outside) +
                                  ", width 2, as field TE, which it is not there; nothing was "
                                  "undone.");
  }
  EXPECT_EQ(game.Planets(), planets);
  EXPECT_EQ(game.JournalBytes(), journal);
}

}  // namespace
}  // namespace tarnwick
