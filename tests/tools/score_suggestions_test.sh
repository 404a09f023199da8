#!/bin/sh
# Tests of bench/score_suggestions on a hand-made set: how each kind of answer
# counts (first, in the first five, further down, missing, known, no
# suggestion, another case), the ispell pipe answers of aspell and hunspell
# (banner, "+ root", a line split into two words), the calibration bins and
# their flag, and the refusals of answers that do not match the set.
# Usage: score_suggestions_test.sh path/to/score_suggestions
set -u
scorer=$1
LC_ALL=C
export LC_ALL

work=$(mktemp -d "${TMPDIR:-/tmp}/score-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

failed() {
  printf 'FAIL %s: %s\n' "$1" "$2"
  failures=$((failures + 1))
}

# expect NAME KEY VALUE: the score in $work/score has "KEY VALUE".
expect() {
  got=$(awk -v k="$2" '$1 == k { print $2 }' "$work/score")
  [ "$got" = "$3" ] || failed "$1" "$2 is '$got', wanted '$3'"
}

# Ten misspellings; the comments say what each tool's answer shows.
printf '%s\t%s\n' \
  wrod word \
  teh the \
  recieve receive \
  speling spelling \
  freind friend \
  mispell misspell \
  tommorow tomorrow \
  Londn London \
  becuase because \
  Wenesday Wednesday >"$work/set.tsv"

# --- pairnet's tsv ----------------------------------------------------------
tab=$(printf '\t')
{
  echo "wrod${tab}0${tab}word${tab}0.950${tab}ward${tab}0.020"                       # first
  echo "teh${tab}0${tab}tea${tab}0.350${tab}the${tab}0.300"                           # second
  echo "recieve${tab}0${tab}relieve${tab}0.420${tab}a${tab}0.1${tab}b${tab}0.1${tab}c${tab}0.1${tab}receive${tab}0.1"  # fifth
  echo "speling${tab}0${tab}spieling${tab}0.430${tab}a${tab}0.1${tab}b${tab}0.1${tab}c${tab}0.1${tab}d${tab}0.1${tab}spelling${tab}0.1"  # sixth
  echo "freind${tab}0${tab}fiend${tab}0.440"                                          # missing
  echo "mispell${tab}1"                                                               # known
  echo "tommorow${tab}0"                                                              # no suggestion
  echo "Londn${tab}0${tab}london${tab}0.450"                                          # case differs
  echo "becuase${tab}0${tab}because${tab}1.000"                                       # first, [0.9,1.0]
  echo "Wenesday${tab}0${tab}Wednesday${tab}0.999"                                    # first
} >"$work/pairnet.tsv"
"$scorer" "$work/set.tsv" pairnet "$work/pairnet.tsv" >"$work/score" 2>"$work/err" ||
  failed "pairnet tsv" "exit status $?: $(cat "$work/err")"
expect "pairnet: all words"                 words 10
expect "pairnet: known counted apart"       known 1
expect "pairnet: an empty list"             no_suggestion 1
expect "pairnet: three first of ten"        top1 30.00
expect "pairnet: a second and a fifth"      top5 50.00
expect "pairnet: and one sixth"             found 60.00
expect "pairnet: ranks 1,1,1,2,5,6"         mean_rank 2.667
expect "pairnet: London in lower case"      top1_nocase 40.00
expect "pairnet: no bin has 50 words"       calibration_bins_50 0
# Bin [0.4,0.5): recieve 0.42, speling 0.43, freind 0.44, Londn 0.45, none right;
# freind counts though its intended word is not in the list.
grep -q '^  \[0.4,0.5)  *4  *43.5%  *0.0%  *43.5$' "$work/score" ||
  failed "pairnet: bin [0.4,0.5)" "$(grep '0.4,0.5' "$work/score")"
# 0.950, 1.000 and 0.999 share the last, closed bin, all right.
grep -q '^  \[0.9,1.0\]  *3  *98.3%  *100.0%  *1.7$' "$work/score" ||
  failed "pairnet: bin [0.9,1.0]" "$(grep '0.9,1.0' "$work/score")"
grep -q '^  \[0.3,0.4)  *1  *35.0%  *0.0%  *35.0$' "$work/score" ||
  failed "pairnet: teh's tea at 0.350 goes to bin [0.3,0.4)" "$(grep '0.3,0.4' "$work/score")"

# Sixty words at 0.900 of which half are right: a bin of 50 or more, off by 40.
: >"$work/big.tsv"
: >"$work/big.out"
i=0
while [ $i -lt 60 ]; do
  printf 'wrd%s\tword%s\n' $i $i >>"$work/big.tsv"
  if [ $((i % 2)) -eq 0 ]; then s=word$i; else s=ward$i; fi
  printf 'wrd%s\t0\t%s\t0.900\n' $i "$s" >>"$work/big.out"
  i=$((i + 1))
done
"$scorer" "$work/big.tsv" pairnet "$work/big.out" >"$work/score" 2>"$work/err" ||
  failed "pairnet: a large bin" "exit status $?: $(cat "$work/err")"
expect "pairnet: one bin of 50 or more"     calibration_bins_50 1
expect "pairnet: flagged as off"            calibration_bins_off 1
grep -q '^  \[0.9,1.0\]  *60  *90.0%  *50.0%  *40.0 !$' "$work/score" ||
  failed "pairnet: the flag on the bin" "$(grep '0.9,1.0' "$work/score")"

# A labelled set: each kind scored apart (wrod, recieve and becuase are
# "slip": two first, all three in the first five; teh and Londn are "far":
# neither first, teh's the second).
printf '%s\n' slip far slip sound sound sound sound far slip sound |
  paste "$work/set.tsv" - >"$work/labelled.tsv"
"$scorer" "$work/labelled.tsv" pairnet "$work/pairnet.tsv" >"$work/score" 2>"$work/err" ||
  failed "labelled" "exit status $?: $(cat "$work/err")"
expect "labelled: the whole set as before"  top1 30.00
expect "labelled: three slips"              words.slip 3
expect "labelled: slips first"              top1.slip 66.67
expect "labelled: slips in five"            top5.slip 100.00
expect "labelled: far first"                top1.far 0.00
expect "labelled: far in five (the second)" top5.far 50.00

# --- aspell's and hunspell's pipe answers -------------------------------------
{
  echo "@(#) International Ispell Version 3.1.20 (but really Aspell 0.60.8)"
  echo "& wrod 3 0: word, Rod, rod"; echo                                   # first
  echo "& teh 2 0: Te, the"; echo                                           # second
  echo "& recieve 6 0: relieve, a, b, c, d, receive"; echo                  # sixth
  echo "& speling 1 0: spelling"; echo                                      # first
  echo "# freind 0"; echo                                                   # no suggestion
  echo "*"; echo                                                            # known
  echo "+ TOMORROW"; echo                                                   # known (hunspell's root)
  echo "& Londn 1 0: london"; echo                                          # case differs
  echo "*"; echo "& uase 2 3: use, ease"; echo                              # split: 2nd word's answer
  echo "& Wenesday 2 0: Wednesday, Wednesdays"; echo                        # first
} >"$work/aspell.out"
"$scorer" "$work/set.tsv" ispell "$work/aspell.out" >"$work/score" 2>"$work/err" ||
  failed "ispell" "exit status $?: $(cat "$work/err")"
expect "ispell: all words"                  words 10
expect "ispell: * and + are known"          known 2
expect "ispell: # is no suggestion"         no_suggestion 1
expect "ispell: split word answered apart"  other_token 1
expect "ispell: three first"                top1 30.00
expect "ispell: and one second"             top5 40.00
expect "ispell: and one sixth"              found 50.00
expect "ispell: ranks 1,2,6,1,1"            mean_rank 2.200
expect "ispell: London in lower case"       top1_nocase 40.00
grep -q calibration "$work/score" && failed "ispell" "a calibration table for a tool without confidence"

# --- Answers that do not match the set are refused ---------------------------
# refuse NAME FORMAT: $work/bad holds answers the scorer must not score.
refuse() {
  "$scorer" "$work/set.tsv" "$2" "$work/bad" >"$work/score" 2>"$work/err"
  status=$?
  [ $status -eq 1 ] || failed "$1" "exit status $status, wanted 1"
  [ -s "$work/err" ] || failed "$1" "no message"
}
head -n 9 "$work/pairnet.tsv" >"$work/bad"
refuse "pairnet: one answer short" pairnet
{ sed -n 2p "$work/pairnet.tsv"; sed -n 1p "$work/pairnet.tsv"; sed -n '3,$p' "$work/pairnet.tsv"; } >"$work/bad"
refuse "pairnet: answers out of order" pairnet
sed '1s/0.950/1.5/' "$work/pairnet.tsv" >"$work/bad"
refuse "pairnet: a confidence above 1" pairnet
sed '1s/\t0\t/\tyes\t/' "$work/pairnet.tsv" >"$work/bad"
refuse "pairnet: known neither 1 nor 0" pairnet
{ cat "$work/pairnet.tsv"; sed -n 1p "$work/pairnet.tsv"; } >"$work/bad"
refuse "pairnet: an answer too many" pairnet
sed '$d' "$work/aspell.out" >"$work/bad"
refuse "ispell: the last answer not closed" ispell
sed '/^& teh/,+1d' "$work/aspell.out" >"$work/bad"
refuse "ispell: one answer short" ispell

"$scorer" "$work/set.tsv" other "$work/pairnet.tsv" >/dev/null 2>&1
[ $? -eq 2 ] || failed "usage" "an unknown format is not refused with status 2"

if [ "$failures" -eq 0 ]; then
  echo "score_suggestions: all checks passed"
  exit 0
fi
echo "score_suggestions: $failures failure(s)"
exit 1
