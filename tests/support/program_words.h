// A command line as main receives it, for running the program's own parser in-process.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tarnwick::testing {

// The words after the program's name; argv() ends with the null pointer main is given.
class ProgramWords {
 public:
  explicit ProgramWords(std::vector<std::string> words) : words_(std::move(words)) {
    words_.insert(words_.begin(), "tarnwick");
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
  }
  ProgramWords(const ProgramWords&) = delete;
  ProgramWords& operator=(const ProgramWords&) = delete;

  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace tarnwick::testing
