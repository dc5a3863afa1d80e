#!/usr/bin/env bash
# The Debian source packages of what the release's files link or carry under
# a copyleft licence, at exactly the versions the files are built from:
#
#   qt6-base          Qt (LGPL-3), which the Windows program links statically,
#                     at the version of the static Qt it links
#   fonts-freefont    FreeSans (GPL-3+ with the font exception), which the
#                     Windows program carries and whose capitals draw the
#                     error box's control pictures in every edition
#   fonts-urw-base35  P052 (AGPL-3 with the font exception), which the page
#                     carries
#
# the fonts at their installed versions. The rest of what the files hold is
# under licences that ask for no sources (THIRD-PARTY-NOTICES.txt).
#
#   scripts/source-packages.sh [--qt QT] [NAME...]  # "NAME VERSION FILE.dsc" a line, all three by default
#   scripts/source-packages.sh [--qt QT] --check    # each still in the archive; downloads nothing
#   scripts/source-packages.sh --qt QT --fetch DIR  # each .dsc with the files it lists, into DIR
#
# QT is the static Qt's folder (the last line of scripts/build-qt-windows.sh),
# whose source/ keeps the source package it was built from. A Qt cached
# before its source was kept, or none given: the host's Qt's version, which
# names the cache; --fetch takes Qt's source from QT/source alone
# (scripts/build-qt-windows.sh --source fetches it for such a cache).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

qt=
mode=list
names=()
while (($# > 0)); do
  case $1 in
    --qt) qt=$2; shift ;;
    --check) mode=check ;;
    --fetch) mode=fetch; into=$2; shift ;;
    -*) echo "usage: $0 [--qt QT] [--check | --fetch DIR | NAME...]" >&2; exit 2 ;;
    *) names+=("$1") ;;
  esac
  shift
done
((${#names[@]} > 0)) || names=(qt6-base fonts-freefont fonts-urw-base35)

# The source version of an installed binary package, of the host's
# architecture where it has several.
installed() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null ||
    { echo "$lib_script_name: $1 is not installed" >&2; return 1; }
}
kept_qt_source() {
  [[ -n $qt ]] && compgen -G "$qt/source/qt6-base_*.dsc"
}
version_of() {
  local dsc
  case $1 in
    qt6-base)
      if dsc=$(kept_qt_source); then
        sed -n 's/^Version: //p' "$dsc"
      else
        installed "qt6-base-dev:$(dpkg --print-architecture)"
      fi
      ;;
    fonts-freefont) installed fonts-freefont-ttf ;;
    fonts-urw-base35) installed fonts-urw-base35 ;;
    *) echo "$lib_script_name: $1 is none of the release's source packages" >&2; return 1 ;;
  esac
}

specs=()
for name in "${names[@]}"; do
  version=$(version_of "$name")
  specs+=("$name=$version")
  # A source package's files carry its version without the epoch.
  [[ $mode != list ]] || echo "$name $version ${name}_${version#*:}.dsc"
done
[[ $mode != list ]] || exit 0

work=$(mktemp -d "${TMPDIR:-/tmp}/source-packages.XXXXXX")
trap 'rm -rf "$work"' EXIT
source_apt_lists "$work/apt"
if [[ $mode == check ]]; then
  sources_in_archive "${specs[@]}"
  echo "In the archive: ${specs[*]}"
  exit 0
fi

# Qt's from its cache, which keeps it after the archive has moved on; the
# fonts' from the archive.
mkdir -p "$into"
downloads=()
for spec in "${specs[@]}"; do
  if [[ $spec == qt6-base=* ]]; then
    if ! kept_qt_source >/dev/null; then
      echo "$lib_script_name: ${qt:-no static Qt given} keeps no source/ of Qt; scripts/build-qt-windows.sh --source fetches it" >&2
      exit 1
    fi
    cp "$qt"/source/* "$into/"
  else
    downloads+=("$spec")
  fi
done
if ((${#downloads[@]} > 0)); then
  sources_in_archive "${downloads[@]}"
  (cd "$into" && "${source_apt[@]}" source --download-only "${downloads[@]}" >&2)
fi
