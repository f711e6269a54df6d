// snapshot and snapshots: a game's files kept whole in a folder of their own, and the list of
// those kept.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_modes.h"
#include "cli/exit_status.h"
#include "cli/snapshot_folder.h"
#include "files/game_file_names.h"
#include "files/posix_io.h"
#include "files/run_time_error.h"
#include "files/standard_output.h"
#include "formats/json_writer.h"
#include "journal/commit_stamp.h"
#include "journal/game_turn.h"
#include "journal/journal_file.h"
#include "text/glyph_text.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

void MakeFolder(const std::string& path, bool may_be_there) {
  if (mkdir(path.c_str(), 0777) == 0) return;
  if (errno == EEXIST && may_be_there) return;
  if (errno == EEXIST) {
    struct stat manifest {};
    if (lstat((path + "/" + std::string(kManifestName)).c_str(), &manifest) != 0) {
      // Left by a run that was killed before it finished; no one's snapshot.
      throw CommandRefusal(exit_status::kUsage,
                           Quoted(path) +
                               " is there without a manifest, cut short; remove it "
                               "or give another name");
    }
    throw CommandRefusal(exit_status::kUsage, "the snapshot " + Quoted(path) +
                                                  " is there already; it is never overwritten");
  }
  if (errno == ENOTDIR) {
    throw CommandRefusal(
        exit_status::kFileMissing,
        std::string(kSnapshotsFolder) + " is not a folder; snapshots are kept in one");
  }
  throw RunTimeError(errno, "make " + path);
}

void Flushed(int fd, const std::string& path) {
  if (SyncRetrying(fd) != 0) {
    const int error = errno;
    close(fd);
    throw RunTimeError(error, "flush " + path);
  }
  if (close(fd) != 0) throw RunTimeError(errno, "close " + path);
}

// A new file holding the bytes, written whole and flushed.
void WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw RunTimeError(errno, "make " + path);
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t count = WriteRetrying(fd, bytes.data() + at, bytes.size() - at);
    if (count <= 0) {
      const int error = count < 0 ? WriteErrorNumber(errno) : kShortWrite;
      close(fd);
      throw RunTimeError(error, "write " + path + " byte " + std::to_string(at));
    }
    at += static_cast<std::size_t>(count);
  }
  Flushed(fd, path);
}

void FlushFolder(const std::string& path) {
  const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw RunTimeError(errno, "open " + path);
  Flushed(fd, path);
}

// Copies every game file there is into the folder, then the manifest under a passing name,
// renamed into place once flushed: until then the folder is no snapshot.
void FillSnapshot(const std::string& folder, Snapshot& snapshot) {
  for (const std::string_view name : kGameFileNames) {
    if (name == kJournalName) continue;
    const std::optional<std::vector<std::uint8_t>> bytes = GameFileBytes(name);
    if (!bytes) continue;
    WriteWhole(folder + "/" + std::string(name), *bytes);
    snapshot.files.push_back(
        {std::string(name), static_cast<std::uint32_t>(bytes->size()), Crc32(*bytes)});
  }
  const std::string text = ManifestText(snapshot);
  const std::string manifest = folder + "/" + std::string(kManifestName);
  WriteWhole(manifest + ".part", std::vector<std::uint8_t>(text.begin(), text.end()));
  if (rename((manifest + ".part").c_str(), manifest.c_str()) != 0) {
    throw RunTimeError(errno, "rename " + manifest + ".part");
  }
  FlushFolder(folder);
}

}  // namespace

int RunSnapshot(const Arguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (words.size() > 2) throw UsageError("snapshot takes at most one name");
  Snapshot snapshot;
  snapshot.turn = GameTurn();
  if (words.size() == 2) {
    snapshot.name = words[1];
  } else if (snapshot.turn) {
    snapshot.name = std::to_string(*snapshot.turn);
  } else {
    throw UsageError("the game has no turn in nextturn.hst to name the snapshot by; give a name");
  }
  RequirePlainName(snapshot.name);
  // No change comes between the copies.
  std::optional<JournalLock> journal;
  if (JournalEnabled()) journal.emplace(false);
  if (journal && journal->Exists()) {
    const JournalTail& tail = journal->Tail();
    snapshot.journal_size = tail.committed_end;
    snapshot.last_change = static_cast<std::uint32_t>(tail.NextNumber() - 1);
  }
  snapshot.made = LocalTimeText(std::time(nullptr));
  const std::string folder = SnapshotPath(snapshot.name);
  MakeFolder(std::string(kSnapshotsFolder), true);
  MakeFolder(folder, false);
  try {
    FillSnapshot(folder, snapshot);
  } catch (...) {
    // The folder is this run's own: what it holds of a snapshot cut short goes with it.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    throw;
  }
  PrintOut(CheckedGlyphText(folder) + "\n");
  return exit_status::kDone;
}

int RunSnapshots(const Arguments& arguments) {
  if (arguments.words.size() > 1) throw UsageError("snapshots takes no arguments");
  const bool json = arguments.json;
  std::string out;
  for (const Snapshot& snapshot : EverySnapshot()) {
    if (json) {
      JsonWriter line;
      line.Text("name", CheckedGlyphText(snapshot.name));
      line.OptionalNumber("turn", snapshot.turn);
      line.Text("made", CheckedGlyphText(snapshot.made));
      line.Number("files", static_cast<std::int64_t>(snapshot.files.size()));
      line.Number("last_change", snapshot.last_change);
      out += line.Finish();
    } else {
      out += CheckedGlyphText(snapshot.name) + "\t" +
             (snapshot.turn ? "turn " + std::to_string(*snapshot.turn) : "no turn") + "\t" +
             CheckedGlyphText(snapshot.made) + "\t" + std::to_string(snapshot.files.size()) +
             " files\n";
    }
  }
  PrintOut(out);
  return exit_status::kDone;
}

}  // namespace tarnwick
