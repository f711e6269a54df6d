// A race handed over on a copy of the real game: every record of race 1 and nothing else
// changed, in one change, which undo takes back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "host_records.h"
#include "real_game_command_test.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::PutLittleEndian;
using testing::RecordStart;

constexpr int kRecords = 500;

struct KindFile {
  const char* name;
  int record_size;
  std::size_t owner_at;
};

constexpr KindFile kPlanets = {"pdata.hst", 85, 0};
constexpr KindFile kKinds[] = {kPlanets, {"ship.hst", 107, 2}, {"bdata.hst", 156, 2}};

int Owner(const Bytes& file, const KindFile& kind, int record) {
  return testing::ReadSignedWord(file, RecordStart(record, kind.record_size) + kind.owner_at);
}

class HandoverRealGame : public testing::RealGameCommandTest {
 protected:
  std::map<std::string, Bytes> HostFiles() const {
    std::map<std::string, Bytes> files;
    for (const KindFile& kind : kKinds) files[kind.name] = dir_.Read(kind.name);
    return files;
  }
  // The files with each record of race 1 made over by change, every other byte as it was.
  template <typename Change>
  std::map<std::string, Bytes> Race1Changed(const std::map<std::string, Bytes>& before,
                                            const Change& change) const {
    std::map<std::string, Bytes> expected = before;
    for (const KindFile& kind : kKinds) {
      Bytes& file = expected[kind.name];
      int owned = 0;
      for (int record = 1; record <= kRecords; ++record) {
        if (Owner(file, kind, record) != 1) continue;
        change(kind, file, RecordStart(record, kind.record_size));
        ++owned;
      }
      EXPECT_GT(owned, 0) << "race 1 owns records of " << kind.name << " in the real game";
    }
    return expected;
  }
  int Changes() const {
    const std::string log = Run({"log"}).out;
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  }
};

TEST_F(HandoverRealGame, GivesEveryRecordOfTheRaceToAnotherInOneChange) {
  const std::map<std::string, Bytes> before = HostFiles();
  const CommandRun run = Run({"handover", "1", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  // A hull of race 1's list that race 5's lacks is what check would find after it.
  EXPECT_EQ(run.err,
            "tarnwick: warning: ship 421: ST 8 is not in race 5's ship list\n"
            "tarnwick: race 1's 3 planets, 3 ships and 1 starbase go to race 5\n");

  const auto expected =
      Race1Changed(before, [](const KindFile& kind, Bytes& file, std::size_t start) {
        PutLittleEndian(file, start + kind.owner_at, 5, 2);
      });
  EXPECT_EQ(HostFiles(), expected);
  EXPECT_EQ(Changes(), 1);

  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(HostFiles(), before) << "undo gives every byte back";
}

TEST_F(HandoverRealGame, RemovesTheRaceAsTheHostsToolsDoInOneChange) {
  const std::map<std::string, Bytes> before = HostFiles();
  const CommandRun rehearsed = Run({"handover", "1", "0", "--dry-run"});
  ASSERT_EQ(rehearsed.status, 0) << rehearsed.err;
  EXPECT_NE(rehearsed.out.find("ship\t303\tRA\t1\t0\n"), std::string::npos) << rehearsed.out;
  EXPECT_NE(rehearsed.out.find("planet\t140\tCT\t6\t0\n"), std::string::npos) << rehearsed.out;
  EXPECT_EQ(HostFiles(), before);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));

  const CommandRun run = Run({"handover", "1", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  // A planet without an owner holds no colonists, no tax and a happiness of 100, as every
  // unowned planet of the real game does; a ship or base removed is its number alone.
  const auto expected =
      Race1Changed(before, [](const KindFile& kind, Bytes& file, std::size_t start) {
        if (kind.name == kPlanets.name) {
          PutLittleEndian(file, start, 0, 2);
          PutLittleEndian(file, start + 29, 0, 4);
          PutLittleEndian(file, start + 65, 0, 2);
          PutLittleEndian(file, start + 69, 100, 2);
          return;
        }
        std::fill(file.begin() + static_cast<std::ptrdiff_t>(start + 2),
                  file.begin() + static_cast<std::ptrdiff_t>(start + kind.record_size), 0);
      });
  EXPECT_EQ(HostFiles(), expected);
  EXPECT_EQ(Changes(), 1);

  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(HostFiles(), before) << "undo gives every byte back";
}

}  // namespace
}  // namespace tarnwick
