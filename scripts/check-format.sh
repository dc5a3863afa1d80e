#!/usr/bin/env bash
# Fails, naming the places, when a C or C++ file of the tree drifts from
# .clang-format. Fix them with: git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
echo "Formatting: every file matches .clang-format."
