// Change numbers never wrap: after a journal's last change has the last number a change can
// have, a change or an undo is refused with nothing written, and log still reads the journal.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

constexpr const char* kLast = "4294967295";

class LastChangeNumberTest : public testing::CommandTest {
 protected:
  // Two changes, renumbered by hand as the last two a journal can hold, then a torn tail.
  void SetUp() override {
    dir_.Write("pdata.hst", testing::HostFileBytes(4, 85));
    ASSERT_EQ(Run({"set", "planet", "2", "MI", "45"}).status, 0);
    ASSERT_EQ(Run({"set", "planet", "3", "MI", "46"}).status, 0);
    const std::vector<std::string> numbers = {"4294967294", kLast};
    std::string journal;
    for (std::string line : testing::Split(testing::TextOf(dir_.Read("tarnwick.log")), '\n')) {
      if (line.starts_with("field\t") || line.starts_with("commit\t")) {
        const std::size_t number = line.find('\t') + 1;
        const std::size_t end = line.find('\t', number);
        line.replace(number, end - number, numbers.at(std::stoul(line.substr(number)) - 1));
      }
      journal += line + "\n";
    }
    journal += "field\t1\tpdata.hst\t3\tMI\tMInes";
    dir_.Write("tarnwick.log", Bytes(journal.begin(), journal.end()));
  }
};

TEST_F(LastChangeNumberTest, AChangePastItIsRefusedWithNothingWritten) {
  const std::vector<std::vector<std::string>> commands = {
      {"set", "planet", "2", "MI", "7"},
      {"undo"},
      {"undo", "4294967294"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(testing::Typed(command));
    const Bytes planets = dir_.Read("pdata.hst");
    const Bytes journal = dir_.Read("tarnwick.log");
    const CommandRun refused = Run(command);
    EXPECT_EQ(refused.status, 1);
    // EOVERFLOW, 75 on Linux.
    EXPECT_EQ(refused.err, "Runtime error 0" + std::to_string(EOVERFLOW) +
                               " at write tarnwick.log (change " + kLast +
                               " is the last number a change can have).\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(dir_.Read("pdata.hst") == planets) << "pdata.hst written";
    EXPECT_TRUE(dir_.Read("tarnwick.log") == journal) << "tarnwick.log written";
  }
  const CommandRun log = Run({"log"});
  EXPECT_EQ(log.status, 0) << log.err;
  const std::vector<std::string> lines = testing::Split(log.out, '\n');
  ASSERT_EQ(lines.size(), 2u) << log.out;
  EXPECT_TRUE(lines[0].starts_with(std::string(kLast) + "\t")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("4294967294\t")) << lines[1];
  EXPECT_EQ(Run({"log", kLast}).status, 0);
}

}  // namespace
}  // namespace tarnwick
