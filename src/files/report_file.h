// A text file written line by line, each line ended by bytes 13 and 10.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick {

class ReportTextFile {
 public:
  ReportTextFile() = default;
  ~ReportTextFile();
  ReportTextFile(const ReportTextFile&) = delete;
  ReportTextFile& operator=(const ReportTextFile&) = delete;

  void Bind(std::string name);
  const std::string& Name() const { return name_; }

  // Every operation throws RunTimeError on failure.
  void Create();  // a new empty file, or an existing one emptied
  void Write(std::string_view text);
  void WriteNumber(std::int32_t number);
  void EndLine();
  void Close();  // no end-of-file marker is written

 private:
  [[noreturn]] void Fail(int number, const char* operation) const;
  void WriteBytes(std::string_view bytes);
  void CloseQuietly();

  std::string name_;
  int fd_ = -1;
  std::uint32_t position_ = 0;
};

}  // namespace tarnwick
