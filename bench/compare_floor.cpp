// compare_floor DIR1 DIR2 FILE...: the floor of diff, each file of both games read whole and
// compared byte by byte, each difference printed (file, position, the two bytes), in one
// process.
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Bytes {
  unsigned char* data = nullptr;
  size_t size = 0;
};

bool ReadWhole(const char* folder, const char* name, Bytes& bytes) {
  char path[4096];
  if (std::snprintf(path, sizeof path, "%s/%s", folder, name) >= static_cast<int>(sizeof path)) {
    return false;
  }
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) return false;
  bytes.size = static_cast<size_t>(status.st_size);
  bytes.data = static_cast<unsigned char*>(std::malloc(bytes.size + 1));
  const bool whole = read(fd, bytes.data, bytes.size) == static_cast<ssize_t>(bytes.size);
  close(fd);
  return whole;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  for (int file = 3; file < argc; ++file) {
    Bytes old_bytes, new_bytes;
    if (!ReadWhole(argv[1], argv[file], old_bytes) || !ReadWhole(argv[2], argv[file], new_bytes)) {
      return 1;
    }
    const size_t common = old_bytes.size < new_bytes.size ? old_bytes.size : new_bytes.size;
    for (size_t position = 0; position < common; ++position) {
      if (old_bytes.data[position] != new_bytes.data[position]) {
        std::printf("%s %zu %u %u\n", argv[file], position, old_bytes.data[position],
                    new_bytes.data[position]);
      }
    }
    if (old_bytes.size != new_bytes.size) {
      std::printf("%s size %zu %zu\n", argv[file], old_bytes.size, new_bytes.size);
    }
    std::free(old_bytes.data);
    std::free(new_bytes.data);
  }
  return 0;
}
