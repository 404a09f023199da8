#!/usr/bin/env bash
# How often `pairnet check --fix=P` puts the intended word in place: of the
# words it changed, the share that became the word meant, at P = 0.8, 0.9
# and 0.95, and the share of all misspellings it changed.
#
# The misspellings are generated (bench/make_dev_set: omissions, insertions,
# doubled letters, swaps, keyboard-neighbour and vowel substitutions, one
# word in five with two errors) from Debian wamerican's
# /usr/share/dict/american-english (lines with blanks left out: 104,334
# words), the network learnt from the same list as in
# bench/correct_vs_aspell.sh.  Two sets: seed 314159 (the check set of
# bench/suggest_eval.sh) and seed 577215 (its fresh calibration set); the
# confidence is fitted on neither (bench/fit_confidence.cpp, seed 161803).
# Each set's misspellings, one a line, are a file that
#   pairnet check -n Network.txt --fix=P file
# fixes in place; line by line, a changed line is right when it equals the
# intended word exactly (case included).
#
# Usage: bench/fix_precision.sh BUILD_DIR [COUNT]
#   BUILD_DIR  holds pairnet and bench/make_dev_set
#   COUNT      misspellings per set (default 10000)
# Installs wamerican with apt-get (as root) when it is missing.
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [COUNT]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
count=${2:-10000}
pairnet=$build/pairnet
require_built "$pairnet" "$build/bench/make_dev_set"
missing=()
[ -f /usr/share/dict/american-english ] || missing+=(wamerican)
install_packages "${missing[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pairnet-fix.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

grep -v '[[:space:]]' /usr/share/dict/american-english >words.txt
sed 's/$/*/' words.txt >Text.txt
"$pairnet" learn -q -o Network.txt Text.txt 2>/dev/null

# Each set twice: as typed, and with every line capitalised as a sentence's
# start would be (the intended word too), where a name and a word in lower
# case compete for the same capitalised spelling.
capitalise() { awk '{ print toupper(substr($0, 1, 1)) substr($0, 2) }' "$1"; }
printf '%-6s %-12s %-6s %9s %9s %10s %10s\n' seed form P changed right precision "changed/all"
for seed in 314159 577215; do
  "$build/bench/make_dev_set" words.txt "$count" "$seed" >set.tsv
  for form in typed capitalised; do
    cut -f 1 set.tsv >typed.txt
    cut -f 2 set.tsv >intended.txt
    if [ "$form" = capitalised ]; then
      capitalise typed.txt >t && mv t typed.txt
      capitalise intended.txt >t && mv t intended.txt
    fi
    for p in 0.8 0.9 0.95; do
      cp typed.txt fixed.txt
      "$pairnet" check -n Network.txt --fix="$p" fixed.txt >/dev/null || [ $? -eq 1 ]
      [ "$(wc -l <fixed.txt)" -eq "$(wc -l <typed.txt)" ] || { echo "fixed.txt lost lines" >&2; exit 1; }
      paste typed.txt fixed.txt intended.txt |
        awk -F '\t' -v seed="$seed" -v form="$form" -v p="$p" -v all="$count" '
          $1 != $2 { changed++; if ($2 == $3) right++ }
          END { printf "%-6s %-12s %-6s %9d %9d %9.2f%% %9.2f%%\n", seed, form, p, changed, right,
                       (changed ? 100 * right / changed : 0), 100 * changed / all }'
    done
  done
done
