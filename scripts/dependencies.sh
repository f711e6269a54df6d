#!/usr/bin/env bash
# The Debian packages each make target needs, and the check that they are present.
#   dependencies.sh TARGET          checks; as root installs what is missing, a line on
#                                   standard output as each step starts, otherwise names
#                                   the command to run on standard error
#   dependencies.sh --list TARGET   prints the packages, one a line
# TARGET: run (build and run the program), test, fuzz, bench, package, or ci (all of them,
# lintian, which the package check runs, and chromium, in which a test renders the map; that
# test is skipped where chromium is absent, so make test does not ask for it).
set -euo pipefail

run=(g++ make cmake libncurses-dev zlib1g-dev)
test=(libgtest-dev libvterm-dev strace)
fuzz=(clang libclang-rt-dev)
bench=(libbenchmark-dev)
# CPack's scan of the binary for its shared libraries runs file.
package=(dpkg-dev groff-base file)

usage() {
  echo "usage: $0 [--list] run|test|fuzz|bench|package|ci" >&2
  exit 2
}

list=false
if [[ ${1:-} == --list ]]; then
  list=true
  shift
fi
[[ $# -eq 1 ]] || usage
case $1 in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  fuzz) packages=("${run[@]}" "${fuzz[@]}") ;;
  bench) packages=("${run[@]}" "${bench[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  ci) packages=("${run[@]}" "${test[@]}" "${fuzz[@]}" "${bench[@]}" "${package[@]}" lintian chromium zsh fish) ;;
  *) usage ;;
esac

if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# Elsewhere than Debian and its kin, CMake's own checks name what is missing.
command -v dpkg-query >/dev/null 2>&1 || exit 0

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages; run: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
# A line as each install starts, on standard output: make shows it while it waits.
export DEBIAN_FRONTEND=noninteractive
echo "updating the package lists (apt-get update)..."
apt-get update -qq >/dev/null
echo "installing ${missing[*]} (apt-get)..."
apt-get install -y -qq "${missing[@]}" >/dev/null
