#!/usr/bin/env bash
# Runs the use-side core benchmark on a network file a few times.
# Usage: bench/use_core_bench.sh BUILD_DIR NETWORK_FILE [RUNS] [WORDS]
set -euo pipefail
build=$(cd "$1" && pwd)
network=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
runs=${3:-3}
words=${4:-400}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$network" "$work/Network.txt"
cd "$work"
for ((i = 1; i <= runs; i++)); do
  echo "--- run $i"
  "$build/bench/use_core_bench" "$words"
done
