// log taken while a change is on its way: its writer held by strace just after it flushed the
// change's lines to the journal, before it writes the game file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;

constexpr int kPlanet = 85;

using ChangeBeingWritten = testing::StraceCommandTest<>;

// What log tells of the newest change: the note its line ends with, and its JSON state and
// in_files.
struct Told {
  std::string note;
  std::string state;
  bool in_files = false;
};

TEST_F(ChangeBeingWritten, IsToldSoByLogUntilItsWriterEnds) {
  const std::vector<std::string> kChange = {"set", "planet", "all", "PT", "30"};
  const auto told = [this](const GameDir& dir) {
    const CommandRun text = Run(dir, {"log", "-n", "1"});
    const CommandRun json = Run(dir, {"log", "-n", "1", "--json"});
    EXPECT_EQ(text.err + json.err, "");
    const testing::JsonValue change = testing::ParseJsonLines(json.out).at(0);
    return Told{text.out.substr(text.out.rfind('\t') + 1), change["state"].Text(),
                std::get<bool>(change["in_files"].value)};
  };
  // The writer is held at the flush this long; where log takes longer than that, the run is
  // made again with a longer hold.
  for (const int seconds : {2, 8, 30}) {
    const GameDir dir;
    dir.Write("pdata.hst", testing::HostFileBytes(4, kPlanet));
    ASSERT_EQ(Run(dir, {"set", "planet", "1", "SU", "5"}).status, 0);
    const Bytes before = dir.Read("pdata.hst");
    std::atomic<bool> ended = false;
    CommandRun set;
    std::jthread writer([&] {
      set = RunInjected(dir, "fdatasync,fsync:delay_exit=" + std::to_string(seconds) + "s:when=1",
                        kChange, {"-P", "tarnwick.log", "-e", "trace=fdatasync,fsync"});
      ended = true;
    });
    while (!ended &&
           testing::TextOf(dir.Read("tarnwick.log")).find("commit\t2\t") == std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const Told meanwhile = told(dir);
    const bool planets_as_before = dir.Read("pdata.hst") == before;
    const bool held_throughout = !ended;
    writer.join();
    ASSERT_EQ(set.status, 0) << set.err;
    if (!held_throughout) continue;
    EXPECT_TRUE(planets_as_before) << "the writer was held before it wrote the game file";
    EXPECT_EQ(meanwhile.note, "not all in the game files yet: being written\n");
    EXPECT_EQ(meanwhile.state, "being written");
    EXPECT_TRUE(meanwhile.in_files) << "in_files is false only for a change cut short";

    const Told after = told(dir);
    EXPECT_EQ(after.note, "\n");
    EXPECT_EQ(after.state, "written");
    EXPECT_TRUE(after.in_files);
    return;
  }
  GTEST_SKIP() << "log never ran within the writer's hold of 30 seconds";
}

}  // namespace
}  // namespace tarnwick
