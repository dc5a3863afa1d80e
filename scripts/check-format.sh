#!/usr/bin/env bash
# Fails, naming the places, when a C or C++ file of the tree drifts from
# .clang-format or a Python file from black's layout (pyproject.toml). Fix
# them with: git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format -i
# and: git ls-files '*.py' | xargs black
set -euo pipefail
cd "$(dirname "$0")/.."

git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run --Werror
git ls-files -z '*.py' | xargs -0 black --check --quiet
echo "Formatting: every file matches .clang-format and black."
