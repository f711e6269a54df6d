// set_floor FILE RECORD RECORD_SIZE FIELD VALUE JOURNAL LINES: the floor of one field set as
// a process: the record at byte RECORD read, the journal's LINES appended and flushed, then
// the word VALUE written at byte FIELD and flushed.
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 8) return 2;
  const off_t record = std::atol(argv[2]);
  const size_t record_size = static_cast<size_t>(std::atol(argv[3]));
  const off_t field = std::atol(argv[4]);
  const long value = std::atol(argv[5]);
  const unsigned char word[2] = {static_cast<unsigned char>(value & 0xff),
                                 static_cast<unsigned char>((value >> 8) & 0xff)};
  const size_t lines = std::strlen(argv[7]);
  static unsigned char bytes[4096];
  if (record_size > sizeof bytes) return 2;

  const int file = open(argv[1], O_RDWR | O_CLOEXEC);
  const int journal = open(argv[6], O_WRONLY | O_APPEND | O_CLOEXEC);
  if (file < 0 || journal < 0) return 1;
  const bool done = pread(file, bytes, record_size, record) == static_cast<ssize_t>(record_size) &&
                    write(journal, argv[7], lines) == static_cast<ssize_t>(lines) &&
                    fdatasync(journal) == 0 && pwrite(file, word, 2, field) == 2 &&
                    fdatasync(file) == 0;
  close(journal);
  close(file);
  return done ? 0 : 1;
}
