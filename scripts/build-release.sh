#!/usr/bin/env bash
# Builds the whole Release tree in build-release/, without the tests: the
# build that run.sh starts, package.sh packages and `cmake --install
# build-release` installs, so none of them builds it differently. With
# --package it then writes the Debian package into dist/.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every time the build and the package record (the icon's file time that
# Qt's resource compiler keeps, the package's archive members) is the date of
# the changelog's latest entry: the same sources give the same files, byte
# for byte, wherever and whenever they are built.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog --file packaging/changelog --show-field Timestamp)
export SOURCE_DATE_EPOCH

cmake --preset release
cmake --build --preset release

if [[ ${1:-} == --package ]]; then
  # Only the package of this version stays in dist/ (beside other architectures').
  rm -f dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
  (cd build-release && cpack -G DEB)
fi
