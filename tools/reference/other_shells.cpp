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
// nor an option's value; the game in the directory -C names.
constexpr std::string_view kZshBody = R"zsh(
_tarnwick() {
  local -a operands
  local i word skip=0 ended=0 directory=0 game=.
  for ((i = 2; i < CURRENT; i++)); do
    word=${words[i]}
    if ((skip)); then
      skip=0
      if ((directory)); then
        directory=0
        [[ $word == /* ]] && game=$word || game=$game/$word
      fi
    elif ((!ended)) && [[ " $_tarnwick_valued " == *" $word "* ]]; then
      skip=1
      [[ $word == -C || $word == --directory ]] && directory=1
    elif ((!ended)) && [[ $word == --directory=* ]]; then
      [[ ${word#*=} == /* ]] && game=${word#*=} || game=$game/${word#*=}
    elif ((ended)) || [[ $word != -* || $word == -[0-9]* || $word == - ]]; then
      operands+=("$word")
    elif [[ $word == -- ]]; then
      ended=1
    fi
  done
  local cur=${words[CURRENT]} prev=${words[CURRENT-1]} option=
  if ((!ended)); then
    if [[ $cur == --*=* ]]; then
      option=${cur%%=*}
      compset -P '*='
      cur=${cur#*=}
    elif [[ " $_tarnwick_valued " == *" $prev "* ]]; then
      option=$prev
    fi
  fi
  # --where takes KEY_name too, the name of a field that names its value.
  local keys= names=
  case ${operands[1]} in
    map) keys=$(_tarnwick_where_keys ship) names=$(_tarnwick_name_keys ship) ;;
    check | diff) keys=$_tarnwick_every_key names=$_tarnwick_every_name_key ;;
    *) if ((${#operands} >= 2)); then
         keys=$(_tarnwick_where_keys ${operands[2]})
         names=$(_tarnwick_name_keys ${operands[2]})
       fi ;;
  esac
  [[ $option == --where ]] && keys+=" $names"
  case $option in
    '') ;;
    -C | --directory | --root) _files -/; return ;;
    -o | --output) _files; return ;;
    --where | --fields) compadd -S '' -- ${=keys}; return ;;
    --turn)  # diff's snapshot to compare with; log's turn is a number
      [[ ${operands[1]} == diff ]] &&
        compadd -- ${(f)"$(sh -c "$_tarnwick_snapshots_sh" sh $game)"}
      return ;;
    *)  # a number the game may name, with its name beside it
      local -a numbers described
      local line
      for line in ${(f)"$(_tarnwick_values $option $game)"}; do
        numbers+=(${line%%$'\t'*})
        described+=("${line/$'\t'/ -- }")
      done
      ((${#numbers})) && compadd -l -d described -- $numbers
      return ;;
  esac
  if ((!ended)) && [[ $cur == -* && $cur != -[0-9]* ]]; then
    compadd -- ${=$(_tarnwick_mode_options ${operands[1]})}
    return
  fi
  case ${operands[1]}:${#operands} in
    :0) compadd -- ${=_tarnwick_modes} ;;
    apply:1) _files ;;
    diff:1 | diff:2) _files -/ ;;
    restore:1) compadd -- ${(f)"$(sh -c "$_tarnwick_snapshots_sh" sh $game)"} ;;
    show:1 | set:1) compadd -- ${=_tarnwick_kinds} ;;
    new:1) compadd -- ship starbase minefield ;;
    delete:1) compadd -- ${=_tarnwick_deletable} ;;
    show:2 | set:2 | delete:2) compadd -- all ;;
  esac
  # KEY VALUE pairs: after set's records, new starbase's planet, or new ship or minefield
  # itself.
  local first=
  case ${operands[1]}:${operands[2]} in
    set:*) first=3 ;;
    new:ship | new:minefield) first=2 ;;
    new:starbase) first=3 ;;
  esac
  [[ -n $first ]] && ((${#operands} >= first && (${#operands} - first) % 2 == 0)) &&
    compadd -- ${=$(_tarnwick_codes ${operands[2]})}
  # A planet's name lies in planet.nm: set alone, the one pair.
  [[ ${operands[1]}:${operands[2]}:${#operands} == set:planet:3 ]] && compadd -- name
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

# The game's directory: each -C from the one before.
function __tarnwick_game
    set -l game .
    set -l next 0
    for word in (commandline -opc)
        set -l directory
        if test $next = 1
            set next 0
            set directory $word
        else if contains -- $word -C --directory
            set next 1
        else if string match -q -- '--directory=*' $word
            set directory (string replace -- '--directory=' '' $word)
        end
        if test -n "$directory"
            if string match -q -- '/*' $directory
                set game $directory
            else
                set game $game/$directory
            end
        end
    end
    echo $game
end

# diff's snapshot to compare with; log's turn is a number.
function __tarnwick_turn_snapshots
    set -l operands (__tarnwick_operands)
    test "$operands[1]" = diff; and sh -c $__tarnwick_snapshots_sh sh (__tarnwick_game)
end

function __tarnwick_takes_file
    set -l operands (__tarnwick_operands)
    test (count $operands) = 1; and test "$operands[1]" = apply
end

function __tarnwick_takes_directory
    set -l operands (__tarnwick_operands)
    contains -- (count $operands) 1 2; and test "$operands[1]" = diff
end

function __tarnwick_words
    set -l operands (__tarnwick_operands)
    set -l n (count $operands)
    switch "$operands[1]:$n"
        case ':0'
            printf '%s\n' $__tarnwick_modes
        case show:1 set:1
            printf '%s\n' $__tarnwick_kinds
        case new:1
            printf '%s\n' ship starbase minefield
        case restore:1
            sh -c $__tarnwick_snapshots_sh sh (__tarnwick_game)
        case delete:1
            printf '%s\n' $__tarnwick_deletable
        case show:2 set:2 delete:2
            echo all
    end
    # KEY VALUE pairs: after set's records, new starbase's planet, or new ship or minefield
    # itself.
    set -l first
    switch "$operands[1]:$operands[2]"
        case 'set:*' new:starbase
            set first 3
        case new:ship new:minefield
            set first 2
    end
    if test -n "$first"; and test $n -ge $first; and test (math "($n - $first) % 2") = 0
        string split ' ' -- (__tarnwick_codes $operands[2])
    end
    # A planet's name lies in planet.nm: set alone, the one pair.
    test "$operands[1]:$operands[2]:$n" = set:planet:3; and echo name
end

# Whether the option, by its long name, is the mode's; every option is before a mode.
function __tarnwick_takes
    set -l operands (__tarnwick_operands)
    test (count $operands) = 0; or contains -- $argv[1] (__tarnwick_mode_options $operands[1])
end

# The keys of the kind shown; map's are ships, and check and diff look at every kind. With
# "names" (for --where), KEY_name too, the name of a field that names its value.
function __tarnwick_keys
    set -l operands (__tarnwick_operands)
    set -l kind $operands[2]
    switch "$operands[1]"
        case map
            set kind ship
        case check diff
            printf '%s\n' $__tarnwick_every_key
            contains -- names $argv; and printf '%s\n' $__tarnwick_every_name_key
            return
    end
    test -n "$kind"; or return
    string split ' ' -- (__tarnwick_where_keys $kind)
    contains -- names $argv; and string split ' ' -- (__tarnwick_name_keys $kind)
end

complete -c tarnwick -f
complete -c tarnwick -n 'not __tarnwick_takes_file; and not __tarnwick_takes_directory' -a '(__tarnwick_words)'
complete -c tarnwick -n __tarnwick_takes_file -F
complete -c tarnwick -n __tarnwick_takes_directory -a '(__fish_complete_directories)'
)fish";

// The values of each option that takes a number the game names, as "N<tab>NAME" candidates.
std::string FishValues() {
  std::string function = "function __tarnwick_values\n    set -l found\n    switch $argv[1]\n";
  for (const NamedNumbers& option : NamedNumberOptions()) {
    function += "        case " + std::string(option.option) +
                "\n            set found (sh -c $__tarnwick_names_sh sh (__tarnwick_game) '" +
                AnyCaseGlob(option.file) + "' " + std::to_string(option.skip) + " " +
                std::to_string(option.size) + " " + std::to_string(option.length) + " " +
                std::to_string(option.most) + ")\n";
    if (option.fallback.empty()) continue;
    std::string words;
    for (const std::string& line : option.fallback) {
      const std::size_t tab = line.find('\t');
      words += " " + line.substr(0, tab);
      if (tab != std::string::npos) words += "\\t'" + line.substr(tab + 1) + "'";
    }
    function += "            test (count $found) = 0; and set found" + words + "\n";
  }
  function += "    end\n    printf '%s\\n' $found\nend\n";
  return function + "set -g __tarnwick_names_sh '" + std::string(NamesScript()) + "'\n" +
         "set -g __tarnwick_snapshots_sh '" + SnapshotsScript() + "'\n";
}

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
// one that takes a value with no file offered but for -o: a directory for -C, the kind's keys
// for --where and --fields, a race, hull, engine or planet with its name where the game names
// it.
std::string FishOptions() {
  const std::vector<std::string> valued = ValuedOptionSpellings();
  const std::span<const std::string_view> every = EveryModesOptions();
  const std::vector<NamedNumbers> named_numbers = NamedNumberOptions();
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
      // A value is no file name but -o's; -x asks for a value and offers no file.
      const bool named = std::any_of(named_numbers.begin(), named_numbers.end(),
                                     [&](const NamedNumbers& n) { return n.option == option; });
      if (name == "C" || name == "directory" || name == "root") {
        lines += " -x -a '(__fish_complete_directories)'";
      } else if (name == "where") {
        lines += " -x -a '(__tarnwick_keys names)'";
      } else if (name == "fields") {
        lines += " -x -a '(__tarnwick_keys)'";
      } else if (named) {
        lines += " -x -a '(__tarnwick_values " + std::string(option) + ")'";
      } else if (option == "turn") {
        lines += " -x -a '(__tarnwick_turn_snapshots)'";
      } else if (option == "output") {
        lines += " -r -F";
      } else if (takes_value) {
        lines += " -x";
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
  script += ValuesFunction("_tarnwick_values");
  script += KindFunction("_tarnwick_name_keys", NameKeyWords);
  script += "_tarnwick_every_key=\"" + EveryKindsWords(WhereWords) + "\"\n";
  script += "_tarnwick_every_name_key=\"" + EveryKindsWords(NameKeyWords) + "\"\n";
  script += "_tarnwick_valued=\"" + Joined(ValuedOptionSpellings()) + "\"\n";
  script += "_tarnwick_modes=\"" + Joined(ModeNames()) + "\"\n";
  script += "_tarnwick_kinds=\"" + Kinds() + "\"\n";
  script += "_tarnwick_deletable=\"" + Joined(DeletableKinds()) + "\"\n";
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
  script += "set -g __tarnwick_deletable " + Joined(DeletableKinds()) + "\n";
  script += FishKindFunction("__tarnwick_name_keys", NameKeyWords);
  script += "set -g __tarnwick_every_key " + EveryKindsWords(WhereWords) + "\n";
  script += "set -g __tarnwick_every_name_key " + EveryKindsWords(NameKeyWords) + "\n";
  script += FishValues();
  script += FishModeOptions();
  script += kFishBody;
  script += FishOptions();
  return script;
}

}  // namespace tarnwick
