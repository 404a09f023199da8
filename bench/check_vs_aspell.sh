#!/usr/bin/env bash
# pairnet check against `aspell list` as a yardstick: the same ~10 MB English
# text, each program started afresh for every run (pairnet's network load and
# aspell's dictionary load included), timed alternately so that whatever else
# the machine does falls on all alike.
#
# The text: bench/make_check_text, seed 20261216, words of Debian
# wamerican's /usr/share/dict/american-english (lines with blanks left out:
# 104,334 words) drawn with a Zipf law in sentences and paragraphs, with
# misspellings from bench/make_dev_set (seed 314159, the check set of
# bench/suggest_eval.sh) at three rates: none, 1 and 10 words in a thousand
# (a clean text, an edited one, and about the rate of unedited typing).  The network is learnt
# from the same list with `pairnet learn` (one "word*" per line), as in
# bench/correct_vs_aspell.sh.  Timed:
#   pairnet check -j 2 -n Network.txt text.txt    (and -j 1)
#   aspell list --lang=en_US < text.txt           (in the C.UTF-8 locale)
# Findings: lines written, distinct words flagged, how many of the distinct
# misspellings put in the text are among them, and the other distinct words
# flagged (words of the list the tool does not take as they stand).
#
# They answer different questions: aspell list names the unknown words only;
# pairnet check also finds each distinct unknown word's suggestions with
# their confidence, which is where its time goes when misspellings are many.
#
# Usage: bench/check_vs_aspell.sh BUILD_DIR [RUNS]
#   BUILD_DIR  holds pairnet, bench/make_dev_set and bench/make_check_text
#   RUNS       timed runs of each command (default 3, or $RUNS)
#   BYTES=n    the text's size (default 10000000)
#   RATES="0 1 10"  the misspelling rates, per thousand words
#   KEEP_DIR=dir  work in dir and keep the texts and outputs there
#   OLD=dir    also time dir/pairnet check -j 2 (an earlier build) in the same
#              alternation, give new / old, and say whether its output is the
#              same byte for byte
# Installs aspell, aspell-en and wamerican with apt-get (as root) when they are
# missing.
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
bytes=${BYTES:-10000000}
rates=${RATES:-0 1 10}
pairnet=$build/pairnet
require_built "$pairnet" "$build/bench/make_dev_set" "$build/bench/make_check_text"
old_pairnet=
if [ -n "${OLD:-}" ]; then
  old_pairnet=$(cd "$OLD" && pwd)/pairnet
  require_built "$old_pairnet"
fi

missing=()
need_aspell en_US aspell-en
[ -f /usr/share/dict/american-english ] || missing+=(wamerican)
install_packages "${missing[@]}"

enter_work_folder pairnet-check
scratch=$work

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

grep -v '[[:space:]]' /usr/share/dict/american-english >words.txt
sed 's/$/*/' words.txt >Text.txt
learn_time=$(seconds "$pairnet" learn -q -o Network.txt Text.txt 2>learn.txt)
echo "network: $(wc -l <words.txt) words learnt in ${learn_time} s; $(sed 's/^pairnet: Network.txt: //' learn.txt)"
"$build/bench/make_dev_set" words.txt 20000 314159 >set.tsv

# Each build opens the network through a link of its own, so that each keeps
# its own compiled form beside it: builds of two compiled-file versions
# sharing one would rebuild it on every run.
mkdir -p old
ln -sf ../Network.txt old/Network.txt
# The old build's compiled form is built here, not in its first timed run.
[ -z "$old_pairnet" ] || "$old_pairnet" check -n old/Network.txt - </dev/null >/dev/null 2>&1 || true
pairnet_check() {  # JOBS TEXT OUT [PROGRAM NETWORK]
  "${4:-$pairnet}" check -j "$1" -n "${5:-Network.txt}" "$2" >"$3" 2>errors.txt || [ $? -eq 1 ]
  [ ! -s errors.txt ] || { cat errors.txt >&2; exit 1; }
}
aspell_list() {  # TEXT OUT
  LC_ALL=C.UTF-8 aspell list --lang=en_US <"$1" >"$2"
}
# The distinct words flagged, one a line, sorted.
pairnet_words() { sed 's/^[^ ]*: //; s/ .*//' "$1" | LC_ALL=C sort -u; }
aspell_words() { LC_ALL=C sort -u "$1"; }

echo "$runs run(s) of each, alternating; wall seconds, best and median; text of $bytes bytes:"
printf '%-9s %19s %19s %19s %13s\n' misspelt "pairnet check -j 2" "pairnet check -j 1" "aspell list" "-j 2 / aspell"
printf '%-9s %9s %9s %9s %9s %9s %9s %6s %6s\n' "" best median best median best median best median
for rate in $rates; do
  "$build/bench/make_check_text" words.txt set.tsv "$bytes" 20261216 "$rate" "inserted-$rate.tsv" >"text-$rate.txt"
  p2=() p1=() a=() o2=()
  for ((i = 1; i <= runs; i++)); do
    p2+=("$(seconds pairnet_check 2 "text-$rate.txt" "pairnet-$rate.out")")
    p1+=("$(seconds pairnet_check 1 "text-$rate.txt" "pairnet-$rate.out")")
    a+=("$(seconds aspell_list "text-$rate.txt" "aspell-$rate.out")")
    [ -z "$old_pairnet" ] || o2+=("$(seconds pairnet_check 2 "text-$rate.txt" "old-$rate.out" "$old_pairnet" old/Network.txt)")
  done
  printf '%-9s %9s %9s %9s %9s %9s %9s %6s %6s\n' "$rate/1000" \
    "$(best "${p2[@]}")" "$(median "${p2[@]}")" "$(best "${p1[@]}")" "$(median "${p1[@]}")" \
    "$(best "${a[@]}")" "$(median "${a[@]}")" \
    "$(ratio "$(best "${p2[@]}")" "$(best "${a[@]}")")" "$(ratio "$(median "${p2[@]}")" "$(median "${a[@]}")")"
  if [ -n "$old_pairnet" ]; then
    same=$(cmp -s "old-$rate.out" "pairnet-$rate.out" && echo "the same" || echo "DIFFERENT")
    printf '%-9s old -j 2: best %s median %s; new / old: best %s median %s; output %s\n' "" \
      "$(best "${o2[@]}")" "$(median "${o2[@]}")" \
      "$(ratio "$(best "${p2[@]}")" "$(best "${o2[@]}")")" "$(ratio "$(median "${p2[@]}")" "$(median "${o2[@]}")")" "$same"
  fi
done

echo "findings (distinct words; 'put in' = the distinct misspellings the text holds):"
printf '%-9s %-14s %8s %9s %8s %12s\n' misspelt tool lines distinct "put in" "other words"
for rate in $rates; do
  cut -f 1 "inserted-$rate.tsv" | LC_ALL=C sort -u >inserted.txt
  for tool in pairnet aspell; do
    "${tool}_words" "$tool-$rate.out" >flagged.txt
    found=$(LC_ALL=C comm -12 inserted.txt flagged.txt | wc -l)
    other=$(LC_ALL=C comm -13 inserted.txt flagged.txt | wc -l)
    printf '%-9s %-14s %8s %9s %8s %12s\n' "$rate/1000" "$tool" "$(wc -l <"$tool-$rate.out")" \
      "$(wc -l <flagged.txt)" "$found of $(wc -l <inserted.txt)" "$other"
  done
done
