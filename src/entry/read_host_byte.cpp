/*
 * Reads from the shared HostFile, which must be open and positioned first.
 */
#include "entry/read_host_byte.h"

#include "files/game_files.h"

namespace tarnwick {

std::uint8_t ReadHostByte() {
  return HostFile.ReadByte();
}

}  // namespace tarnwick
