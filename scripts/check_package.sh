#!/usr/bin/env bash
# Checks the Debian package that make package wrote: its files, its fields, a stripped binary,
# and lintian's verdict, which must hold no error.
set -euo pipefail
build=${1:-build}
fail() { echo "check_package: $*" >&2; exit 1; }
# What the build was configured with: the package must carry the same.
setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(setting CMAKE_PROJECT_VERSION)
maintainer="$(setting TARNWICK_MAINTAINER_NAME) <$(setting TARNWICK_CONTACT_ADDRESS)>"
deb=$(ls "$build/tarnwick_${version}_"*.deb) || fail "no package of version $version in $build"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/tarnwick ./usr/share/man/man1/tarnwick.1.gz \
  ./usr/share/doc/tarnwick/copyright ./usr/share/doc/tarnwick/changelog.gz \
  ./usr/share/bash-completion/completions/tarnwick; do
  grep -qx "$path" <<<"$contents" || fail "$path is not in the package"
done
grep -q '/demo\|make_demo_game\|make_reference\|gtest' <<<"$contents" && fail "the package holds files for developers"

[[ $(dpkg-deb -f "$deb" Package) == tarnwick ]] || fail "wrong package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "wrong version"
[[ $(dpkg-deb -f "$deb" Maintainer) == "$maintainer" ]] || fail "the maintainer is not $maintainer"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libncursesw6 zlib1g; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The C++ runtime is linked into the program.
grep -q "libstdc++" <<<"$depends" && fail "Depends names libstdc++, which the program links in: $depends"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
readelf -S "$unpacked/usr/bin/tarnwick" | grep -q '\.symtab' && fail "the binary is not stripped"
gzip -t "$unpacked/usr/share/man/man1/tarnwick.1.gz" || fail "the manual page is not gzipped"
doc="$unpacked/usr/share/doc/tarnwick"
gzip -t "$doc/changelog.gz" || fail "the changelog is not gzipped"
[[ $(zcat "$doc/changelog.gz" | head -n 1) == "tarnwick ($version) "* ]] ||
  fail "the changelog's newest entry is not version $version"
grep -qx "Copyright: .* The TARNWICK developers" "$doc/copyright" || fail "the copyright file names no holder"

command -v lintian >/dev/null || fail "lintian is not installed (sudo apt-get install lintian)"
lintian --fail-on error "$deb" || fail "lintian found errors in $(basename "$deb")"
echo "package $(basename "$deb") checked"
