#!/usr/bin/env bash
# Checks that the Windows packages given, the zip and the MSI that
# `scripts/build-release.sh --package windows-release` wrote from this tree,
# come out byte for byte the same from a copy of the tree's files in another
# folder, built and packaged again later; diffoscope shows where they do not.
# The second build runs in the same environment, so packages signed without a
# time stamp are signed again with the same certificate. For a signed
# program it also shows that the signature is all that signing added: the
# zip's program without it is the program CPack installed before signing.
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

top=$(basename "${packages[0]}" .zip)
unzip -q -d build-reproducible-windows/signed "${packages[0]}" "$top/geschenk-simulation.exe"
signed=build-reproducible-windows/signed/$top/geschenk-simulation.exe
if osslsigncode remove-signature -in "$signed" -out build-reproducible-windows/unsigned.exe >/dev/null 2>&1; then
  installed=$(find "$elsewhere/build-release-windows/_CPack_Packages" -path "*/External/$top/geschenk-simulation.exe")
  if [[ -z $installed ]]; then
    echo "FAILED: the second build left no installed geschenk-simulation.exe in its CPack folder" >&2
    failed=true
  elif ! cmp build-reproducible-windows/unsigned.exe "$installed"; then
    echo "FAILED: the zip's geschenk-simulation.exe without its signature is not the unsigned program" >&2
    failed=true
  else
    echo "geschenk-simulation.exe: without its signature, the same as unsigned, byte for byte"
  fi
fi
! $failed || exit 1
rm -rf build-reproducible-windows
