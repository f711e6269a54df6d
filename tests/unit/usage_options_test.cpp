// The usage text's list of options says of each option the modes whose tables hold it.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/usage_text.h"

namespace tarnwick {
namespace {

// One option of the list: its long names ("--owner=R, --hull=H" is two) and what it says of
// them, its lines joined.
struct Entry {
  std::vector<std::string> names;
  std::string text;
};

std::vector<Entry> UsageEntries() {
  std::vector<Entry> entries;
  const std::string usage(kUsageText);
  const std::regex long_name("--([a-z-]+)");
  for (std::size_t start = usage.find("\n  -"); start != std::string::npos;) {
    const std::size_t end = usage.find('\n', start + 1);
    const std::string line = usage.substr(start + 1, end - start - 1);
    start = end;
    if (line.starts_with("  -")) {
      const std::size_t gap = line.find("  ", 2);
      Entry entry;
      const std::string spellings = line.substr(2, gap - 2);
      for (auto it = std::sregex_iterator(spellings.begin(), spellings.end(), long_name);
           it != std::sregex_iterator(); ++it) {
        entry.names.push_back((*it)[1]);
      }
      entry.text = line.substr(line.find_first_not_of(' ', gap));
      entries.push_back(entry);
    } else if (line.starts_with("      ") && !entries.empty()) {
      entries.back().text += " " + line.substr(line.find_first_not_of(' '));
    } else {
      break;
    }
    if (start == std::string::npos || end == std::string::npos) break;
  }
  return entries;
}

// The modes an entry names before a colon, at its start or after a "; ": "show, log: ...;
// map: ..." names show, log and map; "new ship: ..." names new.
std::set<std::string> ModesSaid(const std::string& text) {
  std::set<std::string> modes;
  const std::regex said("(?:^|; )((?:[a-z]+, )*[a-z]+)(?: [a-z]+)?: ");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), said); it != std::sregex_iterator();
       ++it) {
    const std::string list = (*it)[1];
    const std::regex word("[a-z]+");
    for (auto w = std::sregex_iterator(list.begin(), list.end(), word); w != std::sregex_iterator();
         ++w) {
      modes.insert(w->str());
    }
  }
  return modes;
}

TEST(UsageOptions, EachOptionNamesTheModesWhoseTablesHoldIt) {
  const std::vector<Entry> entries = UsageEntries();
  std::set<std::string> listed;
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.text);
    const std::set<std::string> said = ModesSaid(entry.text);
    for (const std::string& name : entry.names) {
      listed.insert(name);
      std::set<std::string> taking;
      for (const std::string_view mode : ModeNames()) {
        for (const std::string_view option : OptionsOf(mode)) {
          if (option == name) taking.emplace(mode);
        }
      }
      if (taking.empty()) {
        // Every mode's: -C says so; --help and --version name no mode.
        EXPECT_TRUE(said.empty() || said == std::set<std::string>{"every"}) << name;
      } else {
        EXPECT_EQ(said, taking) << "--" << name;
      }
    }
  }
  std::set<std::string> known;
  for (std::string spelling : OptionSpellings()) {
    if (!spelling.starts_with("--")) continue;
    if (spelling.ends_with('=')) spelling.pop_back();
    known.insert(spelling.substr(2));
  }
  EXPECT_EQ(listed, known) << "the list names every option once";
}

}  // namespace
}  // namespace tarnwick
