#!/usr/bin/env bash
# Checks that the Windows packages given, the zip and the MSI that
# `scripts/build-release.sh --package windows-release` wrote from this tree,
# come out byte for byte the same from a copy of the tree's files in another
# folder, built and packaged again later; diffoscope shows where they do not.
# usage: packaging/tests/check-windows-reproducible.sh ZIP MSI
set -euo pipefail
packages=("$(realpath "$1")" "$(realpath "$2")")
cd "$(dirname "$0")/../.."

# Another path, and every source file with the time of the copy: a file time
# or folder name that reaches a package shows up as a difference.
elsewhere=$PWD/build-reproducible-windows/another/folder
rm -rf build-reproducible-windows
mkdir -p "$elsewhere"
git ls-files -z | tar --null --files-from=- --create | tar --extract --touch --directory "$elsewhere"

echo "Building the Windows packages again in $elsewhere"
log=$PWD/build-reproducible-windows/package.log
(cd "$elsewhere" && scripts/build-release.sh --package windows-release) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }

failed=false
for package in "${packages[@]}"; do
  again=$elsewhere/dist/$(basename "$package")
  if [[ ! -f $again ]]; then
    echo "FAILED: the second build wrote no $(basename "$package")" >&2
    failed=true
  elif ! cmp --quiet "$package" "$again"; then
    diffoscope --text - "$package" "$again" >&2 || true
    echo "FAILED: $package and $again differ" >&2
    failed=true
  else
    echo "$(basename "$package"): the same, byte for byte, when built again elsewhere"
  fi
done
! $failed || exit 1
rm -rf build-reproducible-windows
