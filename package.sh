#!/usr/bin/env bash
# Installs what is missing, builds in Release and writes the Debian package
# dist/geschenk-simulation_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-dependencies.sh package

# The same build folder as run.sh, so that neither builds twice.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGESCHENK_BUILD_TESTS=OFF
cmake --build build-release -j2
# Only the package of this version stays in dist/.
rm -f dist/geschenk-simulation_*.deb
(cd build-release && cpack -G DEB)
