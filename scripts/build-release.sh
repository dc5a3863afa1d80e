#!/usr/bin/env bash
# Builds the whole Release tree in build-release/, without the tests: the
# build that run.sh starts, package.sh packages and `cmake --install
# build-release` installs, so none of them builds it differently.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGESCHENK_BUILD_TESTS=OFF
cmake --build build-release -j2
