#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest, with its output and status.
# Wine starts helpers (a desktop's explorer, its services) that outlive the
# program and would hold its output pipe open: ctest would wait for them,
# some 20 s a test. So the output goes through files the helpers may keep.
set -uo pipefail
output=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -rf "$output"' EXIT
run() {
  wine "$@" </dev/null >"$output/out" 2>"$output/err"
}
run "$@"
status=$?
# Seen once in CI, not reproduced in 360 runs here: Wine ended with an error
# within 20 ms, without a word, where a test program needs some 70 ms to
# start and writes as it starts. So Wine failed to start it, and it runs once
# more. (A program that crashes before its buffered output is written looks
# the same; a second crash still fails the test, with this line shown.)
if ((status != 0)) && [[ ! -s $output/out && ! -s $output/err ]]; then
  echo "$0: wine ended with status $status before $1 wrote anything; starting it once more" >&2
  run "$@"
  status=$?
fi
cat "$output/out"
cat "$output/err" >&2
exit "$status"
