#!/usr/bin/env bash
# Cross-builds the project for arm64 on an amd64 Debian, runs every test under
# qemu-user and writes dist/geschenk-simulation_<version>_arm64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

cat <<'NOTE'
test-arm64.sh adds the arm64 architecture to dpkg (dpkg --add-architecture
arm64) and installs the arm64 libraries beside the host's. A multiarch
library must have the same version in both architectures, so apt may upgrade
the host's matching amd64 packages (zlib1g, libssl3, libc6, ...) to the
archive's current versions.
NOTE
scripts/install-dependencies.sh arm64

cmake --preset arm64
cmake --build --preset arm64
ctest --preset arm64

rm -f dist/geschenk-simulation_*_arm64.deb
scripts/build-release.sh --package arm64-release
packaging/tests/check-package.sh dist/geschenk-simulation_*_arm64.deb
