#!/usr/bin/env bash
# Installs the build in $1 under the fresh prefix $2 and checks that the
# menu entry, the icons and the AppStream file are there and point at each
# other and at the program.
set -euo pipefail
build_dir=$1 prefix=$2 app_id=$3

rm -rf "$prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
share=$prefix/share
entry=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
[[ -f $entry ]] || fail "no menu entry $entry"
[[ -f $metainfo ]] || fail "no AppStream file $metainfo"

# The menu entry starts the installed program and shows the installed icons.
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[[ -x $prefix/bin/$exec_name ]] || fail "Exec=$exec_name is not in $prefix/bin"
scalable=$share/icons/hicolor/scalable/apps/$icon_name.svg
small=$share/icons/hicolor/32x32/apps/$icon_name.png
[[ -f $scalable ]] || fail "no scalable icon $scalable"
if [[ -f $small ]]; then
  read -r size colours < <(identify -format '%wx%h %k\n' "$small")
  [[ $size == 32x32 ]] || fail "$small is $size, not 32x32"
  ((colours <= 16)) || fail "$small has $colours colours, not at most 16"
else
  fail "no 32x32 icon $small"
fi

grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "$metainfo does not launch $app_id.desktop"

((failures == 0)) || exit 1
echo "installed under $prefix: entry, icons, metainfo and program in place"
