// What the command line's exit status tells a script.
#pragma once

namespace tarnwick::exit_status {

inline constexpr int kDone = 0;
inline constexpr int kFileFailure = 1;   // a failed file operation; the report is on stderr
inline constexpr int kUsage = 2;         // the command itself is wrong
inline constexpr int kValueRefused = 3;  // a value outside its field's range
inline constexpr int kUndoRefused = 4;   // undo refused, or nothing to undo
inline constexpr int kFileMissing = 5;   // a game file missing or not writable
inline constexpr int kOutputLost = 6;    // done, but the output was lost: the change stands
inline constexpr int kFound = 7;  // check found something wrong, or diff --exit-code a difference

}  // namespace tarnwick::exit_status
