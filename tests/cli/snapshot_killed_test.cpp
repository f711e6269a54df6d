// A snapshot cut short at its last step, the manifest's rename, by a kill or a failure: no
// snapshot is listed or restored, and the name is free again or said to be cut short.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "listing_output.h"
#include "strace_command_test.h"

namespace tarnwick {
namespace {

using testing::CommandRun;
using testing::GameDir;

namespace fs = std::filesystem;

constexpr const char* kRenames = "rename,renameat,renameat2";

class SnapshotCutShort : public testing::StraceCommandTest<> {
 protected:
  void SetUp() override {
    StraceCommandTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }
  void NoSnapshot() const {
    EXPECT_EQ(Run(dir_, {"snapshots"}).out, "");
    EXPECT_EQ(Run(dir_, {"restore", "14"}).status, 4);
    EXPECT_EQ(Run(dir_, {"diff", "--turn", "14"}).status, 5);
  }
  GameDir dir_;
};

TEST_F(SnapshotCutShort, AKillAtTheManifestsRenameLeavesNoSnapshot) {
  const CommandRun killed = RunInjected(dir_, std::string(kRenames) + ":signal=KILL", {"snapshot"},
                                        {"-e", "trace=" + std::string(kRenames)});
  EXPECT_EQ(killed.status, 128 + SIGKILL);
  ASSERT_TRUE(fs::exists(dir_.Path() / "tarnwick-turns/14/manifest.part"));
  NoSnapshot();
  const CommandRun again = Run(dir_, {"snapshot"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.err,
            "tarnwick: 'tarnwick-turns/14' is there without a manifest, cut short; remove it or "
            "give another name\n");
}

TEST_F(SnapshotCutShort, AFailedRenameTakesTheFolderAway) {
  const CommandRun failed = RunInjected(dir_, std::string(kRenames) + ":error=EIO", {"snapshot"},
                                        {"-e", "trace=" + std::string(kRenames)});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "Runtime error 005 at rename tarnwick-turns/14/manifest.part.\n");
  EXPECT_FALSE(fs::exists(dir_.Path() / "tarnwick-turns/14"));
  NoSnapshot();
  EXPECT_EQ(Run(dir_, {"snapshot"}).status, 0) << "the name is free again";
}

}  // namespace
}  // namespace tarnwick
