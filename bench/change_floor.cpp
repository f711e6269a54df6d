// change_floor FILE JOURNAL BYTES APPENDED WRITTEN PRINTED WARNED [INPUT]: the floor of a change
// of a whole file as a process. BYTES holds what the change appends to the journal, then the
// file it leaves, then its standard output and error, of the sizes given. It reads INPUT, the
// journal and FILE whole; appends to the journal with one write and flushes it; writes FILE
// with one write and flushes it; and prints with one write each. Reading BYTES is the one
// thing it does that the change does not.
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Bytes {
  char* data = nullptr;
  size_t size = 0;
};

// Into memory of its own, left to the end of the process as the file's bytes are.
Bytes ReadWhole(const char* name, bool& done) {
  const int fd = open(name, O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) {
    done = false;
    return {};
  }
  Bytes bytes{static_cast<char*>(std::malloc(static_cast<size_t>(status.st_size) + 1)),
              static_cast<size_t>(status.st_size)};
  done = done && read(fd, bytes.data, bytes.size) == status.st_size;
  close(fd);
  return bytes;
}

bool WriteAll(int fd, const char* bytes, size_t size) {
  return size == 0 || write(fd, bytes, size) == static_cast<ssize_t>(size);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8 && argc != 9) return 2;
  size_t sizes[4];
  for (int size = 0; size < 4; ++size) sizes[size] = std::strtoul(argv[4 + size], nullptr, 10);
  bool done = true;
  if (argc == 9) ReadWhole(argv[8], done);
  ReadWhole(argv[2], done);
  ReadWhole(argv[1], done);
  const Bytes bytes = ReadWhole(argv[3], done);
  if (!done || bytes.size != sizes[0] + sizes[1] + sizes[2] + sizes[3]) return 1;
  const char* appended = bytes.data;
  const char* written = appended + sizes[0];
  const char* printed = written + sizes[1];
  const char* warned = printed + sizes[2];

  const int journal = open(argv[2], O_WRONLY | O_APPEND | O_CLOEXEC);
  const int file = open(argv[1], O_WRONLY | O_CLOEXEC);
  done = journal >= 0 && file >= 0 && WriteAll(journal, appended, sizes[0]) &&
         fdatasync(journal) == 0 &&
         pwrite(file, written, sizes[1], 0) == static_cast<ssize_t>(sizes[1]) &&
         fdatasync(file) == 0 && WriteAll(STDOUT_FILENO, printed, sizes[2]) &&
         WriteAll(STDERR_FILENO, warned, sizes[3]);
  close(file);
  close(journal);
  return done ? 0 : 1;
}
