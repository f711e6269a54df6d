#include "cli/snapshot_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <sstream>

#include <zlib.h>

#include "cli/command_modes.h"
#include "cli/missing_file.h"
#include "files/game_file_names.h"
#include "files/posix_io.h"
#include "files/root_directory.h"
#include "files/run_time_error.h"
#include "journal/journal_file.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

constexpr std::string_view kManifestHeader = "# tarnwick snapshot 1";

template <typename Number>
bool ParsedNumber(const std::string& word, Number& number, int base = 10) {
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, number, base);
  return !word.empty() && error == std::errc() && at == end;
}

// One line of the manifest as words; false at its end.
bool NextWords(std::istringstream& text, std::vector<std::string>& words) {
  std::string line;
  if (!std::getline(text, line)) return false;
  words.clear();
  std::istringstream split(line);
  for (std::string word; split >> word;) words.push_back(word);
  return true;
}

// A manifest names only the game files a snapshot keeps, so none, edited, can lead a restore
// to another file.
bool KeptInSnapshots(std::string_view name) {
  return name != kJournalName && std::ranges::find(kGameFileNames, name) != kGameFileNames.end();
}

Snapshot ParsedManifest(const std::string& name, const std::string& text) {
  Snapshot snapshot;
  snapshot.name = name;
  std::istringstream lines(text);
  std::vector<std::string> words;
  std::size_t line = 0;
  const auto malformed = [&] {
    return RunTimeError(EINVAL, "read " + SnapshotPath(name) + "/" + std::string(kManifestName) +
                                    " line " + std::to_string(line));
  };
  std::string first;
  ++line;
  if (!std::getline(lines, first) || first != kManifestHeader) throw malformed();
  bool seen_journal = false;
  while (NextWords(lines, words)) {
    ++line;
    if (words.size() == 2 && words[0] == "turn") {
      std::int32_t turn = 0;
      if (!ParsedNumber(words[1], turn)) throw malformed();
      snapshot.turn = turn;
    } else if (words.size() == 2 && words[0] == "made") {
      snapshot.made = words[1];
    } else if (words.size() == 3 && words[0] == "journal") {
      if (!ParsedNumber(words[1], snapshot.journal_size) ||
          !ParsedNumber(words[2], snapshot.last_change)) {
        throw malformed();
      }
      seen_journal = true;
    } else if (words.size() == 4 && words[0] == "file") {
      FileDigest digest{words[1]};
      if (!ParsedNumber(words[2], digest.size) || !ParsedNumber(words[3], digest.crc, 16) ||
          !KeptInSnapshots(words[1])) {
        throw malformed();
      }
      snapshot.files.push_back(digest);
    } else {
      throw malformed();
    }
  }
  if (!seen_journal || snapshot.made.empty()) throw malformed();
  return snapshot;
}

// The whole of the file at path; not_opened, which must throw, is told why one that is there
// cannot be opened.
std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path,
                                                   const std::function<void(int)>& not_opened) {
  // Never waits on a FIFO of the name.
  const RegularOpen opened = OpenIfRegular(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (opened.fd < 0) {
    if (opened.error == ENOENT || opened.error == ENOTDIR) return std::nullopt;
    not_opened(opened.error);
  }
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> block(kReadBlock);
  for (;;) {
    const ssize_t count = Retrying([&] { return read(opened.fd, block.data(), block.size()); });
    if (count < 0) {
      const int error = errno;
      close(opened.fd);
      throw RunTimeError(error, "read " + path);
    }
    if (count == 0) break;
    bytes.insert(bytes.end(), block.begin(), block.begin() + count);
  }
  close(opened.fd);
  return bytes;
}

}  // namespace

std::string SnapshotPath(std::string_view name) {
  return std::string(kSnapshotsFolder) + "/" + std::string(name);
}

void RequirePlainName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    throw UsageError("a snapshot's name is one plain name, not " + Quoted(std::string(name)));
  }
}

std::string ManifestText(const Snapshot& snapshot) {
  std::string text = std::string(kManifestHeader) + "\n";
  if (snapshot.turn) text += "turn " + std::to_string(*snapshot.turn) + "\n";
  text += "made " + snapshot.made + "\n";
  text += "journal " + std::to_string(snapshot.journal_size) + " " +
          std::to_string(snapshot.last_change) + "\n";
  for (const FileDigest& file : snapshot.files) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(file.crc));
    text += "file " + file.name + " " + std::to_string(file.size) + " " + crc + "\n";
  }
  return text;
}

std::optional<Snapshot> ReadSnapshot(const std::string& name) {
  const std::optional<std::vector<std::uint8_t>> manifest =
      WholeFile(SnapshotPath(name) + "/" + std::string(kManifestName));
  if (!manifest) return std::nullopt;
  return ParsedManifest(name, std::string(manifest->begin(), manifest->end()));
}

std::vector<Snapshot> EverySnapshot() {
  std::vector<Snapshot> snapshots;
  DIR* folder = opendir(std::string(kSnapshotsFolder).c_str());
  if (folder == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR) return snapshots;
    throw RunTimeError(errno, "read " + std::string(kSnapshotsFolder));
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(folder);
  for (const std::string& name : names) {
    if (std::optional<Snapshot> snapshot = ReadSnapshot(name)) snapshots.push_back(*snapshot);
  }
  std::sort(snapshots.begin(), snapshots.end(), [](const Snapshot& a, const Snapshot& b) {
    const std::int32_t a_turn = a.turn.value_or(0);
    const std::int32_t b_turn = b.turn.value_or(0);
    return a_turn != b_turn ? a_turn < b_turn : a.name < b.name;
  });
  return snapshots;
}

std::optional<std::vector<std::uint8_t>> WholeFile(const std::string& path) {
  return ReadWhole(path, [&](int error) { throw RunTimeError(error, "open " + path); });
}

std::optional<std::vector<std::uint8_t>> GameFileBytes(std::string_view name) {
  return ReadWhole(FindGameFile(name),
                   [&](int error) { throw GameFileNotOpened(name, error, OpenedFor::kReading); });
}

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (std::size_t at = 0; at < bytes.size(); at += kReadBlock) {
    const std::size_t count = std::min(kReadBlock, bytes.size() - at);
    crc = crc32(crc, bytes.data() + at, static_cast<uInt>(count));
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace tarnwick
