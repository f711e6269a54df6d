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

// The operands are the words before the cursor that are no options, nor an option's value.
constexpr std::string_view kBody = R"bash(
_tarnwick() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local -a operands=()
  local i skip=0 ended=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    local word=${COMP_WORDS[i]}
    if ((skip)); then
      skip=0
    elif [[ " $_tarnwick_valued " == *" $word "* ]] && ((!ended)); then
      skip=1  # the option's value follows
    elif [[ $word == = ]] && ((!ended)); then
      skip=1  # --directory=DIR, split at its "="
    elif ((ended)) || [[ $word != -* || $word == -[0-9]* || $word == - ]]; then
      operands+=("$word")
    elif [[ $word == -- ]]; then
      ended=1
    fi
  done
  # Bash splits --directory=DIR at the "=" unless told otherwise.
  if [[ ($prev == -C || ($prev == = && ${COMP_WORDS[COMP_CWORD-2]} == --directory)) ]] &&
    ((!ended)); then
    mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    return
  fi
  if [[ $cur == --directory=* ]] && ((!ended)); then
    mapfile -t COMPREPLY < <(compgen -d -P --directory= -- "${cur#--directory=}")
    return
  fi
  # map's file to write.
  if [[ $prev == -o || $prev == --output ]] && ((!ended)); then
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  # A condition of --where, or a list of --fields, begins with a code or key of the kind
  # shown (map's are ships); an operator and value follow the key with no blank between.
  local where_kind=${operands[1]:-}
  [[ ${operands[0]:-} == map ]] && where_kind=ship
  if [[ $prev == --where || $prev == --fields ]] && ((!ended)) && [[ -n $where_kind ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_tarnwick_where_keys "$where_kind")" -- "$cur")
    compopt -o nospace
    return
  fi
  if [[ $cur == -* && $cur != -[0-9]* ]] && ((!ended)); then
    # The mode's options; before the mode, every option.
    mapfile -t COMPREPLY < <(compgen -W "$(_tarnwick_mode_options "${operands[0]:-}")" -- "$cur")
    return
  fi
  local words=
  case ${#operands[@]} in
    0) words=$_tarnwick_modes ;;
    1) if [[ ${operands[0]} == apply ]]; then
         mapfile -t COMPREPLY < <(compgen -f -- "$cur")  # the file to apply
         return
       fi
       case ${operands[0]} in
         show | set) words=$_tarnwick_kinds ;;
         new | delete) words="ship starbase" ;;
       esac ;;
    2) [[ ${operands[0]} == show || ${operands[1]} == planet ]] && words=all ;;&
    *) # KEY VALUE pairs: after set's records, new starbase's planet, or new ship itself.
       local first=3
       [[ ${operands[0]} == new && ${operands[1]} == ship ]] && first=2
       [[ ${operands[0]} == set || ${operands[0]} == new ]] &&
         ((${#operands[@]} >= first && (${#operands[@]} - first) % 2 == 0)) &&
         words+=" $(_tarnwick_codes "${operands[1]}")" ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
)bash";

}  // namespace

std::string CompletionScript() {
  std::string script(kHead);
  script += KindFunction("_tarnwick_codes", CodeWords);
  script += kBody;
  script += "\n" + KindFunction("_tarnwick_where_keys", WhereWords) + "\n";
  script += ModeOptionsFunction("_tarnwick_mode_options") + "\n";
  script += "_tarnwick_valued=\"" + Joined(ValuedOptionSpellings()) + "\"\n";
  script += "_tarnwick_modes=\"" + Joined(ModeNames()) + "\"\n";
  std::vector<std::string_view> kinds;
  for (const RecordLayout* layout : kRecordKinds) kinds.push_back(layout->kind);
  script += "_tarnwick_kinds=\"" + Joined(kinds) + "\"\n";
  script += "complete -F _tarnwick tarnwick\n";
  return script;
}

}  // namespace tarnwick
