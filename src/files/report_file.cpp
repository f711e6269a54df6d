#include "files/report_file.h"

#include <cerrno>
#include <cstddef>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "files/posix_io.h"
#include "files/run_time_error.h"

namespace tarnwick {

void ReportTextFile::Create() {
  // An existing file of another spelling is emptied, never joined by a second one.
  if (!OpenDescriptor(O_WRONLY | O_CREAT, 0644)) Fail(WriteErrorNumber(errno), "create");
  // What is no file (a device) cannot be emptied and needs not be.
  const int error = MarkedReadOnly(fd_)                         ? EACCES
                    : ftruncate(fd_, 0) != 0 && errno != EINVAL ? errno
                                                                : 0;
  if (error != 0) {
    CloseQuietly();
    Fail(WriteErrorNumber(error), "create");
  }
}

void ReportTextFile::Write(std::string_view text) {
  WriteBytes(text);
}

void ReportTextFile::WriteNumber(std::int32_t number) {
  WriteBytes(std::to_string(number));
}

void ReportTextFile::EndLine() {
  WriteBytes("\r\n");
}

void ReportTextFile::WriteBytes(std::string_view bytes) {
  RequireOpen("write");
  while (!bytes.empty()) {
    const ssize_t count = WriteRetrying(fd_, bytes.data(), bytes.size());
    if (count < 0) Fail(WriteErrorNumber(errno), "write");
    if (count == 0) Fail(kShortWrite, "write");
    position_ += static_cast<std::uint32_t>(count);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace tarnwick
