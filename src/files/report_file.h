// A text file written line by line, each line ended by bytes 13 and 10.
#pragma once

#include <cstdint>
#include <string_view>

#include "files/file_handle.h"

namespace tarnwick {

class ReportTextFile : public FileHandle {
 public:
  // Every operation throws RunTimeError on failure.
  void Create();  // a new empty file, or an existing one emptied
  void Write(std::string_view text);
  void WriteNumber(std::int32_t number);
  void EndLine();
  void Close() { CloseDescriptor(); }  // no end-of-file marker is written

 private:
  void WriteBytes(std::string_view bytes);
};

}  // namespace tarnwick
