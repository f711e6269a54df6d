#include "formats/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using Cells = std::vector<std::string>;

TEST(CsvReaderTest, ReadsRowsAsSpreadsheetsSaveThem) {
  const std::vector<CsvLine> rows =
      ReadCsv("number,name,FL\r\n1,\"a, \"\"b\"\"\",'=x\r\n\r\n2,\"two\r\nlines\",\n3,,\"\"");
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_EQ(rows[0].cells, (Cells{"number", "name", "FL"}));
  EXPECT_EQ(rows[1].cells, (Cells{"1", "a, \"b\"", "'=x"}));
  EXPECT_EQ(rows[1].line, 2U);
  EXPECT_EQ(rows[2].cells, (Cells{"2", "two\r\nlines", ""}));  // the empty line is no row
  EXPECT_EQ(rows[2].line, 4U);
  EXPECT_EQ(rows[3].cells, (Cells{"3", "", ""}));  // no line end after the last row
  EXPECT_EQ(rows[3].line, 6U);
}

TEST(CsvReaderTest, RefusesAQuoteOutOfPlaceSayingWhere) {
  struct Case {
    std::string csv;
    std::size_t line;
    std::size_t column;
  };
  const Case cases[] = {
      {"a,b\n1,\"open\n", 2, 3},
      {"a,b\n1,\"x\"y\n", 2, 6},
      {"a,b\n1,x\"y\n", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    try {
      ReadCsv(c.csv);
      ADD_FAILURE() << "read";
    } catch (const CsvSyntaxError& error) {
      EXPECT_EQ(error.line, c.line) << error.what();
      EXPECT_EQ(error.column, c.column) << error.what();
    }
  }
}

}  // namespace
}  // namespace tarnwick
