#!/usr/bin/env bash
# Builds the core and its tests for WebAssembly with Debian's emscripten, as
# both modules the browser chooses between (with 128-bit SIMD and its kernel,
# and without), and runs every test of each under node.
#
# Debian's emscripten brings its libraries ready built, in a cache of its own
# that it keeps frozen (/usr/share/emscripten/cache): the builds use that one,
# since a cache elsewhere (EM_CACHE) would have to be built anew.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh web
for preset in web web-simd; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

# The web release: its two zips, checked, and built again elsewhere to the same bytes.
scripts/build-release.sh --package web-release
web_zips=(dist/geschenk-simulation-*-web.zip dist/geschenk-simulation-*-web-hosted.zip)
packaging/tests/check-web-packages.sh "${web_zips[@]}"
packaging/tests/check-web-reproducible.sh "${web_zips[@]}"
