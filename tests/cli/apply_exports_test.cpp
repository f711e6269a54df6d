// apply of what show wrote, as it wrote it and as a spreadsheet or a pretty-printer leaves it:
// taken as it is, or refused or warned of with a message that says what is wrong.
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

// JSON spread over lines as `jq .` writes it: a member a line, indented, blanks after colons.
std::string Pretty(const std::string& lines) {
  std::string text;
  int depth = 0;
  bool in_string = false;
  const auto line_end = [&] {
    text += "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
  };
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const char c = lines[at];
    if (in_string) {
      text += c;
      if (c == '\\') text += lines[++at];
      if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        text += c;
        break;
      case '{':
      case '[':
        text += c;
        ++depth;
        line_end();
        break;
      case '}':
      case ']':
        --depth;
        line_end();
        text += c;
        break;
      case ',':
        text += c;
        line_end();
        break;
      case ':':
        text += ": ";
        break;
      default:
        text += c;
    }
  }
  return text;
}

// A CSV as a spreadsheet saves it in a country whose decimal mark is the comma: a byte-order
// mark, semicolons between cells, every cell quoted, CR LF.
std::string Spreadsheet(const std::string& csv) {
  std::string text = "\xEF\xBB\xBF\"";
  for (std::size_t at = 0; at < csv.size(); ++at) {
    const char c = csv[at];
    if (c == ',') {
      text += "\";\"";
    } else if (c == '\r') {
      text += "\"\r\n";
      ++at;
      if (at + 1 < csv.size()) text += "\"";
    } else {
      text += c;
    }
  }
  return text;
}

class ApplyExportsTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }
  CommandRun Apply(const std::string& text, std::vector<std::string> options = {}) {
    dir_.Write("edited", Bytes(text.begin(), text.end()));
    options.insert(options.begin(), {"apply", "edited"});
    return Run(options);
  }
  // The game's files, less the input apply read.
  std::map<std::string, Bytes> Game() const {
    std::map<std::string, Bytes> files = testing::FilesIn(dir_.Path());
    files.erase("edited");
    return files;
  }
  std::string Value(const std::string& kind, const std::string& number, const std::string& key) {
    const std::string text = Out({"show", kind, number, "--fields", key});
    const std::size_t value = text.find('\t', text.find('\t', text.find('\n') + 1) + 1) + 1;
    return text.substr(value, text.find('\t', value) - value);
  }
};

TEST_F(ApplyExportsTest, WhatShowWroteWithFieldsGoesBackAsItIsForEveryKindAndForm) {
  // The journal has a change, so that each export names one.
  ASSERT_EQ(Run({"set", "planet", "3", "FL", "063"}).status, 0);
  const std::map<std::string, Bytes> before = Game();
  struct Case {
    std::string kind;
    std::string records;
    std::string fields;
  };
  // A number, a named value with its name, a text, a derived key, a storage slot, a race
  // list's slot; the fields of the failures alone (planets' MO, starbases' DE).
  const Case cases[] = {
      {"planet", "all", "MO"},          {"planet", "1-20", "RA,FL,MO,name,x"},
      {"ship", "all", "FU,ST,name,FL"}, {"ship", "1-9", "at_planet,warp"},
      {"starbase", "all", "DE"},        {"starbase", "all", "H2,E1,pri_orders"},
      {"racelist", "all", "1,20"},
  };
  for (const Case& c : cases) {
    for (const char* form : {"--json", "--csv", "--csv-raw", "pretty"}) {
      SCOPED_TRACE(c.kind + " " + c.records + " --fields " + c.fields + " " + form);
      const bool pretty = std::string(form) == "pretty";
      const std::string shown =
          Out({"show", c.kind, c.records, "--fields", c.fields, pretty ? "--json" : form});
      const CommandRun run = Apply(pretty ? Pretty(shown) : shown);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "tarnwick: nothing changed\n");
      EXPECT_EQ(Game(), before);
    }
  }
}

TEST_F(ApplyExportsTest, PrettyPrintedJsonIsTakenAndItsFaultsNamedByLineAndColumn) {
  const std::string shown = Out({"show", "ship", "1-2", "--fields", "FU", "--json"});
  ASSERT_NE(shown.find("\"value\":"), std::string::npos);
  // The second ship's fuel made 44, then pretty-printed.
  std::string edited = shown;
  const std::size_t second = edited.find("\"value\":", edited.find('\n')) + 8;
  edited.replace(second, edited.find(',', second) - second, "44");
  const CommandRun run = Apply(Pretty(edited));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Value("ship", "2", "FU"), "44");

  // A fault deep in the second object is told at its line and column.
  std::string broken = Pretty(shown);
  broken.replace(broken.rfind("\"label\""), 7, "label");
  const CommandRun refused = Apply(broken);
  EXPECT_EQ(refused.status, 2);
  const std::size_t at = broken.rfind("label");
  const std::size_t line =
      static_cast<std::size_t>(
          std::count(broken.begin(), broken.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
      1;
  const std::size_t column = at - broken.rfind('\n', at);
  EXPECT_TRUE(refused.err.starts_with("tarnwick: edited:" + std::to_string(line) + ":" +
                                      std::to_string(column) + ": "))
      << refused.err;
}

TEST_F(ApplyExportsTest, ASpreadsheetsCsvIsTakenAndACodeOfDigitsCutShortIsRefused) {
  ASSERT_EQ(Run({"set", "planet", "3", "FL", "063"}).status, 0);
  const std::string shown = Out({"show", "planet", "1-4", "--fields", "FL,MO", "--csv"});
  const std::map<std::string, Bytes> before = Game();
  struct Case {
    std::string name;
    std::string text;
    int status;
    std::string err;
  };
  std::string tabs = shown;
  std::replace(tabs.begin(), tabs.end(), ',', '\t');
  std::string cut = Spreadsheet(shown);
  cut.replace(cut.find("\"063\""), 5, "\"63\"");
  const Case cases[] = {
      {"byte-order mark, semicolons, quoted, CR LF", Spreadsheet(shown), 0,
       "tarnwick: nothing changed\n"},
      {"tabs", tabs, 0, "tarnwick: nothing changed\n"},
      {"063 made 63", cut, 3,
       "tarnwick: edited:4:3: FL 63: refused; a friendly code has 3 characters, and a "
       "spreadsheet makes 63 of the code 063, taking it for a number (give the column as "
       "text, or the code whole)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandRun run = Apply(c.text);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(Game(), before);
  }

  // An edit in the spreadsheet's CSV is made; a code of letters shorter than three is a code.
  std::string edited = Spreadsheet(shown);
  const std::string money = "\"063\";\"" + Value("planet", "3", "MO") + "\"";
  ASSERT_NE(edited.find(money), std::string::npos) << edited;
  edited.replace(edited.find(money), money.size(), "\"063\";\"1234\"");
  const CommandRun run = Apply(edited);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Value("planet", "3", "MO"), "1234");
  EXPECT_EQ(Value("planet", "3", "FL"), "063");
  EXPECT_EQ(Apply("kind,number,FL\r\nplanet,4,ab\r\n").status, 0);
  EXPECT_EQ(Value("planet", "4", "FL"), "ab ");
}

TEST_F(ApplyExportsTest, AnExportOlderThanTheGameNamesTheFieldsChangedSinceAndStrictRefusesIt) {
  ASSERT_EQ(Run({"set", "ship", "5", "FU", "100"}).status, 0);  // change 1
  const std::string json = Out({"show", "ship", "5-6", "--fields", "FU,CR,name", "--json"});
  const std::string csv = Out({"show", "ship", "5-6", "--fields", "FU,CR,name", "--csv"});
  ASSERT_NE(json.find("\"change\":1"), std::string::npos) << json;
  ASSERT_EQ(Run({"set", "ship", "5", "FU", "150", "name", "Kestrel"}).status, 0);  // 2
  ASSERT_EQ(Run({"set", "ship", "6", "CR", "11"}).status, 0);                      // 3
  ASSERT_EQ(Run({"set", "ship", "6", "CR", "12"}).status, 0);                      // 4
  ASSERT_EQ(Run({"undo"}).status, 0);                                              // 5
  const std::string told =
      "edited:1: ship 5: name and FU changed by change 2, after the export (change 1): apply "
      "sets back what the export holds";
  for (const std::string& export_text : {json, csv}) {
    SCOPED_TRACE(export_text);
    const std::string line = export_text == json ? "1" : "2";
    std::string expected = told;
    expected.replace(expected.find(":1:"), 3, ":" + line + ":");
    const std::string crew =
        "edited:" + std::string(export_text == json ? "2" : "3") +
        ": ship 6: CR changed by changes 3, 4 and 5, after the export (change 1): "
        "apply sets back what the export holds";
    const std::map<std::string, Bytes> before = Game();
    const CommandRun strict = Apply(export_text, {"--strict"});
    EXPECT_EQ(strict.status, 3);
    EXPECT_EQ(strict.err,
              "tarnwick: " + expected + " (--strict)\ntarnwick: " + crew + " (--strict)\n");
    EXPECT_EQ(Game(), before);
    const CommandRun taken = Apply(export_text, {"--dry-run"});
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(taken.err, "tarnwick: warning: " + expected + "\ntarnwick: warning: " + crew + "\n");
  }
  // Taken, it puts the export's values back, as it said.
  const CommandRun taken = Apply(csv);
  EXPECT_EQ(taken.status, 0) << taken.err;
  EXPECT_EQ(Value("ship", "5", "FU"), "100");

  // Nothing to tell: a field no later change wrote; a value the game holds as the export does,
  // though changes wrote it after; a record that names no change, as one written by hand.
  const auto quiet = [&](const std::string& text) {
    SCOPED_TRACE(text);
    const CommandRun run = Apply(text);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
  };
  const std::string crew = Out({"show", "ship", "5", "--fields", "CR", "--json"});
  ASSERT_EQ(Run({"set", "ship", "5", "FU", "1"}).status, 0);
  quiet(crew);
  ASSERT_EQ(Run({"set", "ship", "5", "FU", "100"}).status, 0);
  quiet(json.substr(0, json.find('\n') + 1));
  quiet("{\"kind\":\"ship\",\"number\":5,\"FU\":7}\n");
  EXPECT_EQ(Value("ship", "5", "FU"), "7");
}

TEST_F(ApplyExportsTest, AChangeThatIsNoNumberOfAChangeIsRefused) {
  const CommandRun json = Apply("{\"kind\":\"ship\",\"number\":5,\"change\":\"7\",\"FU\":1}\n");
  EXPECT_EQ(json.status, 2);
  EXPECT_EQ(json.err, "tarnwick: edited:1: \"change\" is the number of a change in the journal\n");
  const CommandRun csv = Apply("kind,number,FU,change\r\nship,5,1,-3\r\n");
  EXPECT_EQ(csv.status, 2);
  EXPECT_EQ(csv.err,
            "tarnwick: edited:2:4: a change \"-3\" that is no number of a change in the journal\n");
}

}  // namespace
}  // namespace tarnwick
