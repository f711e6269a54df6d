#include "fault_injection.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>

#include <sys/types.h>
#include <unistd.h>

#include "files/file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"
#include "game_layout.h"

extern "C" {
ssize_t __real_write(int fd, const void* bytes, size_t count);
ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t position);
int __real_fdatasync(int fd);
int __real_fsync(int fd);
int __real_ftruncate(int fd, off_t length);
}

namespace tarnwick::fuzz {
namespace {

// The errors a failing call may give: a full device, a failing one, a file-size limit, a full
// quota, an interrupted call (which the program retries), and a write cut short.
constexpr int kShort = -1;
constexpr int kErrors[] = {ENOSPC, EIO, EFBIG, EDQUOT, EINTR, kShort, EIO, ENOSPC};

const char* ErrorName(int error) {
  switch (error) {
    case ENOSPC:
      return "ENOSPC";
    case EIO:
      return "EIO";
    case EFBIG:
      return "EFBIG";
    case EDQUOT:
      return "EDQUOT";
    case EINTR:
      return "EINTR";
    default:
      return "short write";
  }
}

FaultPlan plan;
int calls = 0;
// The run-time error number the program reports for the failure that fired: a write cut
// short is a short write, a flush that fails one says its error.
int reported = 0;
bool fired = false;
bool killed = false;

// The journal or a game file: what the oracle knows about.
bool Counted(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[PATH_MAX];
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  const std::string target(path, static_cast<std::size_t>(length));
  const std::string name = target.substr(target.rfind('/') + 1);
  return SameIgnoringCase(name, kJournal) || LayoutNamed(name) != nullptr;
}

enum class Outcome { kPass, kFail, kDrop };

// What becomes of a write or flush on fd; error is set for a failure.
Outcome Decide(int fd, int& error) {
  if (killed) return Outcome::kDrop;
  if (plan.kind == FaultPlan::Kind::kNone || fired || !Counted(fd)) return Outcome::kPass;
  if (++calls != plan.call) return Outcome::kPass;
  fired = true;
  if (plan.kind == FaultPlan::Kind::kKill) {
    killed = true;
    return Outcome::kDrop;
  }
  error = kErrors[static_cast<std::size_t>(plan.choice) % std::size(kErrors)];
  return Outcome::kFail;
}

// A write of count bytes to fd; real(n) makes the first n of them. A write cut short makes
// half.
template <typename RealWrite>
ssize_t Write(int fd, size_t count, const RealWrite& real) {
  int error = 0;
  switch (Decide(fd, error)) {
    case Outcome::kDrop:
      return static_cast<ssize_t>(count);
    case Outcome::kFail:
      reported = error == kShort ? kShortWrite : WriteErrorNumber(error);
      if (error != kShort || count < 2) {
        errno = error == kShort ? ENOSPC : error;
        return -1;
      }
      return real(count / 2);
    case Outcome::kPass:
      break;
  }
  return real(count);
}

int Flush(int fd, int (*real)(int)) {
  int error = 0;
  switch (Decide(fd, error)) {
    case Outcome::kDrop:
      return 0;
    case Outcome::kFail:
      errno = error == kShort ? EIO : error;
      reported = WriteErrorNumber(errno);
      return -1;
    case Outcome::kPass:
      break;
  }
  return real(fd);
}

}  // namespace

FaultPlan DecodeFault(std::uint8_t kind, std::uint8_t call) {
  FaultPlan decoded;
  decoded.kind = (kind & 1) ? FaultPlan::Kind::kKill : FaultPlan::Kind::kFail;
  decoded.choice = kind >> 1;
  decoded.call = call + 1;
  return decoded;
}

const char* FaultName(const FaultPlan& plan) {
  switch (plan.kind) {
    case FaultPlan::Kind::kNone:
      return nullptr;
    case FaultPlan::Kind::kKill:
      return "kill";
    case FaultPlan::Kind::kFail:
      break;
  }
  return ErrorName(kErrors[static_cast<std::size_t>(plan.choice) % std::size(kErrors)]);
}

std::vector<std::string> FaultNames() {
  std::vector<std::string> names{FaultName({FaultPlan::Kind::kKill})};
  for (std::size_t choice = 0; choice < std::size(kErrors); ++choice) {
    const std::string name = FaultName({FaultPlan::Kind::kFail, 1, static_cast<int>(choice)});
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

void ArmFault(const FaultPlan& armed) {
  plan = armed;
  calls = 0;
  fired = false;
  killed = false;
  reported = 0;
}

void DisarmFault() {
  ArmFault({});
}

bool FaultFired() {
  return fired;
}

bool Killed() {
  return killed;
}

int InjectedErrorNumber() {
  return reported;
}

}  // namespace tarnwick::fuzz

using tarnwick::fuzz::Flush;
using tarnwick::fuzz::Killed;
using tarnwick::fuzz::Write;

extern "C" {

ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
  return Write(fd, count, [&](size_t part) { return __real_write(fd, bytes, part); });
}

ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t position) {
  return Write(fd, count, [&](size_t part) { return __real_pwrite(fd, bytes, part, position); });
}

int __wrap_fdatasync(int fd) {
  return Flush(fd, __real_fdatasync);
}

int __wrap_fsync(int fd) {
  return Flush(fd, __real_fsync);
}

// A cut is never counted, only dropped after a kill.
int __wrap_ftruncate(int fd, off_t length) {
  return Killed() ? 0 : __real_ftruncate(fd, length);
}

}  // extern "C"
