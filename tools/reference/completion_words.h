// The words every completion script offers, made from the command line's own tables.
#pragma once

#include <cstddef>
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

// The keys --where takes besides of a kind: KEY_name, the name of each field that names its
// value.
std::string NameKeyWords(const RecordLayout& layout);

// The words of every kind at once, each once, for the modes that look at every kind (check and
// diff).
std::string EveryKindsWords(std::string (*words)(const RecordLayout&));

// An option whose value is a number the game names: a race, a hull, an engine, a planet. Its
// names come from the game's file, where the directory the line names holds it, else from
// fallback: "N<tab>NAME" lines or numbers alone.
struct NamedNumbers {
  std::string_view option;  // the long name
  std::string_view file;    // as the game spells it, found ignoring case
  std::size_t skip;         // bytes before the first name's record
  std::size_t size;         // bytes of one record
  std::size_t length;       // bytes of the name at the record's start
  std::size_t most;         // records read at most
  std::vector<std::string> fallback;
};
std::vector<NamedNumbers> NamedNumberOptions();

// A file name as a glob that matches it in any case: "[rR][aA][cC][eE].[nN][mM]".
std::string AnyCaseGlob(std::string_view name);

// A POSIX sh script that every shell's completion runs to read names from a game's file:
// its arguments the directory, the file's glob, then skip, size, length and most as above; it
// prints "N<tab>NAME" a record, nothing where the file is not there.
std::string_view NamesScript();

// A POSIX sh script that every shell's completion runs to list the snapshots of the game in the
// directory its argument names (restore's, diff --turn's): each folder of the snapshots'
// folder that holds a manifest, a line each; a folder cut short before its manifest is none.
std::string SnapshotsScript();

// A shell function (bash and zsh alike) that prints "N<tab>NAME" (or "N") lines of the values
// of the option its first argument names ("--hull"), from the game in the directory of its
// second.
std::string ValuesFunction(std::string_view name);

// The long names of the options the mode takes, every mode's among them.
std::vector<std::string_view> ModeOptionNames(std::string_view mode);

// A shell function (bash and zsh alike) that echoes the options, as they may be typed, that
// the mode its argument names takes; every option before a mode is named, as options stand
// before the mode too.
std::string ModeOptionsFunction(std::string_view name);

}  // namespace tarnwick
