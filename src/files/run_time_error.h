// The one error a failed file operation raises; the entry point reports it and exits.
#pragma once

#include <stdexcept>
#include <string>

namespace tarnwick {

inline constexpr int kReadPastEnd = 100;
inline constexpr int kShortWrite = 101;
inline constexpr int kFileNotOpen = 103;

class RunTimeError : public std::runtime_error {
 public:
  // place names the operation, the file and the byte position, e.g. "read pdata.hst byte 42".
  RunTimeError(int number, const std::string& place);
  int Number() const { return number_; }
  // "Runtime error " + three digits + " at " + place + ".", as written to standard error.
  std::string Report() const { return what(); }

 private:
  int number_;
};

// What any other exception says in the message that ends the program: "out of memory" for an
// allocation that failed, otherwise its own text with control codes as glyphs.
std::string FailureText(const std::exception& error);

}  // namespace tarnwick
