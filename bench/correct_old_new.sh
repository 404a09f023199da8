#!/usr/bin/env bash
# Two builds of pairnet side by side on `pairnet correct -j 2`, with aspell -a
# as a yardstick: the same misspellings on the same learnt network, the three
# commands timed alternately (so that whatever else the machine does falls on
# all alike), and the two builds' answers compared byte for byte in each
# output form (tsv, json, --explain; --transcript on the first 50 words: it
# writes every rating line, 8 GB for 300 words on the 663k network).  A change meant to be faster must answer the same: any
# difference is reported and the script exits 1.
#
# Usage: bench/correct_old_new.sh OLD_BUILD NEW_BUILD WORD_LIST [WORDS] [RUNS]
#   OLD_BUILD, NEW_BUILD  hold pairnet; NEW_BUILD also bench/make_misspellings
#   WORD_LIST  one word a line, learnt as bench/start_vs_aspell.sh does
#              (/usr/share/dict/american-english: 104k words;
#              american-english-insane: 663k)
#   WORDS      misspellings (default 1000; seed 20251216)
#   RUNS       timed runs of each command (default 3, or $RUNS)
# Learning the 663k network takes a while: set KEEP_DIR to a folder to learn
# it into once and reuse (its Network.txt is learnt only when missing).
#
# A run on the 2-core development machine with two other builds and
# benchmarks running (load 5 to 6: every figure noisy, aspell's too):
#
#   $ KEEP_DIR=/tmp/663k bench/correct_old_new.sh ../main/build build \
#       /usr/share/dict/american-english-insane 1000 3
#   663473 words of /usr/share/dict/american-english-insane; 1000 misspellings
#     tsv: identical (23627 bytes)
#     json: identical (98381 bytes)
#     --explain: identical (1626563 bytes)
#     --transcript, 300 words: identical (8089305765 bytes)
#     wall seconds of 3 runs, best and median:
#       old correct -j 2             9.242   9.606
#       new correct -j 2             1.982   2.043
#       aspell -a                    0.659   0.703
#     new/old 0.21 (best) 0.21 (median); new/aspell 3.01 (best) 2.91 (median)
#   $ KEEP_DIR=/tmp/104k bench/correct_old_new.sh ../main/build build \
#       /usr/share/dict/american-english 1000 5
#   104334 words of /usr/share/dict/american-english; 1000 misspellings
#     (tsv, json, --explain and --transcript of 300 words identical)
#     wall seconds of 5 runs, best and median:
#       old correct -j 2             0.698   0.726
#       new correct -j 2             0.333   0.392
#       aspell -a                    0.531   0.542
#     new/old 0.48 (best) 0.54 (median); new/aspell 0.63 (best) 0.72 (median)
#   (old: the build before ratings counted their words; new: with them)
#
# A later run, load near 3: old is the build whose compiled form did not
# keep the pair weights, new keeps them, fetches counts ahead and tests a
# letter's followers on one array:
#
#   $ KEEP_DIR=/tmp/663k bench/correct_old_new.sh ../main/build build \
#       /usr/share/dict/american-english-insane 1000 5
#     (tsv, json, --explain and --transcript of 50 words identical)
#       old correct -j 2             1.076   1.100
#       new correct -j 2             0.716   0.750
#       aspell -a                    0.457   0.459
#     new/old 0.67 (best) 0.68 (median); new/aspell 1.57 (best) 1.63 (median)
#   $ KEEP_DIR=/tmp/104k bench/correct_old_new.sh ../main/build build \
#       /usr/share/dict/american-english 1000 5
#       old correct -j 2             0.356   0.359
#       new correct -j 2             0.275   0.283
#       aspell -a                    0.422   0.428
#     new/old 0.77 (best) 0.79 (median); new/aspell 0.65 (best) 0.66 (median)
#
# Then (load 3 to 4): old is that build, new keeps in each session the
# leading words of pairs counted before and the pair confirmed between three
# letters, shares follower lists, deals the moves to eight count arrays and
# leaves the score arrays unwritten until used:
#
#   $ KEEP_DIR=/tmp/663k bench/correct_old_new.sh ../main/build build \
#       /usr/share/dict/american-english-insane 1000 5
#     (tsv, json, --explain and --transcript of 50 words identical)
#       old correct -j 2             0.884   0.935
#       new correct -j 2             0.573   0.605
#       aspell -a                    0.475   0.568
#     new/old 0.65 (best) 0.65 (median); new/aspell 1.21 (best) 1.07 (median)
#   $ KEEP_DIR=/tmp/104k bench/correct_old_new.sh ../main/build build \
#       /usr/share/dict/american-english 1000 5
#       old correct -j 2             0.311   0.372
#       new correct -j 2             0.187   0.199
#       aspell -a                    0.437   0.451
#     new/old 0.60 (best) 0.53 (median); new/aspell 0.43 (best) 0.44 (median)
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C

if [ $# -lt 3 ] || [ $# -gt 5 ]; then
  echo "usage: $0 OLD_BUILD NEW_BUILD WORD_LIST [WORDS] [RUNS]" >&2
  exit 2
fi
old=$(cd "$1" && pwd)/pairnet
new=$(cd "$2" && pwd)/pairnet
misspell=$(cd "$2" && pwd)/bench/make_misspellings
list=$3
count=${4:-1000}
runs=${5:-${RUNS:-3}}
require_built "$old" "$new" "$misspell"
missing=()
need_aspell en_US aspell-en
install_packages "${missing[@]}"

enter_work_folder correct-old-new
if [ ! -f Network.txt ]; then
  grep -v '[[:space:]]' "$list" | sed 's/$/*/' >Text.txt
  "$new" learn -q -o Network.txt Text.txt
fi
# Each build through a link of its own, so that each keeps its own compiled
# form beside it: two builds of different compiled formats sharing one would
# each rebuild it on every run.
mkdir -p old new
ln -sf ../Network.txt old/Network.txt
ln -sf ../Network.txt new/Network.txt
"$misspell" Text.txt "$count" 20251216 >words.txt
sed 's/^/^/' words.txt >aspell-words.txt
head -n 50 words.txt >first-words.txt

differ=0
compare() {  # LABEL WORDS OPTIONS...
  local label=$1 words=$2
  shift 2
  "$old" correct -q -j 2 "$@" -n old/Network.txt -f "$words" >old.out
  "$new" correct -q -j 2 "$@" -n new/Network.txt -f "$words" >new.out
  if cmp -s old.out new.out; then
    echo "  $label: identical ($(wc -c <new.out) bytes)"
  else
    echo "  $label: DIFFERENT"
    differ=1
  fi
  rm -f old.out new.out
}
echo "$(wc -l <Text.txt) words of $list; $(wc -l <words.txt) misspellings"
compare "tsv" words.txt --format tsv
compare "json" words.txt --format json
compare "--explain" words.txt --explain
compare "--transcript, 50 words" first-words.txt --transcript

quiet() { "$@" >/dev/null 2>&1; }
o=() n=() a=()
for ((i = 1; i <= runs; i++)); do
  o+=("$(seconds quiet "$old" correct -q -j 2 -n old/Network.txt -f words.txt)")
  n+=("$(seconds quiet "$new" correct -q -j 2 -n new/Network.txt -f words.txt)")
  a+=("$(seconds sh -c 'aspell -a --lang=en_US <aspell-words.txt >/dev/null')")
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo "  wall seconds of $runs runs, best and median:"
printf '    %-26s %7s %7s\n' "old correct -j 2" "$(best "${o[@]}")" "$(median "${o[@]}")"
printf '    %-26s %7s %7s\n' "new correct -j 2" "$(best "${n[@]}")" "$(median "${n[@]}")"
printf '    %-26s %7s %7s\n' "aspell -a" "$(best "${a[@]}")" "$(median "${a[@]}")"
echo "  new/old $(ratio "$(best "${n[@]}")" "$(best "${o[@]}")") (best)" \
  "$(ratio "$(median "${n[@]}")" "$(median "${o[@]}")") (median);" \
  "new/aspell $(ratio "$(best "${n[@]}")" "$(best "${a[@]}")") (best)" \
  "$(ratio "$(median "${n[@]}")" "$(median "${a[@]}")") (median)"
exit "$differ"
