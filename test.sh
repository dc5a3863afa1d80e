#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#
#   ./test.sh                         # everything
#   ./test.sh --skip-sanitizers       # without the second pass under the sanitizers
#   ./test.sh --skip-reproducibility  # without building the package again elsewhere
#
# The two options are for a run right after the same passes on another
# machine of the same sources (.ci/run's fresh Debian after the host).
set -euo pipefail
cd "$(dirname "$0")"
sanitizers=yes
reproducibility=yes
for option in "$@"; do
  case $option in
    --skip-sanitizers) sanitizers=no ;;
    --skip-reproducibility) reproducibility=no ;;
    *) echo "usage: $0 [--skip-sanitizers] [--skip-reproducibility]" >&2; exit 2 ;;
  esac
done

# Each stage's time, and the tests each ctest run counted, for the summary at
# the end: the hundreds of lines above it are for finding a failure.
summary=()
tests_run=0
current=""
began=$SECONDS
stage() {
  current=$1
  local start=$SECONDS
  shift
  "$@"
  summary+=("$(printf '  %-34s passed in %5d s' "$current" $((SECONDS - start)))")
  current=""
}
run_ctest() {
  local log status=0 counted
  log=$(mktemp)
  ctest "$@" | tee "$log" || status=$?
  counted=$(sed -nE 's/.* tests failed out of ([0-9]+)$/\1/p' "$log" | tail -n 1)
  rm -f "$log"
  tests_run=$((tests_run + ${counted:-0}))
  return "$status"
}
print_summary() {
  local status=$?
  echo
  echo "== ./test.sh summary"
  printf '%s\n' "${summary[@]}"
  if [[ -n $current ]]; then
    printf '  %-34s FAILED\n' "$current"
  fi
  echo "  $tests_run tests run; $((SECONDS - began)) s in all"
  exit "$status"
}
trap print_summary EXIT

stage "dependencies" scripts/install-dependencies.sh test
stage "format" scripts/check-format.sh

stage "dev: configure and build" bash -c 'cmake --preset dev && cmake --build --preset dev'
stage "dev: tests" run_ctest --preset dev

# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer, with
# short runs of the fuzz targets.
if [[ $sanitizers == yes ]]; then
  stage "sanitize: configure and build" bash -c 'cmake --preset sanitize && cmake --build --preset sanitize'
  stage "sanitize: tests" run_ctest --preset sanitize
fi

# The Debian package, as package.sh writes it, and the same again from
# another folder.
stage "package: build" ./package.sh
stage "package: check" packaging/tests/check-package.sh dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
if [[ $reproducibility == yes ]]; then
  stage "package: reproducible" packaging/tests/check-reproducible.sh dist/geschenk-simulation_*_"$(dpkg --print-architecture)".deb
fi
