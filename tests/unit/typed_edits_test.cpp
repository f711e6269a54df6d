// Values typed for many records are each checked before any edit is planned: one refused in
// the 300th record stops the change with nothing written or journaled.
#include "change/typed_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_dir.h"
#include "host_records.h"
#include "journal_fixture.h"
#include "records/field_keys.h"
#include "records/planet_record.h"

namespace tarnwick {
namespace {

using testing::Bytes;

constexpr int kPlanet = 85;
constexpr std::size_t kMines = 7;

class TypedEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("pdata.hst", testing::HostFileBytes(500, kPlanet));
    planets_.Bind("pdata.hst");
    ASSERT_TRUE(planets_.Open());
  }
  // Mines for every planet, record n getting the value given for it.
  std::vector<TypedValue> Mines(const std::function<std::string(int record)>& value) const {
    std::vector<TypedValue> values;
    const RecordField* mines = FindField(kPlanetLayout, "MI");
    for (int record = 1; record <= 500; ++record) {
      values.push_back({record, mines, "MI", "MInes", value(record)});
    }
    return values;
  }

  testing::ScopedEnvironment journal_on_{"TARNWICK_JOURNAL", nullptr};
  testing::GameDir dir_;
  ByteFile planets_;
  SpecTables specs_;
};

TEST_F(TypedEditsTest, ARefusedValueInTheThreeHundredthRecordStopsTheWholeChange) {
  const std::vector<TypedValue> values =
      Mines([](int record) { return record == 300 ? "40000" : std::to_string(record); });
  try {
    MakeChange(TypedEdits(planets_, kPlanetLayout, values, specs_));
    FAIL() << "the value of planet 300 was taken";
  } catch (const ValueRefused& refused) {
    EXPECT_EQ(refused.record, 300);
    EXPECT_EQ(refused.code, "MI");
    EXPECT_EQ(refused.value, "40000");
    EXPECT_EQ(refused.accepted, "0 to 32767");
  }
  EXPECT_EQ(dir_.Read("pdata.hst"), testing::HostFileBytes(500, kPlanet));
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));
}

TEST_F(TypedEditsTest, EachRecordGetsItsOwnValue) {
  const std::vector<TypedValue> values = Mines([](int record) { return std::to_string(record); });
  const ChangeResult result = MakeChange(TypedEdits(planets_, kPlanetLayout, values, specs_));
  EXPECT_EQ(result.fields_written, 500u);
  const Bytes planets = dir_.Read("pdata.hst");
  for (int record = 1; record <= 500; ++record) {
    EXPECT_EQ(testing::ReadLittleEndian(planets, testing::RecordStart(record, kPlanet) + kMines, 2),
              static_cast<std::uint32_t>(record))
        << record;
  }
}

}  // namespace
}  // namespace tarnwick
