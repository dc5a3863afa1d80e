#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest, with its output and status.
# Wine starts helpers (a desktop's explorer, its services) that outlive the
# program and would hold its output pipe open: ctest would wait for them,
# some 20 s a test. So the output goes through files the helpers may keep.
set -uo pipefail
output=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -rf "$output"' EXIT
wine "$@" </dev/null >"$output/out" 2>"$output/err"
status=$?
cat "$output/out"
cat "$output/err" >&2
exit "$status"
