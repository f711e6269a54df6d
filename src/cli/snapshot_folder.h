// A snapshot of the game: a folder of tarnwick-turns/ holding a whole copy of each game file
// and, written last, a manifest of their names, sizes and CRC-32s. A folder without its
// manifest was cut short and is no snapshot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_change.h"

namespace tarnwick {

inline constexpr std::string_view kSnapshotsFolder = "tarnwick-turns";
inline constexpr std::string_view kManifestName = "manifest";

struct Snapshot {
  std::string name;
  std::optional<std::int32_t> turn;  // from nextturn.hst, where the game had one
  std::string made;                  // local time, RFC 3339
  std::uint64_t journal_size = 0;    // the journal's length up to its last commit line
  std::uint32_t last_change = 0;     // 0 for none
  std::vector<FileDigest> files;     // in the order of kGameFileNames
};

// The snapshot's folder, from the game's directory.
std::string SnapshotPath(std::string_view name);

// A name that is one plain entry of tarnwick-turns/, or UsageError: nothing typed may choose
// another place to write or read.
void RequirePlainName(std::string_view name);

std::string ManifestText(const Snapshot& snapshot);

// The snapshot of that name; nullopt where its folder has no manifest. A manifest that cannot
// be read, or is not as ManifestText writes one, throws RunTimeError naming its line.
std::optional<Snapshot> ReadSnapshot(const std::string& name);

// Every snapshot of the game, turns in order, then names; folders without a manifest left out.
std::vector<Snapshot> EverySnapshot();

// The whole of a regular file, or nullopt where nothing is at the name; RunTimeError for one
// that is there and cannot be read.
std::optional<std::vector<std::uint8_t>> WholeFile(const std::string& path);

// The whole of the game file, found ignoring case (in the root directory too, for one kept
// there), or nullopt where it is missing; one that is there and cannot be opened (a
// directory, a FIFO) is refused as GameFileNotOpened tells it.
std::optional<std::vector<std::uint8_t>> GameFileBytes(std::string_view name);

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes);

}  // namespace tarnwick
