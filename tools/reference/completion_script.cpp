#include "completion_script.h"

#include "completion_words.h"

#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "cli/place_fields.h"
#include "cli/shown_record.h"
#include "records/field_keys.h"
#include "records/record_kinds.h"

namespace tarnwick {

namespace {

constexpr std::string_view kHead =
    "# bash completion for tarnwick, made from its own tables by make_reference.\n\n";

// The operands are the words before the cursor that are no options, nor an option's value;
// the game is in the directory that -C names (each one from the one before).
constexpr std::string_view kBody = R"bash(
_tarnwick() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local -a operands=()
  local i skip=0 ended=0 directory=0 game=.
  for ((i = 1; i < COMP_CWORD; i++)); do
    local word=${COMP_WORDS[i]}
    if [[ $word == = ]] && ((!ended)); then
      skip=1  # --hull=5, split at its "=": the value follows
    elif ((skip)); then
      skip=0
      if ((directory)); then
        directory=0
        [[ $word == /* ]] && game=$word || game=$game/$word
      fi
    elif [[ " $_tarnwick_valued " == *" $word "* ]] && ((!ended)); then
      skip=1  # the option's value follows
      [[ $word == -C || $word == --directory ]] && directory=1
    elif ((ended)) || [[ $word != -* || $word == -[0-9]* || $word == - ]]; then
      operands+=("$word")
    elif [[ $word == -- ]]; then
      ended=1
    fi
  done
  # The option whose value the cursor is at: after it, or after its "=" as bash splits it.
  local option=
  if ((!ended)); then
    if [[ $prev == = ]]; then
      option=${COMP_WORDS[COMP_CWORD-2]}
    elif [[ " $_tarnwick_valued " == *" $prev "* ]]; then
      option=$prev
    fi
  fi
  if [[ $cur == --directory=* || $cur == --root=* ]] && ((!ended)); then
    mapfile -t COMPREPLY < <(compgen -d -P "${cur%%=*}=" -- "${cur#*=}")
    return
  fi
  # A condition of --where, or a list of --fields, begins with a code or key of the kind
  # shown (map's are ships; check and diff look at every kind); an operator and value follow
  # the key with no blank between.
  # --where takes KEY_name too, the name of a field that names its value.
  local keys= names=
  case ${operands[0]:-} in
    map) keys=$(_tarnwick_where_keys ship) names=$(_tarnwick_name_keys ship) ;;
    check | diff) keys=$_tarnwick_every_key names=$_tarnwick_every_name_key ;;
    *) if [[ -n ${operands[1]:-} ]]; then
         keys=$(_tarnwick_where_keys "${operands[1]}")
         names=$(_tarnwick_name_keys "${operands[1]}")
       fi ;;
  esac
  [[ $option == --where ]] && keys+=" $names"
  case $option in
    '') ;;
    -C | --directory | --root)
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
      return ;;
    -o | --output)  # map's file to write
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --where | --fields)
      mapfile -t COMPREPLY < <(compgen -W "$keys" -- "$cur")
      compopt -o nospace
      return ;;
    --turn)  # diff's snapshot to compare with; log's turn is a number
      COMPREPLY=()
      [[ ${operands[0]:-} == diff ]] && _tarnwick_snapshots "$game" "$cur"
      return ;;
    *)  # a number the game may name: the names shown while more than one is left
      COMPREPLY=()
      local line
      while IFS= read -r line; do
        [[ -n $line && ${line%%$'\t'*} == "$cur"* ]] && COMPREPLY+=("$line")
      done < <(_tarnwick_values "$option" "$game")
      if ((${#COMPREPLY[@]} == 1)); then
        COMPREPLY=("${COMPREPLY[0]%%$'\t'*}")
      else
        for i in "${!COMPREPLY[@]}"; do
          line=${COMPREPLY[i]}
          [[ $line == *$'\t'* ]] && COMPREPLY[i]="${line%%$'\t'*} (${line#*$'\t'})"
        done
      fi
      return ;;
  esac
  if [[ $cur == -* && $cur != -[0-9]* ]] && ((!ended)); then
    # The mode's options; before the mode, every option.
    mapfile -t COMPREPLY < <(compgen -W "$(_tarnwick_mode_options "${operands[0]:-}")" -- "$cur")
    return
  fi
  local words=
  case ${operands[0]:-}:${#operands[@]} in
    :0) words=$_tarnwick_modes ;;
    apply:1)
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")  # the file to apply
      return ;;
    diff:1 | diff:2)
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")  # the games to compare
      return ;;
    restore:1)
      _tarnwick_snapshots "$game" "$cur"
      return ;;
    show:1 | set:1) words=$_tarnwick_kinds ;;
    new:1) words="ship starbase minefield" ;;
    delete:1) words=$_tarnwick_deletable ;;
    show:2 | set:2 | delete:2) words=all ;;
  esac
  # KEY VALUE pairs: after set's records, new starbase's planet, or new ship or minefield
  # itself.
  local first=
  case ${operands[0]:-}:${operands[1]:-} in
    set:*) first=3 ;;
    new:ship | new:minefield) first=2 ;;
    new:starbase) first=3 ;;
  esac
  [[ -n $first ]] && ((${#operands[@]} >= first && (${#operands[@]} - first) % 2 == 0)) &&
    words+=" $(_tarnwick_codes "${operands[1]}")"
  # A planet's name lies in planet.nm: set alone, the one pair.
  [[ ${operands[0]:-}:${operands[1]:-}:${#operands[@]} == set:planet:3 ]] && words+=" name"
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}

# The snapshots of the game in the directory $1 whose names begin with $2.
_tarnwick_snapshots() {
  COMPREPLY=()
  local name
  while IFS= read -r name; do
    [[ -n $name && $name == "$2"* ]] && COMPREPLY+=("$name")
  done < <(sh -c "$_tarnwick_snapshots_sh" sh "$1")
}
)bash";

}  // namespace

std::string CompletionScript() {
  std::string script(kHead);
  script += KindFunction("_tarnwick_codes", CodeWords);
  script += kBody;
  script += "\n" + KindFunction("_tarnwick_where_keys", WhereWords) + "\n";
  script += ValuesFunction("_tarnwick_values") + "\n";
  script += KindFunction("_tarnwick_name_keys", NameKeyWords) + "\n";
  script += "_tarnwick_every_key=\"" + EveryKindsWords(WhereWords) + "\"\n";
  script += "_tarnwick_every_name_key=\"" + EveryKindsWords(NameKeyWords) + "\"\n";
  script += ModeOptionsFunction("_tarnwick_mode_options") + "\n";
  script += "_tarnwick_valued=\"" + Joined(ValuedOptionSpellings()) + "\"\n";
  script += "_tarnwick_modes=\"" + Joined(ModeNames()) + "\"\n";
  std::vector<std::string_view> kinds;
  for (const RecordLayout* layout : kRecordKinds) kinds.push_back(layout->kind);
  script += "_tarnwick_kinds=\"" + Joined(kinds) + "\"\n";
  script += "_tarnwick_deletable=\"" + Joined(DeletableKinds()) + "\"\n";
  script += "complete -F _tarnwick tarnwick\n";
  return script;
}

}  // namespace tarnwick
