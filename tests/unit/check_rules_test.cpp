// The manual page lists check's rules as the table has them.
#include "cli/check_rules.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

std::string ManualPage() {
  std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/doc/tarnwick.1");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The CHECKS section, as the table's rows make it.
std::string ChecksFromTable() {
  std::string text;
  for (const CheckRule& rule : CheckRules()) {
    text += ".TP\n.BR " + std::string(rule.name) + " \" (" + std::string(rule.layout->kind) + "; " +
            std::string(rule.reads) + "; from " + std::string(rule.source) + ")\"\n" +
            std::string(rule.message) + "\n";
  }
  return text;
}

TEST(CheckRules, TheManualListsEveryRuleInTheTablesOrder) {
  const std::string page = ManualPage();
  const std::size_t begin = page.find(".SH CHECKS\n");
  ASSERT_NE(begin, std::string::npos);
  const std::size_t rules = page.find(".TP\n", begin);
  const std::size_t end = page.find(".SH ", rules);
  EXPECT_EQ(page.substr(rules, end - rules), ChecksFromTable());
}

TEST(CheckRules, EachNameIsARulesOwn) {
  std::set<std::string_view> names;
  for (const CheckRule& rule : CheckRules()) {
    EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
  }
}

}  // namespace
}  // namespace tarnwick
