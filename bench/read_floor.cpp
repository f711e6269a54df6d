// read_floor FILE...: the floor of check and map, each file they read read whole, as od
// would read it, in one process.
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char buffer[65536];
  for (int file = 1; file < argc; ++file) {
    const int fd = open(argv[file], O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    }
    close(fd);
    if (got < 0) return 1;
  }
  return 0;
}
