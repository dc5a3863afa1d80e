#!/usr/bin/env bash
# Checks that the Debian package $1, which ./package.sh wrote from this tree,
# comes out byte for byte the same from a copy of the tree's files in another
# folder, built again later; diffoscope shows where it does not.
set -euo pipefail
package=$(realpath "$1")
cd "$(dirname "$0")/../.."

# Another path, and every source file with the time of the copy: a file time
# or folder name that reaches the package shows up as a difference.
elsewhere=$PWD/build-reproducible/another/folder
rm -rf build-reproducible
mkdir -p "$elsewhere"
git ls-files -z | tar --null --files-from=- --create | tar --extract --touch --directory "$elsewhere"

echo "Building the package again in $elsewhere"
log=$PWD/build-reproducible/package.log
(cd "$elsewhere" && ./package.sh) >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
again=$(echo "$elsewhere"/dist/*.deb)

if ! cmp --quiet "$package" "$again"; then
  diffoscope --text - "$package" "$again" >&2 || true
  echo "FAILED: $package and $again differ" >&2
  exit 1
fi
rm -rf build-reproducible
echo "$(basename "$package"): the same, byte for byte, when built again elsewhere"
