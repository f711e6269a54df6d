// A race handed over on a copy of the real game: every record of race 1 and nothing else
// changed, in one change, which undo takes back byte for byte. A game without mines.hst is
// given one of the test's own, with minefields of race 1 among others'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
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
  std::size_t prefix;
  int record_size;
  std::size_t owner_at;
};

constexpr KindFile kPlanets = {"pdata.hst", 2, 85, 0};
constexpr KindFile kMinefields = {"mines.hst", 0, 12, 4};
constexpr KindFile kKinds[] = {
    kPlanets, {"ship.hst", 2, 107, 2}, {"bdata.hst", 2, 156, 2}, kMinefields};

std::size_t Start(const KindFile& kind, int record) {
  return kind.prefix + static_cast<std::size_t>((record - 1) * kind.record_size);
}

// The records the file holds whole, 500 at most (bdata.hst's closing word is none).
int Records(const Bytes& file, const KindFile& kind) {
  const auto whole =
      static_cast<int>((file.size() - kind.prefix) / static_cast<std::size_t>(kind.record_size));
  return std::min(whole, kRecords);
}

int Owner(const Bytes& file, const KindFile& kind, int record) {
  return testing::ReadSignedWord(file, Start(kind, record) + kind.owner_at);
}

// Minefields 3 and 9 race 1's, 4 race 5's, 7 race 2's, each in the galaxy and no web; the
// empty records' bytes patterned but owner and units.
Bytes OwnMinefields() {
  Bytes mines =
      testing::PatternedBytes(static_cast<std::size_t>(kRecords * kMinefields.record_size));
  for (int record = 1; record <= kRecords; ++record) {
    PutLittleEndian(mines, Start(kMinefields, record) + kMinefields.owner_at, 0, 2);
    PutLittleEndian(mines, Start(kMinefields, record) + 6, 0, 4);
  }
  for (const auto& [record, owner, units] :
       {std::tuple{3, 1, 900}, {9, 1, 40}, {4, 5, 2500}, {7, 2, 100}}) {
    const std::size_t start = Start(kMinefields, record);
    PutLittleEndian(mines, start, static_cast<std::uint32_t>(1000 + record), 2);
    PutLittleEndian(mines, start + 2, 2000, 2);
    PutLittleEndian(mines, start + kMinefields.owner_at, static_cast<std::uint32_t>(owner), 2);
    PutLittleEndian(mines, start + 6, static_cast<std::uint32_t>(units), 4);
    PutLittleEndian(mines, start + 10, 0, 2);
  }
  return mines;
}

class HandoverRealGame : public testing::RealGameCommandTest {
 protected:
  void SetUp() override {
    RealGameCommandTest::SetUp();
    if (IsSkipped()) return;
    if (!dir_.Exists(kMinefields.name)) dir_.Write(kMinefields.name, OwnMinefields());
  }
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
      for (int record = 1; record <= Records(file, kind); ++record) {
        if (Owner(file, kind, record) != 1) continue;
        change(kind, file, Start(kind, record));
        ++owned;
      }
      EXPECT_GT(owned, 0) << "race 1 owns records of " << kind.name << " in the real game";
    }
    return expected;
  }
  // "race 1's 3 planets, 3 ships, 1 starbase and 2 minefields", as the files hold them.
  std::string Race1Listed() const {
    std::string listed = "race 1's ";
    const char* kinds[] = {"planet", "ship", "starbase", "minefield"};
    for (std::size_t k = 0; k < std::size(kKinds); ++k) {
      const Bytes file = dir_.Read(kKinds[k].name);
      int owned = 0;
      for (int record = 1; record <= Records(file, kKinds[k]); ++record) {
        owned += Owner(file, kKinds[k], record) == 1;
      }
      listed += std::string(k == 0                       ? ""
                            : k + 1 == std::size(kKinds) ? " and "
                                                         : ", ") +
                std::to_string(owned) + " " + kinds[k] + (owned == 1 ? "" : "s");
    }
    return listed;
  }
  // The first minefield of race 1.
  int Race1Minefield() const {
    const Bytes mines = dir_.Read(kMinefields.name);
    for (int record = 1; record <= Records(mines, kMinefields); ++record) {
      if (Owner(mines, kMinefields, record) == 1) return record;
    }
    return 0;
  }
  int Changes() const {
    const std::string log = Run({"log"}).out;
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  }
};

TEST_F(HandoverRealGame, GivesEveryRecordOfTheRaceToAnotherInOneChange) {
  const std::map<std::string, Bytes> before = HostFiles();
  const std::string listed = Race1Listed();
  const CommandRun run = Run({"handover", "1", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  // A hull of race 1's list that race 5's lacks is what check would find after it.
  EXPECT_EQ(run.err,
            "tarnwick: warning: ship 421: ST 8 is not in race 5's ship list\n"
            "tarnwick: " +
                listed + " go to race 5\n");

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
  EXPECT_NE(
      rehearsed.out.find("minefield\t" + std::to_string(Race1Minefield()) + "\towner\t1\t0\n"),
      std::string::npos)
      << rehearsed.out;
  EXPECT_EQ(HostFiles(), before);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));

  const CommandRun run = Run({"handover", "1", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\n");
  // A planet without an owner holds no colonists, no tax and a happiness of 100, as every
  // unowned planet of the real game does; a ship or base removed is its number alone, a
  // minefield nothing at all.
  const auto expected =
      Race1Changed(before, [](const KindFile& kind, Bytes& file, std::size_t start) {
        if (kind.name == kMinefields.name) {
          std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(start), kind.record_size, 0);
          return;
        }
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
