#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#
#   ./test.sh                    # everything
#   ./test.sh --skip-sanitizers  # without the second pass under the sanitizers
set -euo pipefail
cd "$(dirname "$0")"
sanitizers=yes
case ${1:-} in
  "") ;;
  --skip-sanitizers) sanitizers=no ;;
  *) echo "usage: $0 [--skip-sanitizers]" >&2; exit 2 ;;
esac

scripts/install-dependencies.sh test
scripts/check-format.sh

cmake --preset dev
cmake --build --preset dev
ctest --preset dev

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with
# short runs of the fuzz targets.
if [[ $sanitizers == yes ]]; then
  cmake --preset sanitize
  cmake --build --preset sanitize
  ctest --preset sanitize
fi

# The Debian package, as package.sh writes it, and the same again from
# another folder.
./package.sh
packaging/tests/check-package.sh dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
packaging/tests/check-reproducible.sh dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
