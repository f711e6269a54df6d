// The record descriptions that both draw the screens and say what their codes write: what
// must hold for every row, whatever the record.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "records/planet_record.h"
#include "records/race_list_record.h"
#include "records/record_kinds.h"
#include "records/record_limits.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {
namespace {

class RecordLayouts : public ::testing::TestWithParam<const RecordLayout*> {};

std::string RowName(const RecordField& field) {
  return std::string(field.field.code) + (field.slot != 0 ? std::to_string(field.slot) : "") +
         " at " + std::to_string(field.column) + ", " + std::to_string(field.row);
}

TEST_P(RecordLayouts, EveryRowShowsBytesOfItsOwnFieldInsideWhatIsRead) {
  const RecordLayout& layout = *GetParam();
  EXPECT_LE(layout.bytes_read, layout.record_size);
  EXPECT_LE(layout.record_size, kLargestRecord) << "the drawing holds no more";
  for (const RecordField& field : layout.fields) {
    const int offset = field.field.offset;
    EXPECT_GE(offset, 0) << RowName(field);
    EXPECT_LE(BytesShown(field), field.field.width) << RowName(field);
    EXPECT_LE(offset + BytesShown(field), layout.bytes_read) << RowName(field);
    EXPECT_LE(offset + field.field.width, layout.record_size) << RowName(field);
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
    const int offset = field.field.offset;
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
    if (field.field.code.empty()) continue;
    for (int byte = field.field.offset; byte < field.field.offset + field.field.width; ++byte) {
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
    if (field.field.code.empty()) continue;
    EXPECT_TRUE(codes.insert(RowCode(layout, field)).second) << RowName(field) << " twice";
    EXPECT_GE(field.field.width, 1) << RowName(field);
    EXPECT_GE(field.field.digits, 1) << RowName(field);
    const bool text = field.field.kind == EntryKind::kAnyText;
    EXPECT_TRUE(text || field.field.kind == EntryKind::kDigits ||
                field.field.kind == EntryKind::kFromZero || field.field.kind == EntryKind::kRace)
        << RowName(field);
    if (text) {
      EXPECT_EQ(field.field.digits, field.field.width) << RowName(field);
    }
  }
}

// The command line and the journal name a row by its code; the description's chooser must
// find that row again, and no other.
TEST_P(RecordLayouts, EveryRowIsChosenByTheCodeItIsNamedBy) {
  const RecordLayout& layout = *GetParam();
  for (const RecordField& field : layout.fields) {
    if (field.field.code.empty()) continue;
    EXPECT_EQ(layout.choose_field(layout, RowCode(layout, field)), &field) << RowName(field);
  }
  EXPECT_EQ(layout.choose_field(layout, ""), nullptr);
  EXPECT_EQ(layout.choose_field(layout, "ZZ"), nullptr);
}

TEST_P(RecordLayouts, IsFoundByItsKindAndItsFile) {
  const RecordLayout& layout = *GetParam();
  EXPECT_EQ(FindRecordKind(layout.kind), &layout);
  std::string upper(layout.file_name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(FindRecordFile(upper), &layout);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordLayouts,
                         ::testing::Values(&kPlanetLayout, &kShipLayout, &kStarbaseLayout,
                                           &kRaceListLayout),
                         [](const auto& info) { return std::string(info.param->kind); });

// Race r's slot s lies at (r - 1) x 40 + 2 x (s - 1) of truehull.dat, which has no prefix; the
// host files' records lie behind their 2-byte prefix.
TEST(RecordPositions, PlaceRecordsBehindTheirFilesPrefix) {
  EXPECT_EQ(RecordPosition(kRaceListLayout, 1) + kRaceListLayout.fields[0].field.offset, 0u);
  EXPECT_EQ(RecordPosition(kRaceListLayout, 11) + kRaceListLayout.fields[19].field.offset, 438u);
  EXPECT_EQ(RecordPosition(kPlanetLayout, 1), 2u);
  EXPECT_EQ(RecordPosition(kStarbaseLayout, 500), 2u + 499u * 156u);
  EXPECT_EQ(kRaceListLayout.record_count, kRaceCount);
  EXPECT_EQ(kShipLayout.record_count, kRecordCount);
}

// The slot a race list's code names is its number as written without a leading zero.
TEST(RecordCodes, ARaceListSlotIsItsNumberAlone) {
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
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "H05"), hull5);
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "HT5"), hull5);
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "HT")->slot, 0) << "hull tech";
  EXPECT_EQ(kStarbaseLayout.choose_field(kStarbaseLayout, "H21"), nullptr);
}

// The legend on row 22 lists what can be typed; XL and YL are listed but change nothing.
TEST(RecordLayoutLegends, ListEveryTwoLetterCodeOfThePlanetAndTheShip) {
  for (const RecordLayout* layout : {&kPlanetLayout, &kShipLayout}) {
    std::set<std::string> listed;
    std::set<std::string> coded;
    for (const RecordField& field : layout->fields) {
      if (!field.field.code.empty()) coded.insert(std::string(field.field.code));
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
