// apply: what show wrote, edited by a script or a spreadsheet, brought back as one change,
// checked as set checks it; input it cannot read stops it before anything is written.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

Bytes BytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

class ApplyTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }
  CommandRun Apply(const std::string& text, std::vector<std::string> options = {}) {
    dir_.Write("edited", BytesOf(text));
    options.insert(options.begin(), {"apply", "edited"});
    return Run(options);
  }
  // The game's files, less the input apply read; a journal that holds nothing is none.
  std::map<std::string, Bytes> Game() const {
    std::map<std::string, Bytes> files = testing::FilesIn(dir_.Path());
    files.erase("edited");
    if (files.contains("tarnwick.log") && files.at("tarnwick.log").empty()) {
      files.erase("tarnwick.log");
    }
    return files;
  }
  // The names of the files that differ from before, or are new or gone.
  std::vector<std::string> Changed(const std::map<std::string, Bytes>& before) const {
    std::map<std::string, Bytes> now = Game();
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before) {
      if (!now.contains(name) || now.at(name) != bytes) changed.push_back(name);
      now.erase(name);
    }
    for (const auto& [name, bytes] : now) changed.push_back(name);
    return changed;
  }
  // A field's value as show's text form prints it: CODE, label, value, name.
  std::string Value(const std::string& kind, int number, const std::string& code) const {
    const std::string text = Out({"show", kind, std::to_string(number)});
    const std::size_t line = text.find("\n" + code + "\t");
    if (line == std::string::npos) return "(none)";
    const std::size_t value = text.find('\t', line + code.size() + 2) + 1;
    return text.substr(value, text.find('\t', value) - value);
  }
};

TEST_F(ApplyTest, WhatShowWroteChangesNothingForEveryKindAndForm) {
  const std::map<std::string, Bytes> before = Game();
  for (const char* kind : {"planet", "ship", "starbase", "racelist"}) {
    for (const char* form : {"--json", "--csv", "--csv-raw"}) {
      SCOPED_TRACE(std::string(kind) + " " + form);
      const CommandRun run = Apply(Out({"show", kind, "all", form}));
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
      EXPECT_EQ(Changed(before), std::vector<std::string>{});
    }
  }
}

TEST_F(ApplyTest, TheFieldsThatDifferBecomeOneChangeThatUndoTakesBack) {
  const std::map<std::string, Bytes> before = Game();
  // Each way a value may be given: show's object, the value alone, a storage slot by its
  // code, a race list's slot; derived keys and unchanged values beside them.
  const std::string input =
      "{\"format\":3,\"kind\":\"ship\",\"number\":1,\"CR\":{\"label\":\"CRew\",\"value\":12},"
      "\"name\":\"Sea Wolf\",\"RA\":{\"value\":1,\"name\":\"not read\"}}\n"
      "\n"
      "{\"kind\":\"planet\",\"number\":1,\"FL\":\"mkt\",\"name\":\"ignored\",\"x\":99}\n"
      "{\"kind\":\"starbase\",\"number\":1,\"E\":[{\"slot\":3,\"code\":\"E3\",\"value\":4}]}\n"
      "{\"kind\":\"racelist\",\"number\":2,\"slots\":[{\"slot\":20,\"value\":5}]}\n";
  const CommandRun rehearsed = Apply(input, {"--dry-run"});
  EXPECT_EQ(rehearsed.status, 0) << rehearsed.err;
  EXPECT_EQ(rehearsed.out.substr(rehearsed.out.rfind('\n', rehearsed.out.size() - 2) + 1),
            "5 fields would change\n")
      << rehearsed.out;
  EXPECT_EQ(Changed(before), std::vector<std::string>{});

  const CommandRun applied = Apply(input);
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(applied.out, "1\n");
  EXPECT_EQ(Value("ship", 1, "CR"), "12");
  // A friendly code keeps its case: the game's own are lower case.
  EXPECT_EQ(Value("planet", 1, "FL"), "mkt");
  EXPECT_EQ(Value("starbase", 1, "E3"), "4");
  EXPECT_EQ(Value("racelist", 2, "20"), "5");
  EXPECT_EQ(Out({"log"}).find("\n2\t"), std::string::npos) << "one change";

  const CommandRun undone = Run({"undo"});
  ASSERT_EQ(undone.status, 0) << undone.err;
  EXPECT_EQ(Changed(before), std::vector<std::string>{"tarnwick.log"});
}

TEST_F(ApplyTest, TheFormulaGuardComesOffWhereShowPutItAndNowhereElse) {
  ASSERT_EQ(Run({"set", "ship", "1", "name", "=SUM(A1)"}).status, 0);
  ASSERT_EQ(Run({"set", "ship", "2", "name", "'quoted"}).status, 0);
  const std::string csv = Out({"show", "ship", "1-2", "--csv"});
  ASSERT_NE(csv.find(",'=SUM(A1)"), std::string::npos) << csv;
  const std::map<std::string, Bytes> before = Game();
  const CommandRun run = Apply(csv);
  EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
  EXPECT_EQ(Changed(before), std::vector<std::string>{});
}

TEST_F(ApplyTest, InputItCannotTakeStopsItWithItsPlaceAndNothingWritten) {
  struct Case {
    std::string input;
    int status;
    std::string message;
  };
  const std::string ship = "{\"kind\":\"ship\",\"number\":1,\"CR\":5}\n";
  const Case cases[] = {
      {ship + "{\"kind\":\"ship\",\"number\":2,\"CR\":", 2, "edited:2:32: the text ends too soon"},
      {ship + "{\"kind\":\"ship\",\"number\":2,\"XY\":1}\n", 2,
       "edited:2: no field has the key XY"},
      {ship + "{\"kind\":\"ship\",\"number\":2,\"CR\":-1}\n", 3,
       "edited:2: ship 2 CR -1: refused; the field takes 0 to 32767"},
      {ship + "{\"kind\":\"ship\",\"number\":1,\"CR\":6}\n", 2,
       "edited:2: a duplicate record: ship 1 is at line 1 already"},
      {"{\"format\":2,\"kind\":\"ship\",\"number\":1}\n", 2,
       "edited:1: format 2 is not one this program reads (3)"},
      {ship + "{\"kind\":\"fleet\",\"number\":1}\n", 2, "edited:2: unknown kind of record 'fleet'"},
      {ship + "{\"kind\":\"ship\",\"number\":501}\n", 2, "edited:2: ship.hst holds no ship 501"},
      // A number past any record's is told as given.
      {ship + "{\"kind\":\"ship\",\"number\":70000}\n", 2,
       "edited:2: ship.hst holds no ship 70000"},
      {ship + "{\"kind\":\"ship\",\"number\":-5}\n", 2, "edited:2: ship.hst holds no ship -5"},
      {ship + "{\"kind\":\"ship\\u0000\",\"number\":1}\n", 2,
       "edited:2: unknown kind of record 'ship\\x00'"},
      {ship + "[1]\n", 2, "edited:2: a record is a JSON object"},
      // A field never written may stand at its value alone.
      {ship + "{\"kind\":\"ship\",\"number\":2,\"ship_num\":3}\n", 3,
       "edited:2: ship 2 ship_num 3: refused; the field takes nothing: it is never written"},
      {"number,CR\r\n1,5\r\n2,x\r\n", 3,
       "edited:3: ship 2 CR x: refused; the field takes 0 to 32767"},
      {"number,CR\r\n1,5\r\n2,\"6\r\n", 2, "edited:3:3: a quoted cell left open"},
      {"number,CR\r\n1,5\r\n2\r\n", 2, "edited:3: 1 cells where the header has 2"},
      {"number,CR,XY\r\n1,5,1\r\n", 2, "edited:1: the header fits no kind of record"},
      {"number,kind,CR\r\n1,ship,5\r\n1,ship,6\r\n", 2,
       "edited:3: a duplicate record: ship 1 is at line 2 already"},
  };
  const std::map<std::string, Bytes> before = Game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const CommandRun run = Apply(c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "tarnwick: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Changed(before), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace tarnwick
