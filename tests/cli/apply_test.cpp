// apply: what show wrote, edited by a script or a spreadsheet, brought back as one change,
// checked as set checks it; input it cannot read stops it before anything is written.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"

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
      // A text that is no JSON is told before a record it holds is refused; of records
      // refused, the first.
      {"{\"kind\":\"fleet\",\"number\":1}\n{\"kind\":\"ship\",\"number\":2,\"CR\":", 2,
       "edited:2:32: the text ends too soon"},
      {"{\"kind\":\"fleet\",\"number\":1}\n{\"kind\":\"ship\",\"number\":501}\n", 2,
       "edited:1: unknown kind of record 'fleet'"},
      {ship + "{\"kind\":\"ship\",\"number\":501}\n", 2, "edited:2: ship.hst holds no ship 501"},
      // A number past any record's is told as given.
      {ship + "{\"kind\":\"ship\",\"number\":70000}\n", 2,
       "edited:2: ship.hst holds no ship 70000"},
      {ship + "{\"kind\":\"ship\",\"number\":-5}\n", 2, "edited:2: ship.hst holds no ship -5"},
      {ship + "{\"kind\":\"ship\\u0000\",\"number\":1}\n", 2,
       "edited:2: unknown kind of record 'ship\\x00'"},
      // What the input names is shown as typed, never raw: a NUL, a C1 control, a byte that is
      // no UTF-8.
      {ship + "{\"kind\":\"ship\",\"number\":2,\"F\\u009b[2J\":1}\n", 2,
       "edited:2: no field has the key F\\xc2\\x9b[2J"},
      {std::string("number,CR\r\n1") + '\0' + ",5\r\n", 2,
       "edited:2:1: a record number \"1\\x00\" that is none"},
      {"number,kind,C\x9b"
       "R\r\n1,ship,5\r\n",
       2, "edited:1:3: no kind of record has the key C\\x9bR"},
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

// A field given twice in one record would be journaled twice from the same old bytes, and
// that change could never be undone: every spelling of it is refused, nothing written.
TEST_F(ApplyTest, AFieldGivenTwiceInOneRecordIsRefusedInEverySpelling) {
  struct Case {
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {"number,FU,FU\r\n1,100,200\r\n", "edited:1:3: the header names FU twice"},
      // Refused whatever the rows hold: one of the two left empty too.
      {"number,FU,CR,FU\r\n1,,5,200\r\n", "edited:1:4: the header names FU twice"},
      {"number,kind,FU,kind\r\n1,ship,100,ship\r\n", "edited:1:4: the header names kind twice"},
      {"{\"kind\":\"starbase\",\"number\":1,"
       "\"E\":[{\"code\":\"E3\",\"value\":4},{\"code\":\"E3\",\"value\":5}]}\n",
       "edited:1: the field E3 is set twice"},
      // A slot as a key and in its array, the key holding the game's value or null.
      {"{\"kind\":\"starbase\",\"number\":1,\"E3\":9,\"E\":[{\"code\":\"E3\",\"value\":4}]}\n",
       "edited:1: the field E3 is set twice"},
      {"{\"kind\":\"starbase\",\"number\":1,\"E\":[{\"code\":\"E3\",\"value\":4}],"
       "\"E3\":null}\n",
       "edited:1: the field E3 is set twice"},
      {"{\"kind\":\"racelist\",\"number\":1,\"3\":7,\"slots\":[{\"slot\":3,\"value\":4}]}\n",
       "edited:1: the field 3 is set twice"},
      {"{\"kind\":\"racelist\",\"number\":1,"
       "\"slots\":[{\"slot\":3,\"value\":4},{\"slot\":3,\"value\":5}]}\n",
       "edited:1: the field 3 is set twice"},
      // Keys are matched exactly: one in another case names no field.
      {"{\"kind\":\"ship\",\"number\":1,\"FU\":5,\"fu\":6}\n", "edited:1: no field has the key fu"},
      {"number,FU,fu\r\n1,100,200\r\n", "edited:1: the header fits no kind of record"},
      // A slot in another letter's array.
      {"{\"kind\":\"starbase\",\"number\":1,\"H\":[{\"code\":\"E3\",\"value\":4}]}\n",
       "edited:1: the array H holds E3, a slot of another"},
  };
  const std::map<std::string, Bytes> before = Game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    for (const char* mode : {"--dry-run", "--strict"}) {
      const CommandRun run = Apply(c.input, {mode});
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "tarnwick: " + c.message + "\n");
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Changed(before), std::vector<std::string>{});
    }
  }
}

TEST_F(ApplyTest, AnUnknownKeyIsRefusedWhateverItsValue) {
  const std::map<std::string, Bytes> before = Game();
  for (const std::string value :
       {"5", "null", "{\"value\":null}", "{\"label\":\"x\",\"value\":null}", "\"\"", "\"x\""}) {
    SCOPED_TRACE(value);
    const CommandRun run = Apply("{\"kind\":\"ship\",\"number\":1,\"FUEL\":" + value + "}\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tarnwick: edited:1: no field has the key FUEL\n");
  }
  // An array stands only where show writes one, and a mixed CSV's columns are each some kind's.
  struct Case {
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {"{\"kind\":\"ship\",\"number\":1,\"FUEL\":[]}\n",
       "edited:1: the key FUEL holds neither a number nor a text"},
      {"{\"kind\":\"ship\",\"number\":1,\"FU\":[]}\n",
       "edited:1: the key FU holds neither a number nor a text"},
      {"{\"kind\":\"racelist\",\"number\":1,\"E\":[]}\n",
       "edited:1: the key E holds neither a number nor a text"},
      {"number,kind,FU,FUEL\r\n1,ship,6,\r\n", "edited:1:4: no kind of record has the key FUEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const CommandRun run = Apply(c.input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tarnwick: " + c.message + "\n");
  }
  EXPECT_EQ(Changed(before), std::vector<std::string>{});
}

// Editors on some systems begin a UTF-8 file with a byte-order mark.
TEST_F(ApplyTest, AByteOrderMarkBeforeTheInputIsPassedOver) {
  const std::string mark = "\xEF\xBB\xBF";
  const CommandRun json = Apply(mark + "{\"kind\":\"ship\",\"number\":1,\"CR\":12}\n");
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(Value("ship", 1, "CR"), "12");
  const CommandRun csv = Apply(mark + "number,CR\r\n1,13\r\n");
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(Value("ship", 1, "CR"), "13");
  // Its place is the text's after the mark.
  EXPECT_EQ(Apply(mark + "{\"kind\":\"ship\",\"number\":1,\"CR\":}\n").err,
            "tarnwick: edited:1:32: a value expected\n");
}

// The guard's ' comes off where the writer put it, so a text that begins with ' itself (which
// random friendly codes do by themselves) comes back as it was, in either CSV form.
TEST_F(ApplyTest, TextsThatBeginWithTheGuardOrAFormulaComeBackExactly) {
  const std::vector<std::string> names = {"'=SUM(1)", "''x", "'",   "=x", "+x",
                                          "-x",       "@x",  "'@x", "'q", "' blank"};
  const std::vector<std::string> codes = {"'-X", "'=A", "''",  "'",  "=AB",
                                          "+AB", "-AB", "@AB", "'AB"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(Run({"set", "ship", std::to_string(i + 1), "--", "name", names[i]}).status, 0)
        << names[i];
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    ASSERT_EQ(Run({"set", "ship", std::to_string(i + 1), "--", "FL", codes[i]}).status, 0)
        << codes[i];
  }
  // A tab or a CR in a game file is shown as its glyph, and comes back as its byte.
  Bytes ships = dir_.Read("ship.hst");
  const std::size_t ship = testing::RecordStart(20, 107);
  for (const auto& [offset, text] :
       std::vector<std::pair<std::size_t, std::string>>{{45, "\tTab"}, {4, "\rCR"}}) {
    std::copy(text.begin(), text.end(), ships.begin() + static_cast<std::ptrdiff_t>(ship + offset));
  }
  dir_.Write("ship.hst", ships);
  const std::map<std::string, Bytes> before = Game();
  for (const char* form : {"--csv", "--csv-raw"}) {
    SCOPED_TRACE(form);
    const CommandRun run = Apply(Out({"show", "ship", "1-20", form}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
    EXPECT_EQ(Changed(before), std::vector<std::string>{});
  }
  const std::string csv = Out({"show", "ship", "1", "--csv"});
  EXPECT_NE(csv.find(",''=SUM(1)"), std::string::npos) << csv;
  const std::string raw = Out({"show", "ship", "1", "--csv-raw"});
  EXPECT_NE(raw.find(",''=SUM(1)"), std::string::npos) << raw;
  EXPECT_NE(Out({"show", "ship", "4", "--csv-raw"}).find(",=x"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick
