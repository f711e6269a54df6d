// Component names looked up in the specification files, one file opened and closed per
// look-up, as the ship screen shows them.
#include "editors/ship_component.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "files/game_files.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "host_records.h"
#include "program_state.h"
#include "screen_text.h"
#include "spec_records.h"
#include "text/dos_colours.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::ColoursAt;
using testing::DumpScreen;
using testing::GameDir;
using testing::Padded;
using testing::SpecRecords;
using testing::TextAt;

// Looks up component names through ShowShipComponent and reads the result back from the console's
// cells. Show builds a record holding just the component number, clears the screen, sets a cursor
// place and a colour, and makes the call. Each test prepares the specification file beforehand, or
// leaves it out on purpose, because the look-up opens it itself. The table covers numbers inside
// the file, number 0 and records past its end; the later tests cover a missing file, a read-only
// one and an open host file. The global console, SpecFile and HostFile carry the state between
// Show and the checks.
constexpr int kColumn = 5;
constexpr int kRow = 3;
constexpr int kCallerColour = dos_colour::kMagenta;  // no look-up sets it

// name k of a file of count records: "<kind> <k>", padded to width.
std::vector<std::string> Names(const std::string& kind, int count, std::size_t width) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) names.push_back(Padded(kind + " " + std::to_string(k), width));
  return names;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

class ComponentNamesTest : public testing::ProgramStateTest {
 protected:
  // Looks up component number as the ship screen does, the number already read.
  static void Show(const SpecKind& component, std::uint8_t number) {
    // The record already counts one byte as read, so the look-up at offset 0 finds its number in
    // memory. Tests that leave HostFile unbound can therefore still call Show.
    RecordBytes record{HostFile};
    record.bytes[0] = number;
    record.read = 1;
    console.screen = TextScreen();
    MoveCursor(kColumn, kRow);
    SetTextColour(kCallerColour);
    ShowShipComponent(component, record, 0);
  }

  GameDir dir_;
};

struct LookUpCase {
  const char* what;
  const SpecKind* component;
  std::string file_name;  // as the file is spelled on disk
  Bytes file;
  std::uint8_t number;
  std::string text;
  // Kept apart from colour_left because they can differ: engine 0 prints None in 4 but leaves 15
  // in force.
  int colour;       // of the text
  int colour_left;  // in force afterwards
};

void PrintTo(const LookUpCase& c, std::ostream* out) {
  *out << c.what;
}

class ComponentLookUps : public ComponentNamesTest,
                         public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(ComponentLookUps, PrintEveryByteOfTheNameInTheCallersColours) {
  const LookUpCase& c = GetParam();
  dir_.Write(c.file_name, c.file);
  Show(*c.component, c.number);
  const int length = static_cast<int>(c.text.size());
  // One column more than the name is compared, so a 21st character printed after a 20-character
  // name would fail.
  EXPECT_EQ(TextAt(console.screen, kColumn, kRow, length + 1), c.text + " ")
      << c.what << "\n"
      << DumpScreen(console.screen);
  // ColoursAt gives one hexadecimal digit per cell, so colour 15 on a 20-character name expects
  // twenty F's.
  EXPECT_EQ(ColoursAt(console.screen, kColumn, kRow, length),
            std::string(c.text.size(), "0123456789ABCDEF"[c.colour]))
      << c.what;
  // On a cleared screen, printed blanks look like untouched cells, so the cursor is what proves
  // the padding was printed. "Beam 2" padded to 20 must end at 5 + 20 = 25; trimmed, it would end
  // at 11.
  EXPECT_EQ(console.screen.CursorColumn(), kColumn + length) << c.what << ": blanks kept";
  EXPECT_EQ(console.screen.TextColour(), c.colour_left) << c.what;
  EXPECT_FALSE(SpecFile.IsOpen()) << c.what;
}

const std::vector<std::string> kEngines = Names("Engine", 3, 20);
const std::vector<std::string> kBeams = Names("Beam", 3, 20);
const std::vector<std::string> kTorpedoes = Names("Torpedo", 3, 20);
// 255 is the highest number one byte can hold, and its record starts at 254 * 60 = 15240.
const std::vector<std::string> kHulls = Names("Hull", 255, 30);

// Cut to 239 bytes, the hull file lacks the last byte of record 4, which spans bytes 180 to 239,
// and the whole record then counts as unknown. The explicit length 10 in the Ion case keeps the
// zero byte, where a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Names, ComponentLookUps,
    ::testing::Values(
        LookUpCase{"engine 1 from byte 0", &kEngineSpec, "ENGSPEC.DAT", SpecRecords(66, kEngines),
                   1, Padded("Engine 1", 20), 15, 15},
        LookUpCase{"engine 2 from byte 66", &kEngineSpec, "engspec.dat", SpecRecords(66, kEngines),
                   2, Padded("Engine 2", 20), 15, 15},
        LookUpCase{"hull 2 from byte 60", &kHullSpec, "hullspec.dat", SpecRecords(60, kHulls), 2,
                   Padded("Hull 2", 30), 15, 15},
        LookUpCase{"hull 255 from byte 15240", &kHullSpec, "HullSpec.dat", SpecRecords(60, kHulls),
                   255, Padded("Hull 255", 30), 15, 15},
        LookUpCase{"beam 2 from byte 36", &kBeamSpec, "beamspec.dat", SpecRecords(36, kBeams), 2,
                   Padded("Beam 2", 20), 2, 2},
        LookUpCase{"torpedo 2 from byte 38", &kTorpedoSpec, "torpspec.dat",
                   SpecRecords(38, kTorpedoes), 2, Padded("Torpedo 2", 20), 9, 9},
        LookUpCase{"a zero byte shows as its glyph and the name goes on", &kBeamSpec,
                   "beamspec.dat", SpecRecords(36, {Padded(std::string("Ion\0Needle", 10), 20)}), 1,
                   Padded(std::string("Ion\0Needle", 10), 20), 2, 2},
        LookUpCase{"engine 0: None in red, from a file with nothing to read", &kEngineSpec,
                   "engspec.dat", Bytes(), 0, "None", 4, 15},
        LookUpCase{"hull 0", &kHullSpec, "hullspec.dat", Bytes(), 0, "None", 4, 15},
        LookUpCase{"beam 0", &kBeamSpec, "beamspec.dat", Bytes(), 0, "None", 2, 2},
        LookUpCase{"torpedo 0", &kTorpedoSpec, "torpspec.dat", Bytes(), 0, "None", 9, 9},
        LookUpCase{"a record past the end of the file", &kEngineSpec, "engspec.dat",
                   SpecRecords(66, kEngines), 4, Padded("(unknown)", 20), 15, 15},
        LookUpCase{"a record partly inside the file", &kHullSpec, "hullspec.dat",
                   Cut(SpecRecords(60, kHulls), 239), 4, Padded("(unknown)", 30), 15, 15},
        LookUpCase{"the marker in a beam's colour", &kBeamSpec, "beamspec.dat", Bytes(), 10,
                   Padded("(unknown)", 20), 2, 2}));

// Number 0 needs no record, yet the file is opened before None is printed, so both numbers must
// stop with the same error.
TEST_F(ComponentNamesTest, AMissingFileStopsTheProgramEvenForNumberZero) {
  for (std::uint8_t number : {0, 1}) {
    try {
      Show(kEngineSpec, number);
      ADD_FAILURE() << "engine " << int(number) << " was shown";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.Number(), ENOENT);
      EXPECT_NE(std::string(error.what()).find("open ENGSPEC.DAT"), std::string::npos)
          << error.what();
    }
  }
}

TEST_F(ComponentNamesTest, AReadOnlyFileIsReadAsUsual) {
  dir_.Write("engspec.dat", SpecRecords(66, kEngines));
  // Without write permission, an open that asked for reading and writing would fail here for an
  // ordinary user.
  fs::permissions("engspec.dat", fs::perms::owner_read | fs::perms::group_read);
  Show(kEngineSpec, 3);
  EXPECT_EQ(TextAt(console.screen, kColumn, kRow, 20), Padded("Engine 3", 20));
}

TEST_F(ComponentNamesTest, HostFileKeepsItsPlace) {
  dir_.Write("ship.hst", testing::PatternedBytes(300));
  dir_.Write("hullspec.dat", SpecRecords(60, kHulls));
  HostFile.Bind("ship.hst");
  ASSERT_TRUE(HostFile.Open());
  HostFile.Seek(20);
  // This read moves the place from 20 to 21. The pattern rises by 7 a byte, wrapping at 256, so a
  // look-up that moved HostFile would show up as a different next byte.
  const std::uint8_t first = HostFile.ReadByte();
  Show(kHullSpec, 200);
  EXPECT_EQ(HostFile.ReadByte(), static_cast<std::uint8_t>(first + 7)) << "the byte after it";
}

}  // namespace
}  // namespace tarnwick
