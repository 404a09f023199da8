#!/usr/bin/env bash
# Runs one fuzz target for a while, starting from its seed corpus.
# Usage: fuzz/run.sh BUILD_DIR TARGET SECONDS [more libFuzzer options]
#   BUILD_DIR  a build configured with CXX=clang++ -DPAIRNET_FUZZ=ON
#   TARGET     network_reader_fuzz, learner_fuzz, resolve_word_fuzz, suggest_fuzz,
#              prose_words_fuzz, word_counts_fuzz, lsp_frames_fuzz,
#              compiled_network_fuzz or ignore_rules_fuzz
# New inputs go to BUILD_DIR/fuzz-corpus/TARGET, findings (crash-*, timeout-*,
# oom-*) to BUILD_DIR/fuzz-artifacts/TARGET/.  Exits non-zero on a finding.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
target=$2
seconds=$3
shift 3

seeds="$here/seeds/${target%_fuzz}"
corpus="$build/fuzz-corpus/$target"
artifacts="$build/fuzz-artifacts/$target"
mkdir -p "$corpus" "$artifacts"

options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$artifacts/")
dict="$here/${target%_fuzz}.dict"
[ -f "$dict" ] && options+=(-dict="$dict")

# A finding must fail the run whatever the sanitizer's own exit code.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/$target" "${options[@]}" "$@" "$corpus" "$seeds"
