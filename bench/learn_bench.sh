#!/usr/bin/env bash
# Mode 1 on the system word list: learns the first 10,000 words, the first
# 30,000 and the whole list (one "word*" per line, words with blanks left
# out) and prints wall time and peak memory of each run.
#
# Usage: bench/learn_bench.sh [path/to/pairnet]
#   RUNS=n       runs per size (default 3); the best and every time are shown
#   KEEP_DIR=dir also keep the whole-list training text and its network there
#                as words-training.txt and words-Network.txt
# Installs Debian's wamerican (the word list) and time (/usr/bin/time) when
# they are missing.
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/pairnet}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
runs=${RUNS:-3}

missing=()
[ -f /usr/share/dict/words ] || missing+=(wamerican)
[ -x /usr/bin/time ] || missing+=(time)
install_packages "${missing[@]}"
[ -x "$binary" ] || { echo "no pairnet binary at $binary (build it first)" >&2; exit 2; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pairnet-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

grep -v '[[:space:]]' /usr/share/dict/words | sed 's/$/*/' > "$scratch/all.txt"
total=$(wc -l < "$scratch/all.txt")

printf '%-8s %10s %9s %10s %10s  %s\n' words "text bytes" nodes "best s" "peak MB" "all runs (s)"
for size in 10000 30000 "$total"; do
  dir="$scratch/run-$size"
  mkdir -p "$dir"
  head -n "$size" "$scratch/all.txt" > "$dir/Text.txt"
  best=""
  peak=0
  times=()
  for ((i = 1; i <= runs; i++)); do
    (cd "$dir" && echo 1 | /usr/bin/time -v "$binary" > stdout.txt 2> time.txt) || true
    grep -q 'Yes! Yes! I worked!' "$dir/stdout.txt" || { echo "mode 1 failed on $size words" >&2; exit 1; }
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {
             n = split($2, p, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s }' "$dir/time.txt")
    rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$dir/time.txt")
    times+=("$wall")
    if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$wall; fi
    [ "$rss" -gt "$peak" ] && peak=$rss
  done
  nodes=$(sed -n 's/^Nodes: //p' "$dir/stdout.txt")
  printf '%-8s %10s %9s %10s %10.1f  %s\n' "$size" "$(wc -c < "$dir/Text.txt")" "$nodes" "$best" \
    "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "${times[*]}"
done

if [ -n "${KEEP_DIR:-}" ]; then
  cp "$scratch/run-$total/Text.txt" "$KEEP_DIR/words-training.txt"
  cp "$scratch/run-$total/Network.txt" "$KEEP_DIR/words-Network.txt"
  echo "kept $KEEP_DIR/words-training.txt and $KEEP_DIR/words-Network.txt"
fi
