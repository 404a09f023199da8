#!/bin/sh
# Learns the bundled example network and resolves the bundled misspellings,
# in a scratch folder so that the repository stays clean.
# Usage: examples/run-example.sh [path/to/pairnet]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
binary=$(cd "$(dirname "${1:-build/pairnet}")" && pwd)/$(basename "${1:-build/pairnet}")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pairnet-example.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$here/Text.txt" "$here/2bRecognized.txt" "$scratch/"
cd "$scratch"
echo "== mode 1: learning Text.txt"
echo 1 | "$binary" || true
echo
echo "== mode 3: resolving 2bRecognized.txt"
echo 3 | "$binary" > batch.log || true
grep -E '^(Current Word|.* : )' batch.log || true
echo
echo "== Recognized.txt"
cat Recognized.txt 2>/dev/null || true
echo
