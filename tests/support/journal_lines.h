// What a journal must look like after any crash, and the tool that makes crashes exact.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tarnwick::testing {

// Whether a journal is readable as written: its first line, then only comments, field lines
// of twelve columns and commit lines of theirs, each whole, no field line after the last
// commit. commits is set to the number of committed changes. An empty text is a journal of
// none.
::testing::AssertionResult WholeJournal(const std::string& journal, int& commits);

// strace, which can signal a program exactly at its Nth call of one kind; none where it is
// not installed or may not trace here (ptrace refused), and why_not then says which.
std::optional<std::string> UsableStrace(std::string& why_not);
// The environment entry a run under strace needs: a sanitizer build's leak check cannot run
// there.
inline const std::string kNoLeakCheck = "ASAN_OPTIONS=detect_leaks=0";

// A test whose runs go through strace (strace_), skipped with the reason where strace cannot
// trace here. Base is ::testing::Test or a ::testing::TestWithParam.
template <typename Base = ::testing::Test>
class StraceTest : public Base {
 protected:
  void SetUp() override {
    std::string why_not;
    strace_ = UsableStrace(why_not);
    if (!strace_) GTEST_SKIP() << why_not;
  }

  std::optional<std::string> strace_;
};

}  // namespace tarnwick::testing
