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

}  // namespace tarnwick::testing
