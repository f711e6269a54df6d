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
bool PutBack(const ChangeFields& fields, std::size_t reached) {
  try {
    FieldReader now;
    std::vector<ByteFile*> written;
    for (std::size_t i = 0; i < reached; ++i) {
      const JournalField& line = fields.lines[i];
      ByteFile* file = fields.files[i];
      if (now.Read(*file, line.position, line.old_bytes.size()) != line.old_bytes) {
        file->WriteAt(line.position, line.old_bytes);
        if (std::find(written.begin(), written.end(), file) == written.end()) {
          written.push_back(file);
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
  std::size_t reached = 0;  // the fields whose write was begun
  try {
    for (; reached < fields.lines.size();) {
      const JournalField& line = fields.lines[reached];
      ++reached;
      fields.files[reached - 1]->WriteAt(line.position, line.new_bytes);
    }
    for (ByteFile* file : FilesOf(fields)) file->Sync();
  } catch (const RunTimeError& error) {
    if (!PutBack(fields, reached) || !forget()) throw WithNote(error, left_behind);
    throw;
  } catch (...) {
    if (PutBack(fields, reached)) forget();
    throw;
  }
}

}  // namespace tarnwick
