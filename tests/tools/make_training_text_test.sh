#!/bin/sh
# Tests of tools/make-training-text: the words a reader sees, the tokens kept
# as they stand with -k, refusals, the -o output file and, over many random
# inputs, the words of both rules and that every training text it writes keeps
# the rules pairnet needs to read its network back.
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

# --- Conversions: the words a reader sees -----------------------------------
expect_conversion "prose: quotes and punctuation around words are dropped" "" \
  'The quick "brown" fox, jumps!\n' 'The*\nquick*\nbrown*\nfox*\njumps*\n'
expect_conversion "punctuation and brackets around a word" "" \
  'fox, dog. "hello!" (aside) [x] {y} <z> end;\n' \
  'fox*\ndog*\nhello*\naside*\nx*\ny*\nz*\nend*\n'
expect_conversion "tokens without a letter give nothing" "" \
  'word -- 42 ... ?! 3.14 # & ~ \047 - \047-\047 \n' 'word*\n'
expect_conversion "a digit ends a word" "" \
  'abc123def 3rd MP3 1st-rate\n' 'abc*\ndef*\nrd*\nMP*\nst-rate*\n'
expect_conversion "apostrophes and hyphens join letters only between two letters" "" \
  "don't well-known o'clock rock'n'roll 'tis dogs' -pre post- a--b c''d e-'f g'-h\n" \
  "don't*\nwell-known*\no'clock*\nrock'n'roll*\ntis*\ndogs*\npre*\npost*\na*\nb*\nc*\nd*\ne*\nf*\ng*\nh*\n"
expect_conversion "other ASCII signs split words" "" \
  'snake_case path/to a.b x@y.z\n' 'snake*\ncase*\npath*\nto*\na*\nb*\nx*\ny*\nz*\n'
expect_conversion "white space and stars separate words" "" \
  'rock*roll\tand\r\nmore\013x\014y\n' 'rock*\nroll*\nand*\nmore*\nx*\ny*\n'
expect_conversion "a word that only differs by its punctuation is a repeat" "" \
  'fox fox, (fox) Fox.\n' 'fox*\nFox*\n'
expect_conversion "-l with words" "-l" 'The THE the, Fox!\n' 'the*\nfox*\n'
expect_conversion "UTF-8 letters: accents, Greek, Cyrillic, CJK ideographs" "" \
  'caf\303\251 Stra\303\237e ni\303\261o \316\263\316\265\316\271\316\261 \320\274\320\270\321\200 \346\274\242\345\255\227\n' \
  'caf\303\251*\nStra\303\237e*\nni\303\261o*\n\316\263\316\265\316\271\316\261*\n\320\274\320\270\321\200*\n\346\274\242\345\255\227*\n'
expect_conversion "a combining accent stays with its letter" "" \
  'cafe\314\201 \n' 'cafe\314\201*\n'
# “quoted” ‘single’ «guillemets» dash—dash wait… no-break space, ×, ÷, ¿, €
expect_conversion "UTF-8 punctuation, symbols and spaces split words" "" \
  '\342\200\234quoted\342\200\235 \342\200\230single\342\200\231 \302\253guillemets\302\273 dash\342\200\224dash wait\342\200\246 no\302\240break 2\303\2273 a\303\267b \302\277qu\303\251? 5\342\202\254\n' \
  'quoted*\nsingle*\nguillemets*\ndash*\nwait*\nno*\nbreak*\na*\nb*\nqu\303\251*\n'
# o’clock, well‐known (U+2010), non‑breaking (U+2011), ’tis, dogs’, ‐x
expect_conversion "the typographic apostrophe and the Unicode hyphens join like ' and -" "" \
  'o\342\200\231clock well\342\200\220known non\342\200\221breaking \342\200\231tis dogs\342\200\231 \342\200\220x\n' \
  'o\342\200\231clock*\nwell\342\200\220known*\nnon\342\200\221breaking*\ntis*\ndogs*\nx*\n'
# Fullwidth comma, ideographic full stop, emoji, byte order mark, replacement
# character.
expect_conversion "CJK punctuation, emoji and the byte order mark split words" "" \
  '\357\273\277\344\270\255\346\226\207\357\274\214\346\240\207\347\202\271\343\200\202 fun\360\237\230\200ok \342\235\244\357\270\217 a\357\277\275b\n' \
  '\344\270\255\346\226\207*\n\346\240\207\347\202\271*\nfun*\nok*\na*\nb*\n'
# A stray continuation byte, a lead byte cut short (also at the line end), an
# overlong "/", an encoded surrogate, a code point beyond U+10FFFF, 0xFF.
expect_conversion "bytes that are not valid UTF-8 are no letters" "" \
  'a\251b c\303 d\303\n e\300\257f g\355\240\200h i\364\220\200\200j k\377l m\342\200n\n' \
  'a*\nb*\nc*\nd*\ne*\nf*\ng*\nh*\ni*\nj*\nk*\nl*\nm*\nn*\n'
expect_conversion "the marker word Links: becomes the plain word Links" "" \
  'Links: Family:\n' 'Links*\nFamily*\n'

# --- Conversions: tokens as they stand (-k) --------------------------------
expect_conversion "every kind of white space separates words" "-k" \
  'a b\tc\r\nd\013e\014f\n' 'a*\nb*\nc*\nd*\ne*\nf*\n'
expect_conversion "runs of white space and blank lines give no empty word" "-k" \
  '  one   \n\n\n\t two  \n\n' 'one*\ntwo*\n'
expect_conversion "a star separates words; leading, doubled and closing stars give no empty word" "-k" \
  '*rock*roll**\n*\n**and*\n' 'rock*\nroll*\nand*\n'
expect_conversion "a star at a line end and at the next line start" "-k" \
  'up*\n*down\n' 'up*\ndown*\n'
expect_conversion "last word without a line end" "-k" 'one two' 'one*\ntwo*\n'
expect_conversion "a repeated word is kept once, where it first appeared" "-k" \
  'b a b\nc a b\n' 'b*\na*\nc*\n'
expect_conversion "without -l capitals are kept and Word, word, WORD differ" "-k" \
  'Word word WORD\n' 'Word*\nword*\nWORD*\n'
expect_conversion "-l lower-cases before repeats are removed" "-k -l" \
  'Word word WORD Zebra\n' 'word*\nzebra*\n'
expect_conversion "--lower-case is -l, --keep-tokens is -k" "--keep-tokens --lower-case" 'ABC\n' 'abc*\n'
expect_conversion "bytes above 127 are kept as they are, also with -l" "-k -l" \
  'Caf\303\251 \303\211T\303\211 \342\200\234x\342\200\235\251\n' \
  'caf\303\251*\n\303\211t\303\211*\n\342\200\234x\342\200\235\251*\n'
expect_conversion "punctuation and digits stay part of a word" "-k" \
  "don't 3rd x-ray. (a)\n" "don't*\n3rd*\nx-ray.*\n(a)*\n"
expect_conversion "the marker word Links: is left out, its look-alikes are kept" "-k" \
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
run_converter -k "$work/first" - "$work/second"
printf 'alpha*\nbeta*\ndelta*\ngamma*\n' >"$work/want"
if [ "$status" -ne 0 ] || ! cmp -s "$work/out" "$work/want"; then
  failed "several input files in order, -k" "status $status, output: $(cat "$work/out")"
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
expect_refusal "no letter at all" 1 "no words" ' -- 42 ... \342\200\234\342\200\224\342\200\235 \047\303\n'
expect_refusal "only the marker word, -k" 1 "no words" 'Links:\n' -k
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
# Texts built from letters, capitals, digits, punctuation, apostrophes and
# hyphens, UTF-8 letters and punctuation and bytes of them that are not valid
# on their own, every white space character, stars and the marker word.  Each
# is converted with -k and without; each output is checked against the rules
# pairnet needs (the file does not begin with "*", no two "*" in a row even
# across a line end, no empty word, no white space in a word, no repeat) and
# against the words found another way: with -k by awk's own field splitting,
# without it by a regular expression for the words of the bytes the texts are
# made of.  Those bytes make no other valid UTF-8 than the letters \303\200 to
# \303\277 (a with grave accent to y with diaeresis, all letters here) and
# punctuation, of which only U+2019 joins letters.
letter="([A-Za-z]|$(printf '\303[\200-\226\230-\266\270-\277]'))"
joiner="([\047-]|$(printf '\342\200\231'))"
word_pattern="$letter+($joiner$letter+)*"

# check_random NAME: the output in $work/out against the words in $work/want.
check_random() {
  if [ -s "$work/want" ]; then
    if [ "$status" -ne 0 ]; then
      failed "$1" "exit status $status: $(cat "$work/err")"
    elif ! cmp -s "$work/out" "$work/want"; then
      failed "$1" "words differ from the reference"
      echo "  input:"; show "$work/in"
      echo "  got:"; show "$work/out"
      echo "  wanted:"; show "$work/want"
    fi
  elif [ "$status" -ne 1 ] || [ -s "$work/out" ]; then
    failed "$1 without words" "status $status"
  fi
  if [ -s "$work/out" ]; then
    joined=$(tr -d '\n' <"$work/out")
    case $joined in
      \**) failed "$1" "training text begins with *" ;;
      *\*\**) failed "$1" "two * in a row" ;;
    esac
    if grep -v -q '^[^*[:space:]][^*[:space:]]*\*$' "$work/out"; then
      failed "$1" "a line is not one word followed by *"
    fi
    if [ "$(sort "$work/out" | uniq -d)" != "" ]; then
      failed "$1" "a word appears twice"
    fi
  fi
}

seed=1
while [ "$seed" -le 200 ]; do
  awk -v seed="$seed" 'BEGIN {
    srand(seed)
    n = split("a|b|c|Z|Q|3|.|,|\"|-|-|\303|\251|\303\251|\342\200\231|\342\200\224|\302\240|\342|\200|\047|\047|*|*|*|Links:| | |\011|\015|\012|\012|\013|\014", pool, "|")
    len = int(rand() * 120)
    for (i = 0; i < len; i++) printf "%s", pool[1 + int(rand() * n)]
  }' >"$work/in"
  lower=
  [ $((seed % 2)) -eq 0 ] || lower=-l

  # shellcheck disable=SC2086
  run_converter -k $lower
  awk -v lower="$lower" 'BEGIN { FS = "[ \t\r\013\014*]+" }
    {
      if (lower != "") $0 = tolower($0)
      for (i = 1; i <= NF; i++)
        if ($i != "" && $i != "Links:" && !seen[$i]++) print $i "*"
    }' "$work/in" >"$work/want"
  check_random "random input $seed, -k $lower"

  # shellcheck disable=SC2086
  run_converter $lower
  awk -v lower="$lower" -v pattern="$word_pattern" '
    {
      s = lower != "" ? tolower($0) : $0
      while (match(s, pattern)) {
        word = substr(s, RSTART, RLENGTH)
        if (!seen[word]++) print word "*"
        s = substr(s, RSTART + RLENGTH)
      }
    }' "$work/in" >"$work/want"
  check_random "random input $seed, words $lower"
  seed=$((seed + 1))
done

if [ "$failures" -ne 0 ]; then
  printf '%d check(s) failed\n' "$failures"
  exit 1
fi
echo "make-training-text: all checks passed"
