#include "journal/field_writes.h"

#include <algorithm>
#include <vector>

#include "files/run_time_error.h"
#include "journal/field_reader.h"

namespace tarnwick {
namespace {

// Each field that does not hold its old bytes gets them again, and only the files written
// are flushed: a write that failed may have written nothing, and writing or flushing there
// again could fail the same way (a file-size limit, a device that takes no flush).
bool PutBack(std::span<const PendingField> fields) {
  try {
    FieldReader now;
    std::vector<ByteFile*> written;
    for (const PendingField& field : fields) {
      const JournalField& line = field.line;
      if (now.Read(*field.file, line.position, line.old_bytes.size()) != line.old_bytes) {
        field.file->WriteAt(line.position, line.old_bytes);
        if (std::find(written.begin(), written.end(), field.file) == written.end()) {
          written.push_back(field.file);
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

}  // namespace

std::vector<ByteFile*> FilesOf(std::span<const PendingField> fields) {
  std::vector<ByteFile*> files;
  for (const PendingField& field : fields) {
    if (std::find(files.begin(), files.end(), field.file) == files.end()) {
      files.push_back(field.file);
    }
  }
  return files;
}

void RequireStillAtTheirNames(std::span<const PendingField> fields) {
  for (const ByteFile* file : FilesOf(fields)) file->RequireStillAtName("write");
}

void WriteFields(std::span<const PendingField> fields, const std::function<bool()>& forget,
                 const std::string& left_behind) {
  std::size_t reached = 0;  // the fields whose write was begun
  try {
    for (const PendingField& field : fields) {
      ++reached;
      field.file->WriteAt(field.line.position, field.line.new_bytes);
    }
    for (ByteFile* file : FilesOf(fields)) file->Sync();
  } catch (const RunTimeError& error) {
    if (!PutBack(fields.first(reached)) || !forget()) throw WithNote(error, left_behind);
    throw;
  } catch (...) {
    if (PutBack(fields.first(reached))) forget();
    throw;
  }
}

}  // namespace tarnwick
