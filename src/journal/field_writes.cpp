#include "journal/field_writes.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <span>
#include <vector>

#include "files/run_time_error.h"
#include "journal/write_runs.h"

namespace tarnwick {
namespace {

// Each run begun that does not hold its old bytes gets them again, and only the files written
// are flushed: a write that failed may have written nothing, and writing or flushing there
// again could fail the same way (a file-size limit, a device that takes no flush).
bool PutBack(const ChangeFields& fields, std::span<const WriteRun> begun) {
  try {
    std::vector<ByteFile*> written;
    for (const WriteRun& run : begun) {
      const std::vector<std::uint8_t> old_bytes = RunBytes(fields, run, Side::kOld);
      if (run.file->ReadAt(run.start, old_bytes.size()) != old_bytes) {
        run.file->WriteAt(run.start, old_bytes);
        if (std::find(written.begin(), written.end(), run.file) == written.end()) {
          written.push_back(run.file);
        }
      }
    }
    for (ByteFile* file : written) file->Sync();
    return true;
  } catch (const RunTimeError&) {
    return false;
  }
}

// The run-time error with more said after its place.
RunTimeError WithNote(const RunTimeError& error, const std::string& note) {
  // The report is "Runtime error NNN at PLACE."
  const std::string report = error.Report();
  const std::size_t place = report.find(" at ") + 4;
  return RunTimeError(error.Number(), report.substr(place, report.size() - place - 1) + note);
}

// How much of a change that was written and flushed the files at their names hold.
enum class AtTheNames { kAll, kSome, kNone };

// How many of the fields written into held the file now at its name holds as written; none
// where no file is there, and none past the end of one too short.
std::size_t HeldAtTheName(const ByteFile& held, const ChangeFields& fields) {
  ByteFile named;
  named.Bind(held.FoundName());
  std::size_t there = 0;
  try {
    if (!named.OpenForReading()) return 0;
    for (std::size_t i = 0; i < fields.lines.size(); ++i) {
      const JournalField& line = fields.lines[i];
      if (fields.files[i] == &held &&
          named.ReadAt(line.position, line.new_bytes.size()) == line.new_bytes) {
        ++there;
      }
    }
  } catch (const RunTimeError&) {
  }
  return there;
}

// After the change is flushed: where a file it wrote is no longer the one at its name
// (replaced, removed or renamed away meanwhile), lost is set to that file's 116 and the file
// at the name is read for its fields.
AtTheNames WhatTheNamesHold(const ChangeFields& fields, std::optional<RunTimeError>& lost) {
  std::size_t there = fields.lines.size();
  for (const ByteFile* file : FilesOf(fields)) {
    try {
      file->RequireStillAtName("write");
    } catch (const RunTimeError& error) {
      if (error.Number() != ESTALE) throw;
      if (!lost) lost = error;
      there -= static_cast<std::size_t>(std::count(fields.files.begin(), fields.files.end(), file));
      there += HeldAtTheName(*file, fields);
    }
  }
  return there == fields.lines.size() ? AtTheNames::kAll
         : there == 0                 ? AtTheNames::kNone
                                      : AtTheNames::kSome;
}

}  // namespace

std::vector<ByteFile*> FilesOf(const ChangeFields& fields) {
  std::vector<ByteFile*> files;
  for (ByteFile* file : fields.files) {
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
  }
  return files;
}

void RequireStillAtTheirNames(const ChangeFields& fields) {
  for (const ByteFile* file : FilesOf(fields)) file->RequireStillAtName("write");
}

void WriteFields(const ChangeFields& fields, const std::function<bool()>& forget,
                 const std::string& left_behind) {
  const std::vector<WriteRun> runs = WriteRuns(fields);
  std::size_t reached = 0;  // the runs whose write was begun
  std::optional<RunTimeError> partly_at_the_name;
  try {
    // Looked at again now that the journal is flushed: a file replaced while it was, and
    // written now, would take the change where nobody reads it.
    RequireStillAtTheirNames(fields);
    while (reached < runs.size()) {
      const WriteRun& run = runs[reached++];
      if (run.lines.size() == 1) {
        run.file->WriteAt(run.start, fields.lines[run.lines.front()].new_bytes);
      } else {
        run.file->WriteAt(run.start, RunBytes(fields, run, Side::kNew));
      }
    }
    for (ByteFile* file : FilesOf(fields)) file->Sync();
    // And once more before the change is told as made. A file replaced during the writes may
    // have been copied before or after them: the file now at the name tells which.
    std::optional<RunTimeError> lost;
    switch (WhatTheNamesHold(fields, lost)) {
      case AtTheNames::kAll:  // the change is where it is read
        break;
      case AtTheNames::kNone:  // taken back, so that no journal claims what the name lacks
        throw *lost;
      case AtTheNames::kSome:  // journaled as a crash would leave it, for undo to take back
        partly_at_the_name = lost;
        break;
    }
  } catch (const RunTimeError& error) {
    if (!PutBack(fields, std::span(runs).first(reached)) || !forget())
      throw WithNote(error, left_behind);
    throw;
  } catch (...) {
    if (PutBack(fields, std::span(runs).first(reached))) forget();
    throw;
  }
  if (partly_at_the_name) throw WithNote(*partly_at_the_name, left_behind);
}

}  // namespace tarnwick
