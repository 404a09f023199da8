#!/bin/sh
# Learns the bundled example network (mode 1 on Text.txt) and corrects the
# bundled misspellings (mode 3 on 2bRecognized.txt).
#
# Usage: examples/run-example.sh [path/to/pairnet [folder]]
#
# Without a folder it works in a scratch folder that is removed afterwards, so
# the repository stays clean.  With a folder it works there and keeps the
# files (Text.txt, Network.txt, 2bRecognized.txt, Recognized.txt and
# console.log, the full console output of mode 3), ready for trying mode 2.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-build/pairnet}
if [ ! -f "$program" ] || [ ! -x "$program" ]; then
  echo "run-example.sh: no pairnet program at $program; build it first (see README.md)" >&2
  exit 1
fi
binary=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

if [ $# -ge 2 ]; then
  folder=$2
  mkdir -p "$folder"
else
  folder=$(mktemp -d "${TMPDIR:-/tmp}/pairnet-example.XXXXXX")
  trap 'rm -rf "$folder"' EXIT
fi
cp "$here/Text.txt" "$here/2bRecognized.txt" "$folder/"
cd "$folder"

echo "== Mode 1: learning Text.txt ($(grep -c . Text.txt) words)"
# pairnet always exits with status 1, so its status says nothing.  Mode 1
# writes a dot per line of the text and one per learnt node; long runs of dots
# are shortened here to their first five and their number.
echo 1 | "$binary" |
  awk '{
    out = ""
    while (match($0, /\.\.\.\.\.\.\.\.\.\.+/)) {
      out = out substr($0, 1, RSTART - 1) "....." "(" RLENGTH " dots)"
      $0 = substr($0, RSTART + RLENGTH)
    }
    print out $0
  }' || true
echo
echo "== Mode 3: correcting the words of 2bRecognized.txt (typed word : answer)"
echo 3 | "$binary" >console.log || true
grep -E '^[^ ]+ : [^ ]*$' console.log || true
echo
echo "== Recognized.txt"
cat Recognized.txt 2>/dev/null || true
echo
if [ $# -ge 2 ]; then
  echo
  echo "The files are in $folder; console.log holds the full output of mode 3."
fi
