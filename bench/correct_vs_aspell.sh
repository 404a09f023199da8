#!/usr/bin/env bash
# pairnet correct against aspell as a yardstick: the same misspelled words,
# each program started afresh for every run (pairnet's network load and
# aspell's dictionary load included), timed alternately so that whatever else
# the machine does falls on both alike.
#
# The network is learnt with `pairnet learn` from the system word list, as
# bench/learn_bench.sh builds it (one "word*" per line, words with blanks
# left out: 104,334 words from Debian's wamerican).  The misspellings come
# from bench/make_misspellings (one deletion, insertion, substitution or swap
# per word, seed 20251216): 1,000 and 10,000 words.  Timed:
#   pairnet correct -j 2 -n NET < words
#   aspell -a --lang=en_US < words      (each line "^word": aspell's pipe
#                                        mode then checks the line as text)
# and, on the 1,000 words, the words per second of `pairnet correct -j 1`,
# `-j 2` and of the menu's mode 3 (`printf '3\n' | pairnet`, 2bRecognized.txt
# holding the words, console to /dev/null).
#
# aspell answers another question: it looks the word up and lists
# suggestions, while pairnet rates known words and tries new words until one
# is certain.  The ratio tells what pairnet's answer costs next to a
# spelling checker's, not which is better.
#
# Usage: bench/correct_vs_aspell.sh BUILD_DIR [RUNS]
#   BUILD_DIR  holds pairnet and bench/make_misspellings
#   RUNS       timed runs of each command (default 3, or $RUNS)
# Installs aspell, aspell-en and wamerican with apt-get (as root) when they are
# missing.
#
# A run on the 2-core development machine, nothing else running:
#
#   Wed Dec 16 10:48:00 UTC 2026
#   $ bench/correct_vs_aspell.sh build 3
#   network: 104334 words of /usr/share/dict/words learnt in 0.621 s; 106069 nodes, 13836 links, 1952608 families, 0 left out
#   load alone (no words), best run: pairnet correct 0.296 s
#   3 run(s) of each, alternating; wall seconds, best and median:
#   words    pairnet correct -j 2             aspell -a    pairnet/aspell
#                 best     median       best     median     best   median
#   1000         0.691      0.713      0.392      0.407      1.8      1.8
#   10000        3.042      3.081      3.790      3.812      0.8      0.8
#   words/s on the 1,000 words, best run (with the load; without it):
#     pairnet correct -j 1             1263 words/s (0.792 s);   2016 words/s without the load of 0.296 s
#     pairnet correct -j 2             1748 words/s (0.572 s);   3623 words/s without the load of 0.296 s
#     mode 3, console to /dev/null      389 words/s (2.571 s);    421 words/s without the load of 0.195 s
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and awk

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-${RUNS:-3}}
seed=20251216
pairnet=$build/pairnet
misspell=$build/bench/make_misspellings
require_built "$pairnet" "$misspell"

missing=()
need_aspell en_US aspell-en
[ -f /usr/share/dict/words ] || missing+=(wamerican)
install_packages "${missing[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pairnet-aspell.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.0f", (t > 0 ? n / t : 0) }'; }

grep -v '[[:space:]]' /usr/share/dict/words | sed 's/$/*/' >Text.txt
learn_time=$(seconds "$pairnet" learn -q -o Network.txt Text.txt 2>learn.txt)
echo "network: $(wc -l <Text.txt) words of /usr/share/dict/words learnt in ${learn_time} s;" \
  "$(sed 's/^pairnet: Network.txt: //' learn.txt)"

# Every run is checked: one answer line per word from pairnet, one blank line
# per input line from aspell (it ends the answers of each line with one).
pairnet_correct() {  # JOBS WORDS
  "$pairnet" correct -j "$1" -n Network.txt <"$2" >answers.txt 2>errors.txt
  local lines words
  lines=$(wc -l <answers.txt)
  words=$(wc -w <"$2")
  [ "$lines" -eq "$words" ] || echo "warning: pairnet correct -j $1 gave $lines lines for $words words" >&2
}
aspell_check() {  # WORDS (prefixed with "^")
  aspell -a --lang=en_US <"$1" >aspell.txt
  local blank lines
  blank=$(grep -c '^$' aspell.txt || true)
  lines=$(wc -l <"$1")
  [ "$blank" -eq "$lines" ] || echo "warning: aspell answered $blank of $lines lines" >&2
}
mode3() {  # in mode3/, console to /dev/null; the menu's exit status is always 1
  (cd mode3 && printf '3\n' | "$pairnet" >/dev/null) || true
}

loads=()
for ((i = 1; i <= runs; i++)); do loads+=("$(seconds pairnet_correct 2 /dev/null)"); done
pairnet_load=$(best "${loads[@]}")
echo "load alone (no words), best run: pairnet correct ${pairnet_load} s"
echo "$runs run(s) of each, alternating; wall seconds, best and median:"
printf '%-7s %21s %21s %17s\n' words "pairnet correct -j 2" "aspell -a" "pairnet/aspell"
printf '%-7s %10s %10s %10s %10s %8s %8s\n' "" best median best median best median
for count in 1000 10000; do
  "$misspell" Text.txt "$count" "$seed" >"words-$count.txt"
  sed 's/^/^/' "words-$count.txt" >"aspell-$count.txt"
  p_times=()
  a_times=()
  for ((i = 1; i <= runs; i++)); do
    p_times+=("$(seconds pairnet_correct 2 "words-$count.txt")")
    a_times+=("$(seconds aspell_check "aspell-$count.txt")")
  done
  pb=$(best "${p_times[@]}") pm=$(median "${p_times[@]}")
  ab=$(best "${a_times[@]}") am=$(median "${a_times[@]}")
  printf '%-7s %10s %10s %10s %10s %8s %8s\n' "$count" "$pb" "$pm" "$ab" "$am" "$(ratio "$pb" "$ab")" \
    "$(ratio "$pm" "$am")"
done

mkdir mode3
cp Network.txt mode3/Network.txt
: >mode3/2bRecognized.txt
loads=()
for ((i = 1; i <= runs; i++)); do loads+=("$(seconds mode3)"); done
mode3_load=$(best "${loads[@]}")
cp words-1000.txt mode3/2bRecognized.txt
j1=() j2=() m3=()
for ((i = 1; i <= runs; i++)); do
  j1+=("$(seconds pairnet_correct 1 words-1000.txt)")
  j2+=("$(seconds pairnet_correct 2 words-1000.txt)")
  m3+=("$(seconds mode3)")
done
answers=$(wc -w <mode3/Recognized.txt)
[ "$answers" -eq 1000 ] || echo "warning: mode 3 wrote $answers answers for 1000 words" >&2
echo "words/s on the 1,000 words, best run (with the load; without it):"
for row in "pairnet correct -j 1:$(best "${j1[@]}"):$pairnet_load" \
  "pairnet correct -j 2:$(best "${j2[@]}"):$pairnet_load" \
  "mode 3, console to /dev/null:$(best "${m3[@]}"):$mode3_load"; do
  IFS=: read -r name wall load <<<"$row"
  without=$(awk -v t="$wall" -v l="$load" 'BEGIN { printf "%.3f", t - l }')
  printf '  %-30s %6s words/s (%s s); %6s words/s without the load of %s s\n' "$name" \
    "$(rate 1000 "$wall")" "$wall" "$(rate 1000 "$without")" "$load"
done
