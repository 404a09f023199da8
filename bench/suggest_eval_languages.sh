#!/usr/bin/env bash
# pairnet's suggestions for German, French and English misspellings of every
# kind bench/make_dev_set makes, next to aspell's and hunspell's on the same
# words: slips of the hand on the language's keyboard, accents dropped,
# added or changed, letters spelt out without their key, spellings by sound
# and far misspellings (see the top of bench/make_dev_set.cpp for the mix
# and where its rates come from).
#
# Each language's Debian word list is learnt as a network of its own (one
# "word*" a line, lines holding blanks left out):
#   de  wngerman  /usr/share/dict/ngerman           QWERTZ  aspell de_DE, hunspell de_DE
#   fr  wfrench   /usr/share/dict/french            AZERTY  aspell fr,    hunspell fr_FR
#   en  wamerican /usr/share/dict/american-english  QWERTY  aspell en_US, hunspell en_US
# and COUNT misspellings of it are made with
#   make_dev_set --language L --kinds all WORDS COUNT 314159
# For each tool: top-1 and top-5 over the whole set (the intended word first,
# or in the first five, exact words, case included; bench/score_suggestions
# says how answers count), then top-1 / top-5 of each kind of misspelling
# ("accent-dropped" is the set of words whose only slip is a dropped accent
# or umlaut), with the number of words of that kind.  aspell and hunspell
# run in a UTF-8 locale with UTF-8 input.  The wall time of each run, the
# network's or dictionary's load included, is in the last column.
#
# Usage: bench/suggest_eval_languages.sh BUILD_DIR [COUNT] [LANGUAGE...]
#   COUNT         misspellings per language (default 5000)
#   LANGUAGE      de, fr and/or en (default all three)
#   HUNSPELL=no   leave hunspell out (it takes 30 ms a word and more)
#   KEEP_DIR=dir  work in dir and keep everything there (networks are learnt
#                 again only when pairnet is newer)
#   LEARNT=kept   with KEEP_DIR: use the networks there whatever their age (to
#                 compare two builds whose learning is the same)
#   SEED=n        the sets' seed (default 314159)
#   JOBS=n        pairnet's threads (default 2)
#   KEYBOARD=yes  pairnet told the language's keyboard (--keyboard)
# Installs the word lists, aspell's and hunspell's dictionaries with apt-get
# (as root) when they are missing.
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [COUNT] [LANGUAGE...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
count=${2:-5000}
shift $(($# >= 2 ? 2 : 1))
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(de fr en)
seed=${SEED:-314159}
jobs=${JOBS:-2}
pairnet=$build/pairnet
make_set=$build/bench/make_dev_set
scorer=$build/bench/score_suggestions
require_built "$pairnet" "$make_set" "$scorer"

declare -A list=([de]=/usr/share/dict/ngerman [fr]=/usr/share/dict/french [en]=/usr/share/dict/american-english)
declare -A list_package=([de]=wngerman [fr]=wfrench [en]=wamerican)
declare -A aspell_dict=([de]=de_DE [fr]=fr [en]=en_US)
declare -A aspell_package=([de]=aspell-de [fr]=aspell-fr [en]=aspell-en)
declare -A hunspell_dict=([de]=de_DE [fr]=fr_FR [en]=en_US)
declare -A hunspell_package=([de]=hunspell-de-de [fr]=hunspell-fr [en]=hunspell-en-us)
declare -A keyboard=([de]=QWERTZ [fr]=AZERTY [en]=QWERTY)

missing=()
for l in "${languages[@]}"; do
  [ -n "${list[$l]:-}" ] || { echo "unknown language $l (de, fr or en)" >&2; exit 2; }
  [ -f "${list[$l]}" ] || missing+=("${list_package[$l]}")
  need_aspell "${aspell_dict[$l]}" "${aspell_package[$l]}"
  need_hunspell "${hunspell_dict[$l]}" "${hunspell_package[$l]}"
done
install_packages "${missing[@]}"

enter_work_folder pairnet-languages

tools=(pairnet aspell)
[ "${HUNSPELL:-yes}" != no ] && tools+=(hunspell)
declare -A label=([pairnet]="pairnet suggest -j $jobs" [aspell]="aspell -a" [hunspell]="hunspell -a")

for l in "${languages[@]}"; do
  if [ ! -s "$l-text.txt" ] || [ "${list[$l]}" -nt "$l-text.txt" ]; then
    grep -v '[[:space:]]' "${list[$l]}" >"$l-words.txt"
    sed 's/$/*/' "$l-words.txt" >"$l-text.txt"
  fi
  if [ ! -s "$l.net" ] ||
    { [ "${LEARNT:-}" != kept ] && { [ "$pairnet" -nt "$l.net" ] || [ "$l-text.txt" -nt "$l.net" ]; }; }; then
    learn_time=$(seconds "$pairnet" learn -q -o "$l.net" "$l-text.txt" 2>"$l-learn.txt")
  else
    learn_time="(kept)"
  fi
  "$make_set" --language "$l" --kinds all "$l-words.txt" "$count" "$seed" >"$l.tsv"
  cut -f1 "$l.tsv" >"$l-typed.txt"
  sed 's/^/^/' "$l-typed.txt" >"$l-lines.txt"
  kinds=$(cut -f3 "$l.tsv" | sort | uniq -c | sort -rn | awk '{ print $2 }')

  echo
  echo "$l: $(wc -l <"$l-words.txt") words of ${list[$l]} learnt in $learn_time s, ${keyboard[$l]} keyboard;" \
    "$(wc -l <"$l.tsv") misspellings (seed $seed)"
  printf '%-21s %13s' tool "all"
  for kind in $kinds; do printf ' %15s' "$kind"; done
  printf ' %8s\n' seconds
  printf '%-21s %13s' "" "top-1 / top-5"
  for kind in $kinds; do printf ' %15s' "($(awk -F'\t' -v k="$kind" '$3 == k' "$l.tsv" | wc -l) words)"; done
  printf '\n'
  for tool in "${tools[@]}"; do
    if [ "$tool" = pairnet ]; then
      layout=qwerty
      [ "${KEYBOARD:-no}" = yes ] && layout=$(echo "${keyboard[$l]}" | tr 'A-Z' 'a-z')
      wall=$(seconds sh -c '"$1" suggest -q -j "$5" --keyboard "$6" -n "$2" --top 10 --format tsv <"$3" >"$4"' sh \
        "$pairnet" "$l.net" "$l-typed.txt" "$l-$tool.out" "$jobs" "$layout")
      "$scorer" "$l.tsv" pairnet "$l-$tool.out" >"$l-$tool.score"
    else
      dict=${aspell_dict[$l]}
      [ "$tool" = hunspell ] && dict=${hunspell_dict[$l]}
      wall=$(seconds ispell_pipe "$tool" "$dict" "$l-lines.txt" "$l-$tool.out")
      "$scorer" "$l.tsv" ispell "$l-$tool.out" >"$l-$tool.score"
    fi
    score=$l-$tool.score
    printf '%-21s %13s' "${label[$tool]}" "$(value top1 "$score") / $(value top5 "$score")"
    for kind in $kinds; do
      printf ' %15s' "$(value "top1.$kind" "$score") / $(value "top5.$kind" "$score")"
    done
    printf ' %8s\n' "$wall"
  done
  if [ -n "$(value calibration_error "$l-pairnet.score")" ]; then
    echo "pairnet's confidence: mean gap to its accuracy $(value calibration_error "$l-pairnet.score") points;" \
      "bins of 50 words or more off by more than 5 points: $(value calibration_bins_off "$l-pairnet.score")" \
      "of $(value calibration_bins_50 "$l-pairnet.score")"
  fi
done
