// The Debian packages each make target checks for before it builds: what it needs, no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

using Packages = std::set<std::string>;

const std::string kScript = std::string(TARNWICK_SOURCE_DIR) + "/scripts/dependencies.sh";

// Runs the script with --list and takes one package from each output line. The set drops order and
// repeats, so the tests compare only which packages are named. The status is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value.
Packages Listed(const std::string& target) {
  testing::GameDir dir;
  const testing::CommandRun run =
      testing::RunCommand("/bin/bash", {kScript, "--list", target}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.err;
  Packages packages;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) packages.insert(line);
  return packages;
}

Packages Joined(std::vector<Packages> lists) {
  Packages all;
  for (const Packages& list : lists) all.insert(list.begin(), list.end());
  return all;
}

const Packages kRun = {"g++", "make", "cmake", "libncurses-dev", "zlib1g-dev"};

TEST(DependencyLists, EachTargetNeedsWhatItBuildsAndRunsWith) {
  const Packages test = {"libgtest-dev", "libvterm-dev", "strace"};
  const Packages fuzz = {"clang", "libclang-rt-dev"};
  const Packages bench = {"libbenchmark-dev"};
  const Packages package = {"dpkg-dev", "groff-base", "file"};
  EXPECT_EQ(Listed("run"), kRun);
  EXPECT_EQ(Listed("test"), Joined({kRun, test}));
  EXPECT_EQ(Listed("fuzz"), Joined({kRun, fuzz}));
  EXPECT_EQ(Listed("bench"), Joined({kRun, bench}));
  EXPECT_EQ(Listed("package"), Joined({kRun, package}));
  // CI also checks the package with lintian, renders the map in chromium and loads the zsh
  // and fish completions in their shells.
  EXPECT_EQ(Listed("ci"),
            Joined({kRun, test, fuzz, bench, package, {"lintian", "chromium", "zsh", "fish"}}));
}

// A machine with every package but two: each target names only those of its own it lacks.
TEST(DependencyLists, TheCheckNamesOnlyThePackagesItsTargetLacks) {
  const testing::GameDir tools;
  const auto write_tool = [&](const std::string& name, const std::string& script) {
    const std::string text = "#!/bin/sh\n" + script + "\n";
    tools.Write(name, testing::Bytes(text.begin(), text.end()));
    std::filesystem::permissions(tools.Path() / name, std::filesystem::perms::owner_all);
  };
  // dpkg-query -W -f=FORMAT PACKAGE
  write_tool("dpkg-query",
             "case $3 in libvterm-dev|file) echo 'unknown ok not-installed' ;; "
             "*) printf 'install ok installed' ;; esac");
  write_tool("id", "echo 1000");  // not root, so nothing is installed
  write_tool("apt-get", "exit 1");
  const std::vector<std::string> path = {"PATH=" + tools.Path().string() + ":/usr/bin:/bin"};
  const auto check = [&](const std::string& target) {
    return testing::RunCommand("/bin/bash", {kScript, target}, tools.Path(), path);
  };
  for (const char* target : {"run", "fuzz", "bench"}) {
    const testing::CommandRun run = check(target);
    EXPECT_EQ(run.status, 0) << target << ": " << run.err;
  }
  EXPECT_EQ(check("test").err, "Missing packages; run: sudo apt-get install libvterm-dev\n");
  EXPECT_EQ(check("package").err, "Missing packages; run: sudo apt-get install file\n");
  EXPECT_EQ(check("ci").status, 1);

  // As root it installs what is missing, a line on standard output as each step starts
  // (make shows them while it waits) and apt-get's own output kept to itself.
  write_tool("id", "echo 0");
  write_tool("apt-get", "echo \"$*\" >>apt-get.calls; echo 'Reading package lists...'");
  const testing::CommandRun installed = check("test");
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.out,
            "updating the package lists (apt-get update)...\n"
            "installing libvterm-dev (apt-get)...\n");
  EXPECT_EQ(installed.err, "");
  const testing::Bytes calls = tools.Read("apt-get.calls");
  EXPECT_EQ(std::string(calls.begin(), calls.end()), "update -qq\ninstall -y -qq libvterm-dev\n");
}

}  // namespace
}  // namespace tarnwick
