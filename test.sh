#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-dependencies.sh test
scripts/check-format.sh

cmake --preset dev
cmake --build --preset dev
ctest --preset dev

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with
# short runs of the fuzz targets.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

# The Debian package, as package.sh writes it, and the same again from
# another folder.
./package.sh
packaging/tests/check-package.sh dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
packaging/tests/check-reproducible.sh dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
