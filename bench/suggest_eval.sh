#!/usr/bin/env bash
# How good pairnet's spelling suggestions are, next to aspell's and hunspell's
# on the same misspellings, and how fast, rerunnable with the same figures.
#
# What it measures, on two sets of COUNT realistic misspellings of the word
# list (bench/make_dev_set: omissions, insertions, doubled letters, swaps of
# neighbours, keyboard-neighbour and vowel substitutions, one word in five
# with two errors; the model and its weights are at the top of that file):
#   dev    seed 271828: the set the typing costs were tuned on (they now
#          only decide which words are within reach; the slip model that
#          ranks them, src/suggestion/slip_likelihood.h, has no value
#          fitted on either set, and the confidence is fitted on a third
#          set, seed 161803, that holds no intended word of these two; see
#          bench/fit_confidence.cpp)
#   check  seed 314159, none of its intended words in dev: never fitted on
# For each set and each tool (bench/score_suggestions says how answers count):
#   top-1 / top-5   % of misspellings whose intended word comes first / in
#                   the first five suggestions (exact words, case included)
#   found           % whose intended word is in the list at all
#   mean rank       its mean place among those found, 1 first
#   known           misspellings the tool took for words (counted wrong)
#   seconds         wall time of the whole run, network or dictionary load
#                   included: best of RUNS runs, the tools taking turns so
#                   that whatever else the machine does falls on all alike
#   words/s, time/aspell
# and pairnet's calibration table: the confidence of its first suggestion in
# bins of 0.1 against the share of them that are right; "!" marks a bin of 50
# words or more that is off by more than 5 points.
#
# The word list is Debian wamerican's /usr/share/dict/american-english with
# the lines holding blanks left out (104,334 words); the network is learnt
# from it with `pairnet learn` (one "word*" per line), as in
# bench/correct_vs_aspell.sh.  The commands timed, fed the set's misspellings:
#   pairnet suggest -q -j 2 -n Network.txt --top TOP --format tsv < words
#   aspell -a --lang=en_US < lines        (each line "^word": the caret makes
#   hunspell -a -d en_US < lines           the pipe check the line as text)
# aspell and hunspell run in the C.UTF-8 locale so that words such as
# "Mallarmé" reach them whole.
#
# Usage: bench/suggest_eval.sh BUILD_DIR [COUNT]
#   BUILD_DIR     holds pairnet, bench/make_dev_set and bench/score_suggestions
#   COUNT         misspellings per set (default 10000)
#   RUNS=n        timed runs of each tool on each set (default 1)
#   TOP=n         pairnet's --top (default 10; aspell and hunspell list what
#                 they list)
#   HUNSPELL=no   leave hunspell out (it takes about 30 ms a word)
#   CALIBRATION_COUNT=n  misspellings of the calibration set (default 50000;
#                 0 leaves it out)
#   KEEP_DIR=dir  work in dir and keep everything there: words.txt, Text.txt,
#                 Network.txt (learnt again only when pairnet is newer), the
#                 sets dev.tsv and check.tsv, each tool's answers
#                 (SET-TOOL.out) and scores (SET-TOOL.score)
# Without `pairnet suggest` in BUILD_DIR's pairnet the script measures aspell
# and hunspell alone.  Installs aspell, aspell-en, hunspell, hunspell-en-us
# and wamerican with apt-get (as root) when they are missing.
#
# Example (the 2-core development machine, other work running at times, so
# the times are noisy; the scores are the same on every run):
#
#   Wed Dec 16 13:14:27 UTC 2026
#   $ RUNS=3 HUNSPELL=no bench/suggest_eval.sh build
#   network: 104334 words of /usr/share/dict/american-english learnt in 0.862 s; 106069 nodes, 13836 links, 1952608 families, 0 left out
#
#   dev set: 10000 misspellings (seed 271828), best of 3 run(s)
#   tool                     top-1   top-5   found mean rank  known  seconds  words/s  time/aspell
#   pairnet suggest -j 2    92.94%  99.02%  99.45%     1.121      0    2.892     3458         0.68
#   aspell -a               82.67%  93.22%  95.19%     1.423     25    4.251     2352         1.00
#   top-1, case ignored:   pairnet 92.97%; aspell 84.17%;
#   pairnet's calibration (first suggestion's confidence against its accuracy)
#     confidence    words  mean conf  accuracy  |diff|
#     [0.0,0.1)         3       9.2%      0.0%     9.2
#     [0.1,0.2)        29      16.6%      6.9%     9.7
#     [0.2,0.3)        99      25.1%     18.2%     7.0 !
#     [0.3,0.4)       157      34.8%     36.9%     2.1
#     [0.4,0.5)       218      45.5%     50.0%     4.5
#     [0.5,0.6)       248      54.8%     56.5%     1.6
#     [0.6,0.7)       228      64.8%     65.4%     0.6
#     [0.7,0.8)       287      75.1%     77.4%     2.3
#     [0.8,0.9)       444      85.5%     87.6%     2.1
#     [0.9,1.0]      8283      99.0%     99.1%     0.1
#     bins of 50 words or more: 8, of them off by more than 5 points: 1; mean gap, weighted by words: 0.51 points
#
#   check set: 10000 misspellings (seed 314159), best of 3 run(s)
#   tool                     top-1   top-5   found mean rank  known  seconds  words/s  time/aspell
#   pairnet suggest -j 2    92.44%  98.88%  99.48%     1.134      0    2.385     4193         0.58
#   aspell -a               82.31%  92.59%  94.87%     1.453     13    4.091     2444         1.00
#   top-1, case ignored:   pairnet 92.44%; aspell 83.35%;
#   pairnet's calibration (first suggestion's confidence against its accuracy)
#     confidence    words  mean conf  accuracy  |diff|
#     [0.0,0.1)         2       9.5%      0.0%     9.5
#     [0.1,0.2)        30      16.1%     10.0%     6.1
#     [0.2,0.3)       102      25.7%     21.6%     4.2
#     [0.3,0.4)       140      34.3%     32.9%     1.5
#     [0.4,0.5)       252      45.8%     44.0%     1.7
#     [0.5,0.6)       269      54.9%     55.8%     0.9
#     [0.6,0.7)       249      64.6%     63.5%     1.1
#     [0.7,0.8)       280      75.5%     77.1%     1.7
#     [0.8,0.9)       475      85.5%     85.9%     0.4
#     [0.9,1.0]      8198      99.0%     99.2%     0.2
#     bins of 50 words or more: 8, of them off by more than 5 points: 0; mean gap, weighted by words: 0.38 points
#
#   calibration set: 50000 misspellings (seed 577215), none of their words in the confidence's fit set; pairnet top-1 92.40%, top-5 98.86%
#   pairnet's calibration (first suggestion's confidence against its accuracy)
#     confidence    words  mean conf  accuracy  |diff|
#     [0.0,0.1)         7       8.5%      0.0%     8.5
#     [0.1,0.2)       173      16.3%     17.3%     1.0
#     [0.2,0.3)       462      25.5%     24.7%     0.8
#     [0.3,0.4)       754      35.1%     35.3%     0.2
#     [0.4,0.5)      1210      45.6%     45.2%     0.4
#     [0.5,0.6)      1395      54.5%     55.1%     0.6
#     [0.6,0.7)      1133      65.1%     60.9%     4.2
#     [0.7,0.8)      1362      75.3%     76.1%     0.8
#     [0.8,0.9)      2333      85.4%     85.6%     0.1
#     [0.9,1.0]     41142      99.0%     99.1%     0.0
#     bins of 50 words or more: 9, of them off by more than 5 points: 0; mean gap, weighted by words: 0.19 points
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and awk

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [COUNT]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
count=${2:-10000}
runs=${RUNS:-1}
top=${TOP:-10}
dev_seed=271828
check_seed=314159
pairnet=$build/pairnet
make_set=$build/bench/make_dev_set
scorer=$build/bench/score_suggestions
require_built "$pairnet" "$make_set" "$scorer"
wordlist=/usr/share/dict/american-english

missing=()
need_aspell en_US aspell-en
need_hunspell en_US hunspell-en-us
[ -f "$wordlist" ] || missing+=(wamerican)
install_packages "${missing[@]}"

enter_work_folder pairnet-suggest

grep -v '[[:space:]]' "$wordlist" >words.txt
sed 's/$/*/' words.txt >Text.txt
if [ ! -s Network.txt ] || [ "$pairnet" -nt Network.txt ] || [ Text.txt -nt Network.txt ]; then
  learn_time=$(seconds "$pairnet" learn -q -o Network.txt Text.txt 2>learn.txt)
  echo "network: $(wc -l <words.txt) words of $wordlist learnt in $learn_time s;" \
    "$(sed 's/^pairnet: Network.txt: //' learn.txt)"
else
  echo "network: $(wc -l <words.txt) words of $wordlist, kept from an earlier run in $work"
fi

have_suggest=yes
if ! printf 'wrod\n' | "$pairnet" suggest -n Network.txt --format tsv >/dev/null 2>&1; then
  have_suggest=no
  echo "note: $pairnet has no working 'suggest' command; aspell and hunspell only"
fi

"$make_set" words.txt "$count" "$dev_seed" >dev.tsv
"$make_set" words.txt "$count" "$check_seed" dev.tsv >check.tsv

# Each run's answers go to SET-TOOL.out; a run whose answers do not match its
# words stops the script (the scorer checks every line).
run_pairnet() {  # SET
  "$pairnet" suggest -q -j 2 -n Network.txt --top "$top" --format tsv <"$1-words.txt" >"$1-pairnet.out"
}
run_aspell() {
  LC_ALL=C.UTF-8 aspell -a --lang=en_US <"$1-lines.txt" >"$1-aspell.out"
}
run_hunspell() {
  LC_ALL=C.UTF-8 hunspell -a -d en_US <"$1-lines.txt" >"$1-hunspell.out"
}

tools=()
[ "$have_suggest" = yes ] && tools+=(pairnet)
tools+=(aspell)
[ "${HUNSPELL:-yes}" != no ] && tools+=(hunspell)
declare -A label=([pairnet]="pairnet suggest -j 2" [aspell]="aspell -a" [hunspell]="hunspell -a")
declare -A format=([pairnet]=pairnet [aspell]=ispell [hunspell]=ispell)

for set in dev check; do
  seed=$dev_seed
  [ "$set" = check ] && seed=$check_seed
  cut -f1 "$set.tsv" >"$set-words.txt"
  sed 's/^/^/' "$set-words.txt" >"$set-lines.txt"
  declare -A times=()
  for ((i = 1; i <= runs; i++)); do
    # The tools take turns, each run starting with the next one.
    for ((k = 0; k < ${#tools[@]}; k++)); do
      tool=${tools[$(((i - 1 + k) % ${#tools[@]}))]}
      times[$tool]+="$(seconds "run_$tool" "$set") "
    done
  done
  for tool in "${tools[@]}"; do
    "$scorer" "$set.tsv" "${format[$tool]}" "$set-$tool.out" >"$set-$tool.score"
  done

  echo
  echo "$set set: $(wc -l <"$set.tsv") misspellings (seed $seed), best of $runs run(s)"
  printf '%-22s %7s %7s %7s %9s %6s %8s %8s %12s\n' tool top-1 top-5 found "mean rank" known seconds words/s "time/aspell"
  # shellcheck disable=SC2086 # the times are a list of words
  aspell_best=$(best ${times[aspell]})
  for tool in "${tools[@]}"; do
    score=$set-$tool.score
    # shellcheck disable=SC2086
    wall=$(best ${times[$tool]})
    printf '%-22s %6s%% %6s%% %6s%% %9s %6s %8s %8s %12s\n' "${label[$tool]}" \
      "$(value top1 "$score")" "$(value top5 "$score")" "$(value found "$score")" \
      "$(value mean_rank "$score")" "$(value known "$score")" "$wall" \
      "$(awk -v n="$(wc -l <"$set.tsv")" -v t="$wall" 'BEGIN { printf "%.0f", (t > 0 ? n / t : 0) }')" \
      "$(awk -v a="$wall" -v b="$aspell_best" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
  done
  printf '%-22s' "top-1, case ignored:"
  for tool in "${tools[@]}"; do printf ' %s %s%%;' "$tool" "$(value top1_nocase "$set-$tool.score")"; done
  echo
  if [ "$have_suggest" = yes ]; then
    echo "pairnet's $(sed -n '/^calibration (/,$p' "$set-pairnet.score" | sed -n '1p')"
    sed -n '/^calibration (/,$p' "$set-pairnet.score" | sed '1d' | grep -v '^calibration_'
    echo "  bins of 50 words or more: $(value calibration_bins_50 "$set-pairnet.score")," \
      "of them off by more than 5 points: $(value calibration_bins_off "$set-pairnet.score");" \
      "mean gap, weighted by words: $(value calibration_error "$set-pairnet.score") points"
  fi
  unset times
done

# Calibration on many more words than a set's bins hold (a bin of 100 words
# is off by 4 points by chance alone): fresh misspellings (seed 577215) whose
# intended words are not in the set the confidence was fitted on (made here
# as bench/fit_confidence.cpp says; with COUNT 10000 it is that very set).
cal_count=${CALIBRATION_COUNT:-50000}
if [ "$have_suggest" = yes ] && [ "$cal_count" -gt 0 ]; then
  cat dev.tsv check.tsv >dev-and-check.tsv
  "$make_set" words.txt 50000 161803 dev-and-check.tsv >fit.tsv
  "$make_set" words.txt "$cal_count" 577215 fit.tsv >calibration.tsv
  cut -f1 calibration.tsv >calibration-words.txt
  run_pairnet calibration
  "$scorer" calibration.tsv pairnet calibration-pairnet.out >calibration-pairnet.score
  score=calibration-pairnet.score
  echo
  echo "calibration set: $(wc -l <calibration.tsv) misspellings (seed 577215), none of their words in the" \
    "confidence's fit set; pairnet top-1 $(value top1 $score)%, top-5 $(value top5 $score)%"
  echo "pairnet's $(sed -n '/^calibration (/,$p' $score | sed -n '1p')"
  sed -n '/^calibration (/,$p' $score | sed '1d' | grep -v '^calibration_'
  echo "  bins of 50 words or more: $(value calibration_bins_50 $score)," \
    "of them off by more than 5 points: $(value calibration_bins_off $score);" \
    "mean gap, weighted by words: $(value calibration_error $score) points"
fi
