#!/usr/bin/env bash
# Checks every #include line of the source tree against the table of layers in the README:
# a folder may include itself and the folders its row names, nothing else. Prints each line
# that breaks the table and fails; src/main.cpp may include every folder. A row that names a
# folder none of its files includes fails too, so the table shows the edges that exist.
# Usage: check_layers.sh [SOURCE_DIR] [README]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
src=${1:-$here/src}
readme=${2:-$here/README.md}

# Rows of the form: | `folder` | `a` `b` ... | (or "nothing").
declare -A allowed
while IFS= read -r line; do
  if [[ $line =~ ^\|\ \`([a-z_]+)\`\ \|\ (.*)\ \|$ ]]; then
    allowed[${BASH_REMATCH[1]}]=" $(tr -d '`' <<<"${BASH_REMATCH[2]}") "
  fi
done <"$readme"
[[ ${#allowed[@]} -gt 0 ]] || { echo "check_layers: no table of layers in $readme" >&2; exit 2; }

broken=0
declare -A used
while IFS= read -r -d '' file; do
  relative=${file#"$src"/}
  folder=${relative%%/*}
  [[ $relative == */* ]] || continue  # the entry point stands on top of every folder
  if [[ -z ${allowed[$folder]+set} ]]; then
    echo "$relative: the folder $folder has no row in the table of layers" >&2
    broken=1
    continue
  fi
  while IFS=: read -r number text; do
    [[ $text =~ ^#include\ \"([a-z_]+)/ ]] || continue
    included=${BASH_REMATCH[1]}
    used[$folder/$included]=1
    [[ $included == "$folder" || ${allowed[$folder]} == *" $included "* ]] && continue
    echo "$relative:$number: $folder may not include $included: $text" >&2
    broken=1
  done < <(grep -n '^#include "' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
for folder in $(printf '%s\n' "${!allowed[@]}" | sort); do
  for included in ${allowed[$folder]}; do
    [[ $included == nothing || -n ${used[$folder/$included]+set} ]] && continue
    echo "the table lets $folder include $included, which none of its files does" >&2
    broken=1
  done
done

# The command line draws on no terminal: no chain of includes from src/cli/, through each
# header reached and the source beside it, comes to a folder of the screens' side.
declare -A came_from
queue=()
while IFS= read -r -d '' file; do
  queue+=("${file#"$src"/}")
  came_from[${file#"$src"/}]=""
done < <(find "$src/cli" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)
while ((${#queue[@]} > 0)); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while IFS= read -r text; do
    [[ $text =~ ^#include\ \"(([a-z_]+)/[a-z_0-9]+)\.h\" ]] || continue
    header=${BASH_REMATCH[1]}.h
    source=${BASH_REMATCH[1]}.cpp
    [[ -z ${came_from[$header]+set} ]] || continue
    came_from[$header]=$file
    case ${BASH_REMATCH[2]} in
      console | entry | editors | screens)
        chain=$header
        while [[ -n ${came_from[${chain%% *}]} ]]; do chain="${came_from[${chain%% *}]} -> $chain"; done
        echo "the command line reaches the screens' side: $chain" >&2
        broken=1
        continue
        ;;
    esac
    [[ -f $src/$header ]] && queue+=("$header")
    if [[ -f $src/$source && -z ${came_from[$source]+set} ]]; then
      came_from[$source]=$header
      queue+=("$source")
    fi
  done < <(grep '^#include "' "$src/$file" || true)
done
exit "$broken"
