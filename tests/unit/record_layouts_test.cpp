// The record descriptions that both draw the screens and say what their codes write: what
// must hold for every row, whatever the record.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "records/field_keys.h"
#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "records/record_limits.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {
namespace {

// The parameter is a pointer to the layout itself, so the tests can check by address that a lookup
// returns that very layout.
class RecordLayouts : public ::testing::TestWithParam<const RecordLayout*> {};

std::string RowName(const RecordField& field) {
  return std::string(field.spec.code) + (field.slot != 0 ? std::to_string(field.slot) : "") +
         " at " + std::to_string(field.column) + ", " + std::to_string(field.row);
}

TEST_P(RecordLayouts, EveryRowShowsBytesOfItsOwnFieldInsideWhatIsRead) {
  const RecordLayout& layout = *GetParam();
  EXPECT_LE(layout.bytes_read, layout.record_size);
  EXPECT_LE(layout.record_size, kLargestRecord) << "the drawing holds no more";
  for (const RecordField& field : layout.fields) {
    const int offset = field.spec.offset;
    EXPECT_GE(offset, 0) << RowName(field);
    EXPECT_LE(BytesShown(field), field.spec.width) << RowName(field);
    EXPECT_LE(offset + BytesShown(field), layout.bytes_read) << RowName(field);
    EXPECT_LE(offset + field.spec.width, layout.record_size) << RowName(field);
    EXPECT_GE(field.column, 1) << RowName(field);
    EXPECT_LE(field.column, 80) << RowName(field);
    EXPECT_GE(field.row, 7) << RowName(field);
    EXPECT_LE(field.row, 22) << RowName(field);
  }
}

// A row drawn before the bytes that precede it would read ahead of the rows between: only a
// row whose bytes are all in already may look back.
TEST_P(RecordLayouts, ReadTheBytesInTheOrderTheRowsAreDrawn) {
  int last_offset = 0;
  int read_through = 0;
  for (const RecordField& field : GetParam()->fields) {
    if (BytesShown(field) == 0) continue;
    const int offset = field.spec.offset;
    const int end = offset + BytesShown(field);
    if (offset < last_offset) {
      EXPECT_LE(end, read_through) << RowName(field) << " reads back past what is drawn";
    }
    last_offset = std::max(last_offset, offset);
    read_through = std::max(read_through, end);
  }
}

TEST_P(RecordLayouts, NoTwoCodedRowsShareAByte) {
  const RecordLayout& layout = *GetParam();
  std::vector<const RecordField*> owner(static_cast<std::size_t>(layout.record_size), nullptr);
  for (const RecordField& field : layout.fields) {
    if (field.spec.code.empty()) continue;
    for (int byte = field.spec.offset; byte < field.spec.offset + field.spec.width; ++byte) {
      const RecordField*& held = owner[static_cast<std::size_t>(byte)];
      EXPECT_EQ(held, nullptr) << RowName(field) << " and " << RowName(*held) << " share byte "
                               << byte;
      held = &field;
    }
  }
}

TEST_P(RecordLayouts, EveryCodeNamesOneFieldAndIsAskedForAsItsWidthHolds) {
  const RecordLayout& layout = *GetParam();
  std::set<std::string> codes;
  for (const RecordField& field : layout.fields) {
    if (field.spec.code.empty()) continue;
    EXPECT_TRUE(codes.insert(RowCode(layout, field)).second) << RowName(field) << " twice";
    EXPECT_GE(field.spec.width, 1) << RowName(field);
    EXPECT_GE(field.spec.digits, 1) << RowName(field);
    const bool text = field.spec.kind == EntryKind::kAnyText;
    EXPECT_TRUE(text || field.spec.kind == EntryKind::kDigits ||
                field.spec.kind == EntryKind::kFromZero || field.spec.kind == EntryKind::kRace)
        << RowName(field);
    if (text) {
      EXPECT_EQ(field.spec.digits, field.spec.width) << RowName(field);
    }
  }
}

// The command line and the journal name a row by its code; the description's chooser must
// find that row again, and no other.
TEST_P(RecordLayouts, EveryRowIsChosenByTheCodeItIsNamedBy) {
  const RecordLayout& layout = *GetParam();
  for (const RecordField& field : layout.fields) {
    if (field.spec.code.empty()) continue;
    EXPECT_EQ(layout.choose_field(layout, RowCode(layout, field)), &field) << RowName(field);
  }
  EXPECT_EQ(layout.choose_field(layout, ""), nullptr);
  EXPECT_EQ(layout.choose_field(layout, "ZZ"), nullptr);
}

TEST_P(RecordLayouts, IsFoundByItsKindAndItsFile) {
  const RecordLayout& layout = *GetParam();
  EXPECT_EQ(FindRecordKind(layout.kind), &layout);
  std::string upper(layout.file_name);
  // The cast to unsigned char comes first because std::toupper is undefined for a negative char
  // value. The lookup must find the layout from its file name in capitals.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(FindRecordFile(upper), &layout);
}

// The last argument names each instance after its layout's kind. gtest needs these names to be
// distinct and made of letters, digits and underscores, which binds the kind of a layout added
// here.
INSTANTIATE_TEST_SUITE_P(Records, RecordLayouts,
                         ::testing::Values(&kPlanetLayout, &kShipLayout, &kStarbaseLayout,
                                           &kRaceListLayout),
                         [](const auto& info) { return std::string(info.param->kind); });

// Instantiated for the planet, ship and starbase layouts but not for the race list. These tests go
// through CommandRows and the keys as well as the screen's codes.
class HostRecordLayouts : public ::testing::TestWithParam<const RecordLayout*> {};

// A row owns its bytes when something writes them (a code or a key) or it names them as
// never written; a row that shows another's bytes again (the hull's name) owns none.
bool OwnsItsBytes(const RecordField& row) {
  return !row.spec.code.empty() || ChangedByKey(row) || row.spec.kind == EntryKind::kUntouched;
}

TEST_P(HostRecordLayouts, EveryByteBelongsToExactlyOneRow) {
  const RecordLayout& layout = *GetParam();
  std::vector<std::string> owner(static_cast<std::size_t>(layout.record_size));
  for (const RecordField* row : CommandRows(layout)) {
    if (!OwnsItsBytes(*row)) continue;
    for (int byte = row->spec.offset; byte < row->spec.offset + WholeWidth(*row); ++byte) {
      ASSERT_LT(byte, layout.record_size) << FieldKey(layout, *row);
      std::string& held = owner[static_cast<std::size_t>(byte)];
      EXPECT_EQ(held, "") << FieldKey(layout, *row) << " and " << held << " share byte " << byte;
      held = FieldKey(layout, *row);
    }
  }
  for (std::size_t byte = 0; byte < owner.size(); ++byte) {
    EXPECT_NE(owner[byte], "") << "byte " << byte << " belongs to no row";
  }
}

// The bytes left alone are the record's own number and those named untouched_OFFSET; the
// high bytes the screens leave of the temperature and the engine are their words' on the
// command line.
TEST_P(HostRecordLayouts, UntouchedBytesAreNamedAsSuchAndTakeNothing) {
  const RecordLayout& layout = *GetParam();
  std::set<std::string> untouched;
  for (const RecordField* row : CommandRows(layout)) {
    if (row->spec.kind != EntryKind::kUntouched) continue;
    const std::string key = FieldKey(layout, *row);
    untouched.insert(key);
    EXPECT_EQ(ChooseCommandField(layout, key), nullptr) << key;
    EXPECT_TRUE(key == "untouched_" + std::to_string(row->spec.offset) || key == layout.kind ||
                key == "ship_num")
        << key;
  }
  const std::map<std::string_view, std::set<std::string>> expected = {
      {"planet", {"planet"}}, {"ship", {"ship_num"}}, {"starbase", {"starbase", "untouched_154"}}};
  EXPECT_EQ(untouched, expected.at(layout.kind));
}

// Keys are lower-case snake case, one a field, found by the command line's chooser alone.
TEST_P(HostRecordLayouts, EveryKeyIsSnakeCaseAndChosenByTheCommandLineAlone) {
  const RecordLayout& layout = *GetParam();
  std::set<std::string> keys;
  for (const RecordField* row : CommandRows(layout)) {
    if (!row->spec.code.empty()) {
      EXPECT_EQ(ChooseCommandField(layout, RowCode(layout, *row)), row) << RowCode(layout, *row);
      continue;
    }
    if (!ChangedByKey(*row)) continue;
    const std::string key = FieldKey(layout, *row);
    EXPECT_TRUE(keys.insert(key).second) << key << " twice";
    EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"), std::string::npos)
        << key;
    EXPECT_EQ(ChooseCommandField(layout, key), row) << key;
    EXPECT_EQ(FindKeyField(layout, key), row) << key;
    EXPECT_EQ(layout.choose_field(layout, key), nullptr) << key << " is the screen's too";
    std::string upper = key;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindKeyField(layout, upper), nullptr) << "keys are matched exactly";
    if (row->spec.kind == EntryKind::kInRange) {
      EXPECT_LE(row->spec.lowest, row->spec.highest) << key;
      EXPECT_LE(row->spec.width, 2) << key;
      EXPECT_GE(row->spec.lowest, -32'768) << key;
      EXPECT_LE(row->spec.highest, 32'767) << key;
    }
  }
  // The rows no screen draws come after the screen's, and draw nothing.
  for (const RecordField& row : layout.key_fields) {
    EXPECT_EQ(row.column, 0) << FieldKey(layout, row);
    EXPECT_TRUE(row.spec.code.empty()) << FieldKey(layout, row);
  }
}

// The chooser's answers are kept, the names asked of it within a bound (a journal, an input's
// header or the fuzzer names any): past many names that choose nothing, and asked between
// them, each code and key still chooses its row.
TEST_P(HostRecordLayouts, EachRowIsChosenStillAfterManyNamesOfNone) {
  const RecordLayout& layout = *GetParam();
  const auto chosen_right = [&layout] {
    for (const RecordField* row : CommandRows(layout)) {
      const std::string name =
          row->spec.code.empty() ? FieldKey(layout, *row) : RowCode(layout, *row);
      if (!row->spec.code.empty() || ChangedByKey(*row)) {
        EXPECT_EQ(ChooseCommandField(layout, name), row) << name;
      }
    }
  };
  for (int name = 0; name < 20'000; ++name) {
    ASSERT_EQ(ChooseCommandField(layout, "none_" + std::to_string(name)), nullptr) << name;
    if (name % 4'999 == 0) chosen_right();
  }
  chosen_right();
}

// The keys the command line documents, each at its offset and with its width and range.
TEST(HostRecordKeys, LieWhereTheGameKeepsThem) {
  struct Key {
    const RecordLayout* layout;
    std::string key;
    int offset;
    int width;
    EntryKind kind;
    std::int32_t lowest;
    std::int32_t highest;
  };
  constexpr EntryKind kRange = EntryKind::kInRange;
  const Key keys[] = {
      {&kShipLayout, "warp", 7, 2, kRange, 0, 9},
      {&kShipLayout, "waypoint_dx", 9, 2, kRange, -32768, 32767},
      {&kShipLayout, "waypoint_dy", 11, 2, kRange, -32768, 32767},
      {&kShipLayout, "x", 13, 2, kRange, -32768, 32767},
      {&kShipLayout, "y", 15, 2, kRange, -32768, 32767},
      {&kShipLayout, "mission", 33, 2, kRange, 0, 10000},
      {&kShipLayout, "prim_enemy", 35, 2, kRange, 0, 11},
      {&kShipLayout, "tow", 37, 2, kRange, 0, 999},
      {&kShipLayout, "damage", 39, 2, kRange, 0, 150},
      {&kShipLayout, "name", 45, 20, EntryKind::kGlyphs, 0, 0},
      {&kShipLayout, "unload_neutronium", 75, 2, kRange, 0, 32767},
      {&kShipLayout, "unload_tritanium", 77, 2, kRange, 0, 32767},
      {&kShipLayout, "unload_duranium", 79, 2, kRange, 0, 32767},
      {&kShipLayout, "unload_molybdenum", 81, 2, kRange, 0, 32767},
      {&kShipLayout, "unload_colonists", 83, 2, kRange, 0, 32767},
      {&kShipLayout, "unload_supplies", 85, 2, kRange, 0, 32767},
      {&kShipLayout, "unload_target", 87, 2, kRange, 0, 999},
      {&kShipLayout, "transfer_neutronium", 89, 2, kRange, 0, 32767},
      {&kShipLayout, "transfer_tritanium", 91, 2, kRange, 0, 32767},
      {&kShipLayout, "transfer_duranium", 93, 2, kRange, 0, 32767},
      {&kShipLayout, "transfer_molybdenum", 95, 2, kRange, 0, 32767},
      {&kShipLayout, "transfer_colonists", 97, 2, kRange, 0, 32767},
      {&kShipLayout, "transfer_supplies", 99, 2, kRange, 0, 32767},
      {&kShipLayout, "transfer_target", 101, 2, kRange, 0, 999},
      {&kShipLayout, "intercept", 103, 2, kRange, 0, 999},
      {&kPlanetLayout, "build_base", 83, 2, kRange, 0, 1},
      {&kStarbaseLayout, "shipyard_ship", 136, 2, kRange, 0, 999},
      {&kStarbaseLayout, "shipyard_action", 138, 2, kRange, 0, 2},
      {&kStarbaseLayout, "pri_orders", 140, 2, kRange, 0, 6},
      {&kStarbaseLayout, "build_hull", 142, 2, kRange, 0, 20},
      {&kStarbaseLayout, "build_engine", 144, 2, kRange, 0, 9},
      {&kStarbaseLayout, "build_beam", 146, 2, kRange, 0, 10},
      {&kStarbaseLayout, "build_beams", 148, 2, kRange, 0, 20},
      {&kStarbaseLayout, "build_launcher", 150, 2, kRange, 0, 10},
      {&kStarbaseLayout, "build_launchers", 152, 2, kRange, 0, 20},
  };
  std::map<const RecordLayout*, std::size_t> counted;
  for (const Key& key : keys) {
    SCOPED_TRACE(key.key);
    const RecordField* row = FindKeyField(*key.layout, key.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->spec.offset, key.offset);
    EXPECT_EQ(row->spec.width, key.width);
    EXPECT_EQ(row->spec.kind, key.kind);
    if (key.kind == kRange) {
      EXPECT_EQ(row->spec.lowest, key.lowest);
      EXPECT_EQ(row->spec.highest, key.highest);
    }
    ++counted[key.layout];
  }
  // No key beyond these.
  for (const auto& [layout, count] : counted) {
    std::size_t keyed = 0;
    for (const RecordField* row : CommandRows(*layout)) keyed += ChangedByKey(*row) ? 1 : 0;
    EXPECT_EQ(keyed, count) << layout->kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Records, HostRecordLayouts,
                         ::testing::Values(&kPlanetLayout, &kShipLayout, &kStarbaseLayout),
                         [](const auto& info) { return std::string(info.param->kind); });

// Race r's slot s lies at (r - 1) x 40 + 2 x (s - 1) of truehull.dat, which has no prefix; the
// host files' records lie behind their 2-byte prefix.
TEST(RecordPositions, PlaceRecordsBehindTheirFilesPrefix) {
  EXPECT_EQ(RecordPosition(kRaceListLayout, 1) + kRaceListLayout.fields[0].spec.offset, 0u);
  EXPECT_EQ(RecordPosition(kRaceListLayout, 11) + kRaceListLayout.fields[19].spec.offset, 438u);
  EXPECT_EQ(RecordPosition(kPlanetLayout, 1), 2u);
  EXPECT_EQ(RecordPosition(kStarbaseLayout, 500), 2u + 499u * 156u);
  EXPECT_EQ(kRaceListLayout.record_count, kRaceCount);
  // A ship.hst holds 500 ships, or 999 in a bigger game; the screens keep to 500.
  EXPECT_EQ(kShipLayout.fewer_records, kRecordCount);
  EXPECT_EQ(kShipLayout.record_count, kMostShips);
}

// The slot a race list's code names is its number as written without a leading zero.
TEST(RecordCodes, ARaceListSlotIsItsNumberAlone) {
  // A race has 40 / 2 = 20 slots, so 21 is one too many. "5 " shows that a trailing blank is not
  // trimmed.
  for (const char* refused : {"0", "05", "21", "ST", "-1", "5 "}) {
    EXPECT_EQ(kRaceListLayout.choose_field(kRaceListLayout, refused), nullptr) << refused;
  }
}

// The starbase screen reads its storage codes loosely: "H05", "H5" and "HT5" all name hull
// slot 5; a whole code comes first.
TEST(RecordCodes, AStarbaseStorageCodeNamesItsSlot) {
  const RecordField* hull5 = kStarbaseLayout.choose_field(kStarbaseLayout, "H5");
  ASSERT_NE(hull5, nullptr);
  EXPECT_EQ(hull5->slot, 5);
  // The same row is expected by address. A leading zero is accepted here, though the race list
  // refuses "05".
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "H05"), hull5);
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "HT5"), hull5);
  // "HT" is a whole code with a row of its own, marked by slot 0, even though "HT5" is read as a
  // storage slot.
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "HT")->slot, 0) << "hull tech";
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "H21"), nullptr);
}

// The legend on row 22 lists what can be typed; XL and YL are listed but change nothing.
TEST(RecordLayoutLegends, ListEveryTwoLetterCodeOfThePlanetAndTheShip) {
  for (const RecordLayout* layout : {&kPlanetLayout, &kShipLayout}) {
    std::set<std::string> listed;
    std::set<std::string> coded;
    for (const RecordField& field : layout->fields) {
      if (!field.spec.code.empty()) coded.insert(std::string(field.spec.code));
      if (field.row != 22) continue;
      std::stringstream legend{std::string(field.pieces[0].text)};
      for (std::string code; std::getline(legend, code, ',');) listed.insert(code);
    }
    if (layout == &kShipLayout) coded.insert({"XL", "YL"});
    EXPECT_EQ(listed, coded);
  }
}

}  // namespace
}  // namespace tarnwick
