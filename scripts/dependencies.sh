#!/usr/bin/env bash
# The Debian packages the build and the tests need, and the check that they are present.
# Installs what is missing when run as root; otherwise names the command to run.
set -euo pipefail

packages=(g++ make cmake libncurses-dev zlib1g-dev libgtest-dev libbenchmark-dev libvterm-dev
  dpkg-dev groff-base strace clang libclang-rt-dev)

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
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
