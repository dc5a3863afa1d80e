#!/usr/bin/env bash
# Runs one fuzz target for some seconds from its versioned seed corpus.
# Inputs that find new paths are kept beside the binary, and so is the
# reproducer file of a broken property; the versioned corpus is only read.
# usage: fuzz/run.sh FUZZER_BINARY SECONDS [libFuzzer options...]
set -euo pipefail
fuzzer=$(realpath "$1")
seconds=$2
shift 2

source_dir=$(dirname "$(realpath "$0")")
target=$(basename "$fuzzer" _fuzzer)
work_corpus=$(dirname "$fuzzer")/corpus/$target
mkdir -p "$work_corpus"

exec "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
  -dict="$source_dir/$target.dict" -artifact_prefix="$(dirname "$fuzzer")/$target-" \
  "$@" "$work_corpus" "$source_dir/corpus/$target"
