#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-dependencies.sh test
scripts/check-format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
ctest --test-dir build --output-on-failure

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with
# short runs of the fuzz targets.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

# The Debian package, as package.sh writes it.
./package.sh
packaging/tests/check-package.sh dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
