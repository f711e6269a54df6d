// Writing a change's fields into the game files, all or none as far as the system lets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/byte_file.h"
#include "files/run_time_error.h"
#include "journal/journal_change.h"

namespace tarnwick {

// Bytes of a game file as a change read them under the journal's lock, from start on.
struct ReadBytes {
  ByteFile* file;
  std::uint32_t start;
  std::vector<std::uint8_t> bytes;
};

// The fields of a change, each with the open game file it is written into.
struct ChangeFields {
  std::vector<JournalField> lines;
  std::vector<ByteFile*> files;  // lines[i] is written into files[i]
  // What the change read of its files: the bytes between the fields of a run are written from
  // here, as they are (WriteRuns).
  std::vector<ReadBytes> read;
};

// Writes each run of fields (WriteRuns: a record's, or records' one after another) with one
// positioned write, from its first changed byte to its last, then flushes each file.
// When a write or a flush fails (or anything else is thrown), the change is taken back before the
// error goes on: every run begun that no longer holds its old bytes gets them again with one
// positioned write, the files are flushed, then forget is called (it cuts the journal back).
// When any of that fails, or forget gives false, the run-time error goes on with
// left_behind after its place, to say what stays as a crash would leave it.
// Each file must still be the one at its name before the first write and after the flush
// (RunTimeError 116 otherwise), as another program may replace it meanwhile. After the flush
// the file now at the name decides: where it holds every field as written (a copy taken after
// the writes) the change stands; where it holds none, the change is taken back as above and
// the 116 goes on; where it holds some, the change stays as a crash would leave it and the 116
// goes on with left_behind.
void WriteFields(const ChangeFields& fields, const std::function<bool()>& forget,
                 const std::string& left_behind);

// Before a change is journaled or written: each file the fields lie in is still the one at
// the name it was found under (FileHandle::RequireStillAtName), or RunTimeError 116 names it.
void RequireStillAtTheirNames(const ChangeFields& fields);

// The files the fields lie in, each once, in the order of the fields.
std::vector<ByteFile*> FilesOf(const ChangeFields& fields);

}  // namespace tarnwick
