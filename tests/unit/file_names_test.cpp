#include "files/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "descriptor_limit.h"
#include "game_dir.h"
#include "run_time_failure.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// An entry of the directory: "name" is a file, "name/" a directory, "name -> target" a
// symbolic link (whose target need not exist).
void MakeEntry(const testing::GameDir& dir, const std::string& entry) {
  const std::size_t arrow = entry.find(" -> ");
  if (arrow != std::string::npos) {
    fs::create_symlink(entry.substr(arrow + 4), entry.substr(0, arrow));
  } else if (entry.ends_with('/')) {
    fs::create_directories(entry);
  } else {
    const fs::path path(entry);
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    dir.Write(entry, {});
  }
}

struct NameCase {
  std::vector<std::string> existing;
  std::string asked;
  std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.asked << " among";
  for (const std::string& entry : c.existing) *out << " [" << entry << "]";
}

class FindIgnoringCaseTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FindIgnoringCaseTest, NamesTheFileTheGameMeans) {
  testing::GameDir dir;
  for (const std::string& entry : GetParam().existing) MakeEntry(dir, entry);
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
        NameCase{{"game/PDATA.HST"}, "game/pdata.hst", "game/pdata.hst"},
        // What is no regular file loses to a variant that is, the exact spelling included.
        NameCase{{"PDATA.HST/", "Pdata.hst"}, "pdata.hst", "Pdata.hst"},
        NameCase{{"pdata.hst/", "Pdata.hst"}, "pdata.hst", "Pdata.hst"},
        NameCase{{"PDATA.HST -> nowhere", "pdata.HST"}, "pdata.hst", "pdata.HST"},
        NameCase{{"PDATA.HST -> folder", "folder/", "pdata.HST"}, "pdata.hst", "pdata.HST"},
        // A link that leads to a regular file is as good as the file.
        NameCase{{"HULLSPEC.DAT/", "HullSpec.dat -> lists/hulls", "lists/hulls"},
                 "hullspec.dat",
                 "HullSpec.dat"},
        // With no regular file among them, what exists is still the file meant (a device the
        // report is sent to, or a directory that then fails to open as it should).
        NameCase{{"TARNWICK.DAT -> /dev/null"}, "tarnwick.dat", "TARNWICK.DAT"},
        NameCase{{"PDATA.HST/", "pdata.hst -> nowhere"}, "pdata.hst", "pdata.hst"},
        NameCase{{"pDATA.HST/", "PDATA.HST/"}, "pdata.hst", "PDATA.HST"}));

// The name as spelt is not taken for the file meant when the directory could not be looked
// through, or a file of another case would pass for missing.
TEST(FindIgnoringCase, ADirectoryThatCannotBeListedIsARunTimeError) {
  if (testing::kSanitized) GTEST_SKIP() << testing::kSanitizedWhyNot;
  testing::GameDir dir;
  dir.Write("PDATA.HST", {});
  const testing::DescriptorLimit none_left(0);
  EXPECT_EQ(testing::FailureOf([] { FindIgnoringCase("pdata.hst"); }).Report(),
            "Runtime error 024 at open pdata.hst byte 0.");
}

}  // namespace
}  // namespace tarnwick
