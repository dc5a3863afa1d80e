#!/usr/bin/env bash
# Builds a whole Release tree without the tests, by default the host's in
# build-release/: the build that run.sh starts, package.sh packages and
# `cmake --install build-release` installs, so none of them builds it
# differently. With --package it then writes the Debian package into dist/.
# Another Release preset (arm64-release) builds and packages that tree alike;
# windows-release first finds or builds the static Qt it links (see
# scripts/build-qt-windows.sh), unless GESCHENK_QT_WINDOWS names one.
# web-release installs what the page needs (emscripten, fontTools, the
# fonts), builds the page with the module of web-simd-release inside, and
# with --package writes the single file's zip and the hosted form's.
# The publisher's identity, GESCHENK_APP_ID, GESCHENK_MAINTAINER and
# GESCHENK_HOMEPAGE, comes from the environment where it is set there
# (scripts/release.sh sets it); where not, the tree has the placeholders of
# CMakeLists.txt again.
# usage: scripts/build-release.sh [--package] [PRESET]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."

preset=release
package=false
for argument in "$@"; do
  case $argument in
    --package) package=true ;;
    *) preset=$argument ;;
  esac
done

if [[ $preset == web-release ]]; then
  scripts/install-dependencies.sh web
fi

# Every time the build and the package record (the icon's file time that
# Qt's resource compiler keeps, the package's archive members) is the date of
# the changelog's latest entry: the same sources give the same files, byte
# for byte, wherever and whenever they are built.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog --file packaging/changelog --show-field Timestamp)
export SOURCE_DATE_EPOCH

if [[ $preset == windows* ]]; then
  if [[ -z ${GESCHENK_QT_WINDOWS:-} ]]; then
    # The last line the Qt script prints is the static Qt's folder.
    GESCHENK_QT_WINDOWS=$(scripts/build-qt-windows.sh | tail -n 1)
    export GESCHENK_QT_WINDOWS
  elif [[ ! -f $GESCHENK_QT_WINDOWS/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
    echo "$0: GESCHENK_QT_WINDOWS=$GESCHENK_QT_WINDOWS holds no Qt; unset it to find or build the one scripts/build-qt-windows.sh makes." >&2
    exit 1
  fi
fi
# Each set variable as the cache variable of its name, even empty (a
# release without a homepage); each unset one taken out of the cache, so
# that no earlier run's value stays behind.
identity=()
for name in GESCHENK_APP_ID GESCHENK_MAINTAINER GESCHENK_HOMEPAGE; do
  if [[ -v $name ]]; then identity+=("-D$name=${!name}"); else identity+=("-U$name"); fi
done
if [[ $preset == windows* ]]; then
  configure_windows_preset "$preset" build-release-windows "${identity[@]}"
else
  cmake --preset "$preset" "${identity[@]}"
fi
cmake --build --preset "$preset"
if $package; then
  if [[ $preset == web-release ]]; then
    # The page and the hosted form are files of the build, zipped as they are.
    cmake --build --preset "$preset" --target web_release
  else
    cpack --preset "$preset"
  fi
  # CPack's External generator leaves its description of the installed tree
  # beside the packages, with the build's own paths: no file of a release.
  if [[ $preset == windows* ]]; then
    rm -f dist/geschenk-simulation-*-windows-x64.json
  fi
fi
