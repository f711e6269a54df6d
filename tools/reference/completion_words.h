// The words every completion script offers, made from the command line's own tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/record_layout.h"

namespace tarnwick {

// The words with a blank between each.
template <typename Words>
std::string Joined(const Words& words) {
  std::string joined;
  for (const auto& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

// The words of a kind's codes and keys as set takes them.
std::string CodeWords(const RecordLayout& layout);

// The words --where and --fields take of a kind: the key of every field show prints, those
// of the names files too.
std::string WhereWords(const RecordLayout& layout);

// A shell function (bash and zsh alike) that echoes the words of the kind of record its
// argument names.
std::string KindFunction(std::string_view name, std::string (*words)(const RecordLayout&));

// The long names of the options the mode takes, every mode's among them.
std::vector<std::string_view> ModeOptionNames(std::string_view mode);

// A shell function (bash and zsh alike) that echoes the options, as they may be typed, that
// the mode its argument names takes; every option before a mode is named, as options stand
// before the mode too.
std::string ModeOptionsFunction(std::string_view name);

}  // namespace tarnwick
