#include "records/name_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/ship_record.h"

namespace tarnwick {
namespace {

// Enough names to grow the table many times over, each with a row of its own, some with none.
TEST(NameTableTest, EachNameFindsTheFirstRowAddedUnderItThroughEveryGrowth) {
  const std::span<const RecordField> rows = kShipLayout.fields;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < 3 * rows.size(); ++i) names.push_back("key_" + std::to_string(i));
  const auto row_of = [&](std::size_t i) { return i % 7 == 0 ? nullptr : &rows[i % rows.size()]; };
  NameTable table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    table.Add(names[i], row_of(i));
    // A second row under a name already there leaves the first.
    table.Add(names[i], &rows[(i + 1) % rows.size()]);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::optional<const RecordField*> found = table.Find(names[i]);
    ASSERT_TRUE(found.has_value()) << names[i];
    EXPECT_EQ(*found, row_of(i)) << names[i];
  }
  for (const char* never : {"", "key_", "key_1000", "KEY_1", "key_1 "}) {
    EXPECT_EQ(table.Find(never), std::nullopt) << '"' << never << '"';
  }
}

}  // namespace
}  // namespace tarnwick
