#!/usr/bin/env bash
# The manual page's table of field codes, made by make_reference from the record
# descriptions: written anew between its two marker lines, or with --check only compared.
# Usage: code_table.sh [--check] MAKE_REFERENCE MANUAL_PAGE
set -euo pipefail
check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
maker=$1
page=$2
begin='^\.\\" Made by make_reference codes'
end='^\.\\" End of the table made by make_reference'
grep -q "$begin" "$page" && grep -q "$end" "$page" || { echo "code_table: no markers in $page" >&2; exit 2; }

new=$(mktemp)
trap 'rm -f "$new"' EXIT
{
  sed -n "1,/$begin/p" "$page"
  "$maker" codes
  sed -n "/$end/,\$p" "$page"
} >"$new"
if ((check)); then
  diff -u "$page" "$new" >&2 || { echo "code_table: $page is behind the descriptions; run make reference" >&2; exit 1; }
else
  cp "$new" "$page"
fi
