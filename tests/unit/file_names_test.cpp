#include "files/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_dir.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

struct NameCase {
  std::vector<std::string> existing;
  std::string asked;
  std::string expected;
};

class FindIgnoringCaseTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FindIgnoringCaseTest, NamesTheFileTheGameMeans) {
  testing::GameDir dir;
  for (const std::string& name : GetParam().existing) {
    const fs::path path(name);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    dir.Write(name, {});
  }
  EXPECT_EQ(FindIgnoringCase(GetParam().asked), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Directories, FindIgnoringCaseTest,
    ::testing::Values(
        // The exact spelling wins over a variant that comes first in byte order.
        NameCase{{"HULLSPEC.DAT", "hullspec.dat"}, "hullspec.dat", "hullspec.dat"},
        NameCase{{"HULLSPEC.DAT"}, "hullspec.dat", "HULLSPEC.DAT"},
        NameCase{{"pdata.hst"}, "PDATA.HST", "pdata.hst"},
        NameCase{{"hullSpec.dat", "HullSpec.dat", "HULLSPEC.DAT"}, "hullspec.DAT", "HULLSPEC.DAT"},
        NameCase{{"truehull.dat", "pdata.hs", "pdata.hstx"}, "PDATA.HST", "PDATA.HST"},
        // Only ASCII letters fold: 0xC9 and 0xE9 differ by the case bit but are not one letter.
        NameCase{{"\xC9.DAT"}, "\xE9.DAT", "\xE9.DAT"},
        // A name with a folder in it is left as written.
        NameCase{{"game/PDATA.HST"}, "game/pdata.hst", "game/pdata.hst"}));

}  // namespace
}  // namespace tarnwick
