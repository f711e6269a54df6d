#include "cli/missing_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "cli/exit_status.h"
#include "files/file_names.h"
#include "files/root_directory.h"
#include "text/quoted.h"

namespace tarnwick {

namespace {

std::string HereQuoted() {
  std::error_code failed;
  const std::filesystem::path here = std::filesystem::current_path(failed);
  return failed ? "the current directory" : Quoted(here.string());
}

// Whether the current directory holds one of the game's host files, in any case: then it is
// the game, and naming -C would mislead.
bool InGame() {
  for (const std::string_view name : {"pdata.hst", "ship.hst", "bdata.hst"}) {
    std::error_code failed;
    if (std::filesystem::exists(FindIgnoringCase(name), failed)) return true;
  }
  return false;
}

}  // namespace

std::string WhyNotOpened(int error) {
  switch (error) {
    case EISDIR:
      return "it is a directory";
    case ENXIO:  // a FIFO, socket or device, as the open tells any file of no bytes
    case ENODEV:
      return "it is not a regular file";
    default:
      return std::strerror(error);
  }
}

CommandRefusal GameFileMissingHere(const std::string& what, std::string_view looked_for,
                                   RootHint hint) {
  const std::string root = RootLookedIn(looked_for);
  if (!root.empty()) {
    return CommandRefusal(
        exit_status::kFileMissing,
        what + " in " + HereQuoted() + " and in the root directory " + Quoted(root));
  }
  const bool in_game = InGame();
  std::string ways;
  if (!in_game) ways = "-C DIR works on the game in DIR";
  if (hint == RootHint::kOffered && KeptInRoot(looked_for)) {
    ways += (ways.empty() ? "" : ", ") + std::string("--root DIR looks in DIR after it");
  }
  return CommandRefusal(exit_status::kFileMissing,
                        what + " in " + HereQuoted() + (ways.empty() ? "" : " (" + ways + ")"));
}

CommandRefusal GameFileNotOpened(std::string_view name, int error, OpenedFor wanted) {
  const std::string file(name);
  const bool change = wanted == OpenedFor::kChange;
  if (error == ENOENT || error == ENOTDIR) {
    return GameFileMissingHere(file + (change ? " is missing or not writable" : " is missing"),
                               file);
  }
  return CommandRefusal(
      exit_status::kFileMissing,
      file + " in " + HereQuoted() +
          (change ? " cannot be opened for reading and writing: " : " cannot be read: ") +
          WhyNotOpened(error));
}

const KindRecords& NeededRecords(Game& game, const RecordLayout& layout) {
  const KindRecords* records = game.Records(layout);
  if (records == nullptr) {
    throw GameFileNotOpened(layout.file_name, game.WhyNotRead(layout), OpenedFor::kReading);
  }
  return *records;
}

}  // namespace tarnwick
