#include "other_shells.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "completion_words.h"
#include "records/record_kinds.h"

namespace tarnwick {

namespace {

std::string Kinds() {
  std::vector<std::string_view> kinds;
  for (const RecordLayout* layout : kRecordKinds) kinds.push_back(layout->kind);
  return Joined(kinds);
}

// The operands, as bash's script takes them: the words before the cursor that are no options,
// nor an option's value.
constexpr std::string_view kZshBody = R"zsh(
_tarnwick() {
  local -a operands
  local i word skip=0 ended=0
  for ((i = 2; i < CURRENT; i++)); do
    word=${words[i]}
    if ((skip)); then
      skip=0
    elif ((!ended)) && [[ " $_tarnwick_valued " == *" $word "* ]]; then
      skip=1
    elif ((ended)) || [[ $word != -* || $word == -[0-9]* || $word == - ]]; then
      operands+=("$word")
    elif [[ $word == -- ]]; then
      ended=1
    fi
  done
  local cur=${words[CURRENT]} prev=${words[CURRENT-1]}
  if ((!ended)) && [[ $prev == -C ]]; then
    _files -/
    return
  fi
  if ((!ended)) && [[ $cur == --directory=* ]]; then
    compset -P '--directory='
    _files -/
    return
  fi
  if ((!ended)) && [[ $prev == --where || $prev == --fields ]] && ((${#operands} >= 2)); then
    compadd -S '' -- ${=$(_tarnwick_where_keys ${operands[2]})}
    return
  fi
  if ((!ended)) && [[ $cur == -* && $cur != -[0-9]* ]]; then
    compadd -- ${=$(_tarnwick_mode_options ${operands[1]})}
    return
  fi
  case ${#operands} in
    0) compadd -- ${=_tarnwick_modes} ;;
    1) if [[ ${operands[1]} == apply ]]; then
         _files
       elif [[ ${operands[1]} == show || ${operands[1]} == set ]]; then
         compadd -- ${=_tarnwick_kinds}
       fi ;;
    2) [[ ${operands[1]} == show || ${operands[1]} == set ]] && compadd -- all ;;
    *) [[ ${operands[1]} == set ]] && ((${#operands} % 2 == 1)) &&
         compadd -- ${=$(_tarnwick_codes ${operands[2]})} ;;
  esac
}
)zsh";

constexpr std::string_view kFishBody = R"fish(
function __tarnwick_operands
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l skip 0
    set -l ended 0
    for word in $tokens
        if test $skip = 1
            set skip 0
        else if test $ended = 0; and contains -- $word $__tarnwick_valued
            set skip 1
        else if test $ended = 1; or not string match -q -- '-*' $word; or string match -qr -- '^-[0-9]' $word; or test "$word" = -
            printf '%s\n' $word
        else if test "$word" = --
            set ended 1
        end
    end
end

function __tarnwick_takes_file
    set -l operands (__tarnwick_operands)
    test (count $operands) = 1; and test "$operands[1]" = apply
end

function __tarnwick_words
    set -l operands (__tarnwick_operands)
    switch (count $operands)
        case 0
            printf '%s\n' $__tarnwick_modes
        case 1
            contains -- $operands[1] show set; and printf '%s\n' $__tarnwick_kinds
        case 2
            contains -- $operands[1] show set; and echo all
        case '*'
            if test "$operands[1]" = set; and test (math (count $operands) % 2) = 1
                string split ' ' -- (__tarnwick_codes $operands[2])
            end
    end
end

# Whether the option, by its long name, is the mode's; every option is before a mode.
function __tarnwick_takes
    set -l operands (__tarnwick_operands)
    test (count $operands) = 0; or contains -- $argv[1] (__tarnwick_mode_options $operands[1])
end

function __tarnwick_keys
    set -l operands (__tarnwick_operands)
    test (count $operands) -ge 2; and string split ' ' -- (__tarnwick_where_keys $operands[2])
end

complete -c tarnwick -f
complete -c tarnwick -n 'not __tarnwick_takes_file' -a '(__tarnwick_words)'
complete -c tarnwick -n __tarnwick_takes_file -F
)fish";

std::string FishKindFunction(std::string_view name, std::string (*words)(const RecordLayout&)) {
  std::string function = "function " + std::string(name) + "\n    switch $argv[1]\n";
  for (const RecordLayout* layout : kRecordKinds) {
    function += "        case " + std::string(layout->kind) + "\n            echo '" +
                words(*layout) + "'\n";
  }
  return function + "    end\nend\n";
}

// The long names of the options each mode takes.
std::string FishModeOptions() {
  std::string function = "function __tarnwick_mode_options\n    switch $argv[1]\n";
  for (const std::string_view mode : ModeNames()) {
    function += "        case " + std::string(mode) + "\n            printf '%s\\n' " +
                Joined(ModeOptionNames(mode)) + "\n";
  }
  return function + "    end\nend\n";
}

// One line an option: a long one as -l, a short one as -s, offered where the mode takes it;
// one that takes a value as -r, with a directory for -C and the kind's keys for --where and
// --fields.
std::string FishOptions() {
  const std::vector<std::string> valued = ValuedOptionSpellings();
  const std::span<const std::string_view> every = EveryModesOptions();
  std::string lines;
  for (std::string long_form : OptionSpellings()) {
    if (!long_form.starts_with("--")) continue;
    if (long_form.ends_with('=')) long_form.pop_back();
    const std::string_view option = std::string_view(long_form).substr(2);
    const bool everywhere = std::find(every.begin(), every.end(), option) != every.end();
    for (std::string spelling : OptionSpellings(std::span<const std::string_view>(&option, 1))) {
      const bool takes_value = spelling.ends_with('=') ||
                               std::find(valued.begin(), valued.end(), spelling) != valued.end();
      if (spelling.ends_with('=')) spelling.pop_back();
      const bool is_long = spelling.starts_with("--");
      const std::string name = spelling.substr(is_long ? 2 : 1);
      lines += "complete -c tarnwick " + std::string(is_long ? "-l " : "-s ") + name;
      if (!everywhere) lines += " -n '__tarnwick_takes " + std::string(option) + "'";
      if (name == "C" || name == "directory") {
        lines += " -r -a '(__fish_complete_directories)'";
      } else if (name == "where" || name == "fields") {
        lines += " -r -a '(__tarnwick_keys)'";
      } else if (takes_value) {
        lines += " -r";
      }
      lines += "\n";
    }
  }
  return lines;
}

}  // namespace

std::string ZshCompletionScript() {
  std::string script =
      "#compdef tarnwick\n# zsh completion for tarnwick, made from its own tables by "
      "make_reference.\n\n";
  script += KindFunction("_tarnwick_codes", CodeWords);
  script += KindFunction("_tarnwick_where_keys", WhereWords);
  script += ModeOptionsFunction("_tarnwick_mode_options");
  script += "_tarnwick_valued=\"" + Joined(ValuedOptionSpellings()) + "\"\n";
  script += "_tarnwick_modes=\"" + Joined(ModeNames()) + "\"\n";
  script += "_tarnwick_kinds=\"" + Kinds() + "\"\n";
  script += kZshBody;
  script += "\n_tarnwick \"$@\"\n";
  return script;
}

std::string FishCompletionScript() {
  std::string script =
      "# fish completion for tarnwick, made from its own tables by make_reference.\n\n";
  script += FishKindFunction("__tarnwick_codes", CodeWords);
  script += FishKindFunction("__tarnwick_where_keys", WhereWords);
  script += "set -g __tarnwick_valued " + Joined(ValuedOptionSpellings()) + "\n";
  script += "set -g __tarnwick_modes " + Joined(ModeNames()) + "\n";
  script += "set -g __tarnwick_kinds " + Kinds() + "\n";
  script += FishModeOptions();
  script += kFishBody;
  script += FishOptions();
  return script;
}

}  // namespace tarnwick
