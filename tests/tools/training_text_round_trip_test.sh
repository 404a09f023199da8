#!/bin/sh
# Training texts from make-training-text are learnt by pairnet without a
# record left out, and the network file is read back whole: every word of the
# training text is a word node again.  Checked on a hand-made awkward text and
# on random texts.
# Usage: training_text_round_trip_test.sh path/to/make-training-text path/to/pairnet
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
conv=$(absolute "$1")
pairnet=$(absolute "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/round-trip-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# round_trip NAME FLAGS: converts $work/input and learns and loads the result.
round_trip() {
  name=$1
  rm -rf "$work/run" && mkdir "$work/run"
  # shellcheck disable=SC2086 # FLAGS is meant to split
  if ! "$conv" $2 -o "$work/run/Text.txt" "$work/input" 2>/dev/null; then
    return 0  # refused: nothing to learn, which the converter's own tests cover
  fi
  words=$(grep -c . "$work/run/Text.txt")
  learnt=$(cd "$work/run" && echo 1 | "$pairnet")
  case $learnt in
    *"Left out"*) failures=$((failures + 1)); echo "FAIL $name: mode 1 left records out" ;;
  esac
  case $learnt in
    *"Yes! Yes! I worked!"*) ;;
    *) failures=$((failures + 1)); echo "FAIL $name: mode 1 did not finish" ;;
  esac
  : >"$work/run/2bRecognized.txt"
  loaded=$(cd "$work/run" && echo 3 | "$pairnet")
  case $loaded in
    *"Done Loading."*"Words: $words
Done!"*) ;;
    *)
      failures=$((failures + 1))
      echo "FAIL $name: $words words written, load report:"
      echo "$loaded" | sed 's/^/    /'
      ;;
  esac
}

printf 'The cat, the Cat and THE CAT*\r\nsat\ton*the*mat. Links: Family:\n**caf\303\251 3rd x-ray\v|pipe ^caret\f*\n\342\200\234don\342\200\231t\342\200\235 \314\201 \251\n' \
  >"$work/input"
round_trip "awkward text" ""
round_trip "awkward text, lower-cased" "-l"
round_trip "awkward text, tokens kept" "-k"
round_trip "awkward text, tokens kept and lower-cased" "-k -l"

seed=1
while [ "$seed" -le 25 ]; do
  awk -v seed="$seed" 'BEGIN {
    srand(seed)
    n = split("a|b|c|Z|3|.|:|\303|\251|*|*|Links:|Family:| | |\011|\015|\012|\012", pool, "|")
    len = 1 + int(rand() * 300)
    for (i = 0; i < len; i++) printf "%s", pool[1 + int(rand() * n)]
  }' >"$work/input"
  round_trip "random text $seed" ""
  round_trip "random text $seed, tokens kept" "-k"
  seed=$((seed + 1))
done

if [ "$failures" -ne 0 ]; then
  echo "$failures round trip(s) failed"
  exit 1
fi
echo "every converted training text was learnt and read back whole"
