#!/usr/bin/env bash
# The layering check fails on an include that reaches up, and names the line; on a row of the
# table that names an edge no include makes; and on a chain of includes from the command line
# to the screens' side.
# Usage: check_layers_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp -r "$root/src" "$tree/src"

fail() { echo "check_layers_test: $*" >&2; exit 1; }

bash "$root/scripts/check_layers.sh" "$tree/src" "$root/README.md" || fail "the tree as it is fails"

# A row that names a folder its files never include is refused: the table keeps to the edges
# that exist.
sed 's/^| `journal` | `text` `files` |$/| `journal` | `text` `files` `records` |/' "$root/README.md" >"$tree/README.md"
grep -q '^| `journal` | `text` `files` `records` |$' "$tree/README.md" || fail "no journal row to widen"
message=$(bash "$root/scripts/check_layers.sh" "$tree/src" "$tree/README.md" 2>&1) && fail "an unused edge passed"
expected="the table lets journal include records, which none of its files does"
[[ $message == "$expected" ]] || fail "said '$message', not '$expected'"

# special may include the console, but the part of it the command line uses may not: a chain
# of includes from cli to the screens' side is refused, and named.
cp "$tree/src/special/ship_type_list_text.cpp" "$tree/kept.cpp"
sed -i '0,/^#include "/s//#include "console\/console.h"\n&/' "$tree/src/special/ship_type_list_text.cpp"
bash "$root/scripts/check_layers.sh" "$tree/src" "$root/README.md" 2>/dev/null && fail "the command line reached the console"
message=$(bash "$root/scripts/check_layers.sh" "$tree/src" "$root/README.md" 2>&1 || true)
grep -qx "the command line reaches the screens' side: cli/.* -> special/ship_type_list_text.h -> special/ship_type_list_text.cpp -> console/console.h" <<<"$message" ||
  fail "said '$message'"
mv "$tree/kept.cpp" "$tree/src/special/ship_type_list_text.cpp"

# The journal has no terminal: a planted include of the console is an upward one.
sed -i '0,/^#include "/s//#include "console\/console.h"\n&/' "$tree/src/journal/undo.cpp"
line=$(grep -n '^#include "console/console.h"' "$tree/src/journal/undo.cpp" | cut -d: -f1)
if message=$(bash "$root/scripts/check_layers.sh" "$tree/src" "$root/README.md" 2>&1); then
  fail "an upward include passed"
fi
expected="journal/undo.cpp:$line: journal may not include console: #include \"console/console.h\""
grep -qxF "$expected" <<<"$message" || fail "said '$message', not '$expected'"

# A folder the table does not know is refused too.
mkdir "$tree/src/extra" && echo '#include "text/cp437.h"' >"$tree/src/extra/x.h"
message=$(bash "$root/scripts/check_layers.sh" "$tree/src" "$root/README.md" 2>&1) && fail "an unknown folder passed"
grep -q 'extra/x.h: the folder extra has no row' <<<"$message" || fail "said '$message'"
echo "layering check tested"
