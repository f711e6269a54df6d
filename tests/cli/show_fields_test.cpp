// show --fields: only the fields asked for, by code or key, in every form, after the record's
// number; a key the kind has not is a usage error naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"

namespace tarnwick {
namespace {

using testing::CommandRun;

class ShowFieldsTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
    ASSERT_EQ(
        Run({"set", "ship", "1-2", "CR", "20", "FU", "30", "name", "Wren", "FL", "AB"}).status, 0);
  }
};

TEST_F(ShowFieldsTest, PrintsTheFieldsAskedForInEachForm) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  // JSON and CSV name the game's last change: the set of SetUp, change 1.
  const Case cases[] = {
      // Each record named before its fields, with --fields as without.
      {{"show", "ship", "1", "--fields", "fu,CR"}, "ship 1\nCR\tCRew\t20\t\nFU\tFUel\t30\t\n"},
      {{"show", "ship", "1-2", "--fields", "FU"},
       "ship 1\nFU\tFUel\t30\t\n\nship 2\nFU\tFUel\t30\t\n"},
      // A table: a line a record under the CSV's columns, numbers to the right.
      {{"show", "ship", "1-2", "--fields", "FU,ET,name", "--table"},
       "ship  ET  ET_name        name  FU\n"
       "   1   1  Cinder Coil 1  Wren  30\n"
       "   2   1  Cinder Coil 1  Wren  30\n"},
      {{"show", "racelist", "1-2", "--fields", "1,2", "--table"},
       "racelist  race         1  1_name                    2  2_name\n"
       "       1  Federation   1  Tern Class Scout         17  Heron Class Frigate\n"
       "       2  Lizards     13  Plover Class Battleship  14  Plover Class Heavy Carrier\n"},
      {{"show", "ship", "1", "--fields=CR", "--json"},
       "{\"format\":3,\"kind\":\"ship\",\"number\":1,\"change\":1,"
       "\"CR\":{\"label\":\"CRew\",\"value\":20,\"name\":null}}\n"},
      // Several --fields add up; a field that names its value brings its name.
      {{"show", "ship", "1-2", "--fields", "name", "--fields", "FU,ET", "--csv"},
       "kind,number,ET,ET_name,name,FU,change\r\nship,1,1,Cinder Coil 1,Wren,30,1\r\n"
       "ship,2,1,Cinder Coil 1,Wren,30,1\r\n"},
      // A name less the blanks that pad it; a friendly code's blanks are part of it.
      {{"show", "ship", "1", "--fields", "name,FL", "--csv-raw"},
       "kind,number,FL,name,change\r\nship,1,AB ,Wren,1\r\n"},
      {{"show", "starbase", "1", "--fields", "H2", "--json"},
       "{\"format\":3,\"kind\":\"starbase\",\"number\":1,\"change\":1,\"H\":[{\"slot\":2,"
       "\"code\":\"H2\",\"label\":\"H2 Hull Type2\",\"value\":5,\"name\":\"Heron Class "
       "Frigate\"}]}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.arguments));
    EXPECT_EQ(Out(c.arguments), c.out);
  }
}

TEST_F(ShowFieldsTest, ATableGoesWithNoOtherForm) {
  for (const char* form : {"--json", "--csv", "--csv-raw"}) {
    SCOPED_TRACE(form);
    const CommandRun run = Run({"show", "ship", "1", "--table", form});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tarnwick: --table and " + std::string(form) +
                           " do not go together\nTry 'tarnwick --help'.\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Run({"set", "ship", "1", "CR", "5", "--table"}).status, 2);
}

TEST_F(ShowFieldsTest, AKeyTheKindHasNotIsAUsageErrorNamingIt) {
  const CommandRun run = Run({"show", "ship", "1", "--fields", "CR,MI"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "tarnwick: --fields 'CR,MI': no field of a ship has the key 'MI'\n"
            "Try 'tarnwick --help'.\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Run({"set", "ship", "1", "CR", "5", "--fields", "CR"}).status, 2);
}

TEST_F(ShowFieldsTest, WhatItPrintsAppliesBackUnchanged) {
  for (const char* form : {"--json", "--csv"}) {
    SCOPED_TRACE(form);
    const std::string shown = Out({"show", "ship", "all", "--fields", "CR,name,RA", form});
    dir_.Write("edited", testing::Bytes(shown.begin(), shown.end()));
    const CommandRun run = Run({"apply", "edited"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
  }
}

}  // namespace
}  // namespace tarnwick
