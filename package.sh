#!/usr/bin/env bash
# Installs what is missing, builds in Release and writes the Debian package
# dist/geschenk-simulation_<version>_<architecture>.deb (amd64, arm64, ...).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-dependencies.sh package

# Only the package of this version stays in dist/ (beside other architectures').
rm -f dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
scripts/build-release.sh --package
