// The record descriptions that both draw the editors' screens and say what their codes
// write: what must hold for every row, whatever the record.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "editors/record_bytes.h"
#include "records/planet_record.h"
#include "records/ship_record.h"
#include "records/starbase_record.h"

namespace tarnwick {
namespace {

struct LayoutCase {
  const char* name;
  const RecordLayout* layout;
};

class RecordLayouts : public ::testing::TestWithParam<LayoutCase> {};

std::string RowName(const RecordField& field) {
  return std::string(field.field.code) + (field.slot != 0 ? std::to_string(field.slot) : "") +
         " at " + std::to_string(field.column) + ", " + std::to_string(field.row);
}

TEST_P(RecordLayouts, EveryRowShowsBytesOfItsOwnFieldInsideWhatIsRead) {
  const RecordLayout& layout = *GetParam().layout;
  EXPECT_LE(layout.bytes_read, layout.record_size);
  EXPECT_LE(layout.record_size, kLargestRecord) << "the drawing holds no more";
  for (const RecordField& field : layout.fields) {
    const int offset = field.field.offset;
    EXPECT_LE(BytesShown(field), field.field.width) << RowName(field);
    EXPECT_LE(offset + BytesShown(field), layout.bytes_read) << RowName(field);
    EXPECT_LE(offset + field.field.width, layout.record_size) << RowName(field);
    EXPECT_GE(field.column, 1) << RowName(field);
    EXPECT_LE(field.column, 80) << RowName(field);
    EXPECT_GE(field.row, 7) << RowName(field);
    EXPECT_LE(field.row, 22) << RowName(field);
  }
}

TEST_P(RecordLayouts, EveryCodeNamesOneFieldAndIsAskedForAsItsWidthHolds) {
  std::set<std::string> codes;
  for (const RecordField& field : GetParam().layout->fields) {
    if (field.field.code.empty()) continue;
    EXPECT_TRUE(codes.insert(RowName(field)).second) << RowName(field) << " twice";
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

INSTANTIATE_TEST_SUITE_P(Editors, RecordLayouts,
                         ::testing::Values(LayoutCase{"planet", &kPlanetLayout},
                                           LayoutCase{"ship", &kShipLayout},
                                           LayoutCase{"starbase", &kStarbaseLayout}),
                         [](const auto& info) { return std::string(info.param.name); });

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
