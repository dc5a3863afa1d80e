#!/usr/bin/env bash
# Checks that the web release's zips given, which
# `scripts/build-release.sh --package web-release` wrote from this tree, come
# out byte for byte the same from a copy of the tree's files in another
# folder, built again later; diffoscope shows where they do not.
# usage: packaging/tests/check-web-reproducible.sh ZIP...
set -euo pipefail
packages=()
for package in "$@"; do packages+=("$(realpath "$package")"); done
cd "$(dirname "$0")/../.."

# Another path, and every source file with the time of the copy: a file
# time or folder name that reaches a zip shows up as a difference.
scratch=$PWD/build-reproducible-web
elsewhere=$scratch/another/folder
rm -rf "$scratch"
mkdir -p "$elsewhere"
git ls-files -z | tar --null --files-from=- --create | tar --extract --touch --directory "$elsewhere"
echo "Building the web release again in $elsewhere"
(cd "$elsewhere" && scripts/build-release.sh --package web-release) >"$scratch/package.log" 2>&1 ||
  { cat "$scratch/package.log" >&2; exit 1; }

differ=0
for package in "${packages[@]}"; do
  again=$elsewhere/dist/${package##*/}
  if cmp --quiet "$package" "$again"; then
    echo "${package##*/}: the same, byte for byte, when built again elsewhere"
  else
    [[ ! -f $again ]] || diffoscope --text - "$package" "$again" >&2 || true
    echo "FAILED: $package and $again differ, or the second build wrote no such file" >&2
    differ=$((differ + 1))
  fi
done
((differ == 0)) || exit 1
rm -rf "$scratch"
