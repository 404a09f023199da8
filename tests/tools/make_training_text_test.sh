#!/bin/sh
# Tests of tools/make-training-text: conversions, refusals, the -o output file
# and, over many random inputs, that every training text it writes keeps the
# rules pairnet needs to read its network back.
# Usage: make_training_text_test.sh path/to/make-training-text
set -u
conv=$1
LC_ALL=C
export LC_ALL

work=$(mktemp -d "${TMPDIR:-/tmp}/mtt-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

failed() {
  printf 'FAIL %s: %s\n' "$1" "$2"
  failures=$((failures + 1))
}

# run_converter ARGS...: stdin from $work/in; sets status, fills out and err.
run_converter() {
  "$conv" "$@" <"$work/in" >"$work/out" 2>"$work/err"
  status=$?
}

show() { od -c "$1" | sed 's/^/    /'; }

# expect_conversion NAME FLAGS INPUT EXPECTED: INPUT and EXPECTED are printf
# formats; FLAGS is a (possibly empty) word of options.
expect_conversion() {
  name=$1 flags=$2
  printf "$3" >"$work/in"
  printf "$4" >"$work/want"
  # shellcheck disable=SC2086 # FLAGS is meant to split
  run_converter $flags
  if [ "$status" -ne 0 ]; then
    failed "$name" "exit status $status, stderr: $(cat "$work/err")"
  elif ! cmp -s "$work/out" "$work/want"; then
    failed "$name" "unexpected output"
    echo "  got:"; show "$work/out"
    echo "  wanted:"; show "$work/want"
  fi
}

# --- Conversions -----------------------------------------------------------
expect_conversion "every kind of white space separates words" "" \
  'a b\tc\r\nd\013e\014f\n' 'a*\nb*\nc*\nd*\ne*\nf*\n'
expect_conversion "runs of white space and blank lines give no empty word" "" \
  '  one   \n\n\n\t two  \n\n' 'one*\ntwo*\n'
expect_conversion "a star separates words; leading, doubled and closing stars give no empty word" "" \
  '*rock*roll**\n*\n**and*\n' 'rock*\nroll*\nand*\n'
expect_conversion "a star at a line end and at the next line start" "" \
  'up*\n*down\n' 'up*\ndown*\n'
expect_conversion "last word without a line end" "" 'one two' 'one*\ntwo*\n'
expect_conversion "a repeated word is kept once, where it first appeared" "" \
  'b a b\nc a b\n' 'b*\na*\nc*\n'
expect_conversion "without -l capitals are kept and Word, word, WORD differ" "" \
  'Word word WORD\n' 'Word*\nword*\nWORD*\n'
expect_conversion "-l lower-cases before repeats are removed" "-l" \
  'Word word WORD Zebra\n' 'word*\nzebra*\n'
expect_conversion "--lower-case is -l" "--lower-case" 'ABC\n' 'abc*\n'
expect_conversion "bytes above 127 are kept as they are, also with -l" "-l" \
  'Caf\303\251 \303\211T\303\211\n' 'caf\303\251*\n\303\211t\303\211*\n'
expect_conversion "punctuation and digits stay part of a word" "" \
  "don't 3rd x-ray. (a)\n" "don't*\n3rd*\nx-ray.*\n(a)*\n"
expect_conversion "the marker word Links: is left out, its look-alikes are kept" "" \
  'Links: links: Links:x Family: Links:\n' 'links:*\nLinks:x*\nFamily:*\n'
if ! grep -q 'Links:' "$work/err"; then
  failed "leaving out Links: is reported" "stderr: $(cat "$work/err")"
fi

# Several inputs: the last word of one file must not join the first of the
# next, repeats are removed across files, and "-" is standard input.
printf 'alpha beta' >"$work/first"
printf 'gamma alpha\n' >"$work/second"
printf 'delta\n' >"$work/in"
run_converter "$work/first" - "$work/second"
printf 'alpha*\nbeta*\ndelta*\ngamma*\n' >"$work/want"
if [ "$status" -ne 0 ] || ! cmp -s "$work/out" "$work/want"; then
  failed "several input files in order" "status $status, output: $(cat "$work/out")"
fi

# --- Refusals --------------------------------------------------------------
# expect_refusal NAME STATUS WORD INPUT ARGS...: the converter must exit with
# STATUS, write nothing to standard output and name the problem (WORD) on
# standard error.
expect_refusal() {
  name=$1 want_status=$2 word=$3
  printf "$4" >"$work/in"
  shift 4
  run_converter "$@"
  if [ "$status" -ne "$want_status" ]; then
    failed "$name" "exit status $status, wanted $want_status"
  fi
  if [ -s "$work/out" ]; then
    failed "$name" "wrote to standard output: $(cat "$work/out")"
  fi
  if ! grep -q -- "$word" "$work/err"; then
    failed "$name" "stderr does not say \"$word\": $(cat "$work/err")"
  fi
}

expect_refusal "empty input" 1 "no words" ''
expect_refusal "only white space and stars" 1 "no words" ' \n\t*\r\n**\n'
expect_refusal "only the marker word" 1 "no words" 'Links:\n'
expect_refusal "NUL byte" 1 "control character" 'ab\000cd\n'
expect_refusal "control character, with its line" 1 "line 3" 'a\nb\nc\001d\n'
expect_refusal "escape character" 1 "control character" 'a\033[1mb\n'
expect_refusal "delete character" 1 "control character" 'a\177\n'
expect_refusal "missing file" 1 "no such file" 'word\n' "$work/missing"
expect_refusal "folder" 1 "folder" 'word\n' "$work"
expect_refusal "good file then missing file: nothing written" 1 "cannot read" '' \
  "$work/first" "$work/missing"
expect_refusal "unknown option" 2 "unknown option" 'word\n' -x
expect_refusal "-o without a file name" 2 "needs a file name" 'word\n' -o

# --- The -o output file ----------------------------------------------------
mkdir "$work/target"
printf 'Old*\n' >"$work/target/Text.txt"
printf 'new words\n' >"$work/in"
(umask 022 && "$conv" -o "$work/target/Text.txt" <"$work/in" >"$work/out" 2>"$work/err")
status=$?
printf 'new*\nwords*\n' >"$work/want"
if [ "$status" -ne 0 ] || ! cmp -s "$work/target/Text.txt" "$work/want" || [ -s "$work/out" ]; then
  failed "-o replaces the file and writes nothing to standard output" "status $status"
fi
if ! grep -q 'wrote 2 words' "$work/err"; then
  failed "-o reports what it wrote" "stderr: $(cat "$work/err")"
fi
case $(ls -l "$work/target/Text.txt") in
  -rw-r--r--*) ;;
  *) failed "-o gives the file the usual mode" "$(ls -l "$work/target/Text.txt")" ;;
esac

printf ' * \n' >"$work/in"
run_converter -o "$work/target/Text.txt"
if [ "$status" -ne 1 ] || ! cmp -s "$work/target/Text.txt" "$work/want"; then
  failed "a refused conversion leaves the earlier output file untouched" "status $status"
fi
if [ "$(ls -A "$work/target")" != "Text.txt" ]; then
  failed "a refused conversion leaves no stray file" "$(ls -A "$work/target")"
fi

printf 'x\n' >"$work/in"
run_converter -o "$work/no-such-folder/Text.txt"
[ "$status" -eq 1 ] || failed "-o into a missing folder is refused" "status $status"
run_converter -o "$work/target"
[ "$status" -eq 1 ] || failed "-o naming a folder is refused" "status $status"

printf 'same Same same\n' >"$work/target/list.txt"
"$conv" -l -o "$work/target/list.txt" "$work/target/list.txt" 2>/dev/null
if [ "$(cat "$work/target/list.txt")" != "same*" ]; then
  failed "-o may name the input file" "$(cat "$work/target/list.txt")"
fi

# --- Random inputs ---------------------------------------------------------
# Texts built from letters, capitals, digits, punctuation, UTF-8 bytes, every
# white space character, stars and the marker word.  Each output is checked
# against the rules pairnet needs (the file does not begin with "*", no two
# "*" in a row even across a line end, no empty word, no white space in a
# word) and against the words found by awk's own field splitting.
seed=1
while [ "$seed" -le 200 ]; do
  awk -v seed="$seed" 'BEGIN {
    srand(seed)
    n = split("a|b|c|Z|Q|3|.|-|\303|\251|\047|*|*|*|Links:| | |\011|\015|\012|\012|\013|\014", pool, "|")
    len = int(rand() * 120)
    for (i = 0; i < len; i++) printf "%s", pool[1 + int(rand() * n)]
  }' >"$work/in"
  flags=
  [ $((seed % 2)) -eq 0 ] || flags=-l
  # shellcheck disable=SC2086
  run_converter $flags
  awk -v lower="$flags" 'BEGIN { FS = "[ \t\r\013\014*]+" }
    {
      if (lower != "") $0 = tolower($0)
      for (i = 1; i <= NF; i++)
        if ($i != "" && $i != "Links:" && !seen[$i]++) print $i "*"
    }' "$work/in" >"$work/want"
  if [ -s "$work/want" ]; then
    if [ "$status" -ne 0 ]; then
      failed "random input $seed" "exit status $status: $(cat "$work/err")"
    elif ! cmp -s "$work/out" "$work/want"; then
      failed "random input $seed" "words differ from awk's"
    fi
  elif [ "$status" -ne 1 ] || [ -s "$work/out" ]; then
    failed "random input $seed without words" "status $status"
  fi
  if [ -s "$work/out" ]; then
    joined=$(tr -d '\n' <"$work/out")
    case $joined in
      \**) failed "random input $seed" "training text begins with *" ;;
      *\*\**) failed "random input $seed" "two * in a row" ;;
    esac
    if grep -v -q '^[^*[:space:]][^*[:space:]]*\*$' "$work/out"; then
      failed "random input $seed" "a line is not one word followed by *"
    fi
    if [ "$(sort "$work/out" | uniq -d)" != "" ]; then
      failed "random input $seed" "a word appears twice"
    fi
  fi
  seed=$((seed + 1))
done

if [ "$failures" -ne 0 ]; then
  printf '%d check(s) failed\n' "$failures"
  exit 1
fi
echo "make-training-text: all checks passed"
