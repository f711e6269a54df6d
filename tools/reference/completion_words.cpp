#include "completion_words.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/place_fields.h"
#include "cli/shown_record.h"
#include "cli/snapshot_folder.h"
#include "gamedata/game_names.h"
#include "gamedata/value_names.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"
#include "records/record_limits.h"
#include "records/spec_kinds.h"

namespace tarnwick {

std::string CodeWords(const RecordLayout& layout) {
  std::vector<std::string> words;
  for (const RecordField* row : CommandRows(layout)) {
    if (row->spec.code.empty() && !ChangedByKey(*row)) continue;
    words.push_back(row->spec.code.empty() ? FieldKey(layout, *row) : RowCode(layout, *row));
  }
  return Joined(words);
}

std::string WhereWords(const RecordLayout& layout) {
  std::vector<std::string> words;
  for (const RecordField* row : CommandRows(layout)) {
    if (ShowsField(*row)) words.push_back(FieldKey(layout, *row));
  }
  for (const PlaceKey& place : PlaceKeys(layout)) words.emplace_back(place.key);
  return Joined(words);
}

std::string NameKeyWords(const RecordLayout& layout) {
  std::vector<std::string> words;
  for (const RecordField* row : CommandRows(layout)) {
    if (ShowsField(*row) && row->shown != Shown::kText && NamesItsValue(*row)) {
      words.push_back(FieldKey(layout, *row) + "_name");
    }
  }
  return Joined(words);
}

std::string EveryKindsWords(std::string (*kind_words_of)(const RecordLayout&)) {
  std::vector<std::string> words;
  for (const RecordLayout* layout : kRecordKinds) {
    std::string kind_words = kind_words_of(*layout) + " ";
    for (std::size_t at = 0; at < kind_words.size();) {
      const std::size_t end = kind_words.find(' ', at);
      std::string word = kind_words.substr(at, end - at);
      if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) {
        words.push_back(std::move(word));
      }
      at = end + 1;
    }
  }
  return Joined(words);
}

namespace {

// Outside a game, hull numbers as the standard list has them, and engine numbers as many as
// the engine field takes.
constexpr int kStandardHulls = 105;
constexpr int kEngines = 9;

std::vector<std::string> Numbers(int last) {
  std::vector<std::string> numbers;
  for (int number = 1; number <= last; ++number) numbers.push_back(std::to_string(number));
  return numbers;
}

std::vector<std::string> RaceNames() {
  std::vector<std::string> names;
  for (std::int16_t race = 1; race <= kRaceCount; ++race) {
    names.push_back(std::to_string(race) + "\t" + PlainTableName(RaceNameText(race)));
  }
  return names;
}

}  // namespace

std::vector<NamedNumbers> NamedNumberOptions() {
  constexpr std::size_t kRaceNamesBefore = kRaceCount * GameNames::kLongRaceNameLength;
  return {
      {"owner", "race.nm", kRaceNamesBefore, GameNames::kShortRaceNameLength,
       GameNames::kShortRaceNameLength, kRaceCount, RaceNames()},
      {"hull", kHullSpec.file_name, 0, static_cast<std::size_t>(kHullSpec.record_size),
       static_cast<std::size_t>(kHullSpec.name_length), 999, Numbers(kStandardHulls)},
      {"engine", kEngineSpec.file_name, 0, static_cast<std::size_t>(kEngineSpec.record_size),
       static_cast<std::size_t>(kEngineSpec.name_length), 999, Numbers(kEngines)},
      {"at",
       "planet.nm",
       0,
       GameNames::kPlanetNameLength,
       GameNames::kPlanetNameLength,
       kRecordCount,
       {}},
  };
}

std::string AnyCaseGlob(std::string_view name) {
  std::string glob;
  for (const char c : name) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    glob += lower == upper ? std::string(1, c) : std::string{'[', lower, upper, ']'};
  }
  return glob;
}

// The file's whole records from skip on, at most most of them, every byte that is no printable
// ASCII a blank; each name less the blanks about it. No single quote, nor a backslash before
// one or another backslash, so that every shell holds it in single quotes as it is.
std::string_view NamesScript() {
  return R"sh(cd "$1" 2>/dev/null || exit 0
LC_ALL=C
export LC_ALL
for f in $2; do
  [ -f "$f" ] || continue
  n=$((($(wc -c <"$f") - $3) / $4))
  [ "$n" -gt "$6" ] && n=$6
  [ "$n" -gt 0 ] || exit 0
  i=0
  { tail -c "+$(($3 + 1))" "$f" | tr -c "[:print:]" "[ *]" | fold -b -w "$4"; echo; } |
    head -n "$n" | cut -b "1-$5" | while IFS= read -r name; do
      i=$((i + 1))
      name=${name%"${name##*[! ]}"}
      name=${name#"${name%%[! ]*}"}
      printf "%s\t%s\n" "$i" "$name"
    done
  exit 0
done
)sh";
}

// No single quote, as NamesScript.
std::string SnapshotsScript() {
  const std::string folder(kSnapshotsFolder);
  return "cd \"$1\" 2>/dev/null || exit 0\nLC_ALL=C\nexport LC_ALL\nfor d in " + folder +
         "/*/; do\n  [ -f \"${d}" + std::string(kManifestName) +
         "\" ] || continue\n  d=${d%/}\n  printf \"%s\\n\" \"${d#" + folder + "/}\"\ndone\n";
}

// Each line's tab written as $'...' spells it.
std::string ValuesFunction(std::string_view name) {
  std::string function = std::string(name) + "() {\n  local found=\n  case $1 in\n";
  for (const NamedNumbers& option : NamedNumberOptions()) {
    function += "    --" + std::string(option.option) +
                ")\n      found=$(sh -c \"$_tarnwick_names_sh\" sh \"$2\" '" +
                AnyCaseGlob(option.file) + "' " + std::to_string(option.skip) + " " +
                std::to_string(option.size) + " " + std::to_string(option.length) + " " +
                std::to_string(option.most) + ")\n";
    if (!option.fallback.empty()) {
      std::string lines;
      for (const std::string& line : option.fallback) {
        std::string spelled = line;
        if (const std::size_t tab = spelled.find('\t'); tab != std::string::npos) {
          spelled.replace(tab, 1, "\\t");
        }
        lines += (lines.empty() ? "" : "\\n") + spelled;
      }
      function += "      [[ -n $found ]] || found=$'" + lines + "'\n";
    }
    function += "      ;;\n";
  }
  function += "  esac\n  [[ -n $found ]] && printf '%s\\n' \"$found\"\n  return 0\n}\n";
  function += "_tarnwick_names_sh='" + std::string(NamesScript()) + "'\n";
  function += "_tarnwick_snapshots_sh='" + SnapshotsScript() + "'\n";
  return function;
}

std::string KindFunction(std::string_view name, std::string (*words)(const RecordLayout&)) {
  std::string function = std::string(name) + "() {\n  case $1 in\n";
  for (const RecordLayout* layout : kRecordKinds) {
    function += "    " + std::string(layout->kind) + ") echo \"" + words(*layout) + "\" ;;\n";
  }
  return function + "  esac\n}\n";
}

std::vector<std::string_view> ModeOptionNames(std::string_view mode) {
  std::vector<std::string_view> names;
  for (const std::string_view name : EveryModesOptions()) names.push_back(name);
  for (const std::string_view name : OptionsOf(mode)) names.push_back(name);
  return names;
}

std::string ModeOptionsFunction(std::string_view name) {
  std::string function = std::string(name) + "() {\n  case $1 in\n";
  for (const std::string_view mode : ModeNames()) {
    function += "    " + std::string(mode) + ") echo \"" +
                Joined(OptionSpellings(ModeOptionNames(mode))) + "\" ;;\n";
  }
  function += "    *) echo \"" + Joined(OptionSpellings()) + "\" ;;\n";
  return function + "  esac\n}\n";
}

}  // namespace tarnwick
