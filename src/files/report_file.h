// A text file, its lines ended by bytes 13 and 10 in the text written, that takes the place
// of the old file of its name only once it is complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/file_handle.h"

namespace tarnwick {

class ReportTextFile : public FileHandle {
 public:
  // Every operation but Discard throws RunTimeError on failure.

  // Starts the new file beside the old one, under a name no one can guess, and the old one
  // stays whole until Close. Refused before anything is written, the reason after the name
  // ("create map.svg (a FIFO, not a regular file)"): an old file of any spelling that is no
  // regular file (21 a directory, 40 a symbolic link, 6 any other kind); a game file
  // (kGameFileNames), a turn file (kTurnFileNames) or the same file under another name (13);
  // an old file that the user may not write (13). Only where the directory refuses a new file
  // (13, 1, 30) is an old file that may be written emptied and written in place.
  void Create();
  void Write(std::string_view text);
  // Flushes the file to the device and puts it in the old one's place, then flushes the
  // directory that holds the new name; no end-of-file marker is written.
  void Close();
  // Gives up a file that failed part way: the new file goes, the old one stays as it was.
  void Discard();

 private:
  int CreateBeside(mode_t mode);  // 0, or the system's error number
  void CreateInPlace();
  void WriteBytes(std::string_view bytes);

  std::string target_;     // the name the finished file takes, as found in the directory
  std::string temporary_;  // the new file until Close renames it; empty when written in place
};

// Writes text into a new file that takes the place of name only once it is whole; when that
// fails, the old file stays as it was and the error goes on.
void ReplaceWhole(ReportTextFile& file, const std::string& name, std::string_view text);

}  // namespace tarnwick
