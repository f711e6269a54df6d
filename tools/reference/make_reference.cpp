// Writes what is made from the record descriptions and the command line's own tables, so that
// no copy of them is kept by hand: the bash, zsh and fish completion scripts, and the manual page's
// table of every field code.
#include <cstdio>
#include <string>
#include <string_view>

#include "code_table.h"
#include "completion_script.h"
#include "other_shells.h"

int main(int argc, char** argv) {
  const std::string_view what = argc == 2 ? argv[1] : "";
  std::string text;
  if (what == "completion") {
    text = tarnwick::CompletionScript();
  } else if (what == "zsh") {
    text = tarnwick::ZshCompletionScript();
  } else if (what == "fish") {
    text = tarnwick::FishCompletionScript();
  } else if (what == "codes") {
    text = tarnwick::ManualCodeTable();
  } else {
    std::fputs("usage: make_reference completion|zsh|fish|codes\n", stderr);
    return 2;
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
