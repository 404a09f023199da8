#!/bin/sh
# Batch correction benchmark: mode 3 over misspelled words on the network of
# the word list.  Reports words per second (with and without the load of the
# network), peak memory and the console output per word, with standard output
# sent to /dev/null and to a file.
#
# Wall time depends on what else the machine runs; the CPU time (user + system)
# is reported beside it.
#
# Usage: bench/mode3_bench.sh [BUILD_DIR] [NETWORK] [WORDLIST] [COUNT] [SEED] [RUNS]
#   BUILD_DIR  the build directory with pairnet and bench/make_misspellings
#              (default: build)
#   NETWORK    the learnt network (default: /work/handoff/words-Network.txt,
#              as bench/learn_bench.sh leaves it)
#   WORDLIST   the words to misspell, one per line, "word*" accepted
#              (default: /work/handoff/words-training.txt)
set -eu
build=$(cd "${1:-build}" && pwd)
network=${2:-/work/handoff/words-Network.txt}
wordlist=${3:-/work/handoff/words-training.txt}
count=${4:-1000}
seed=${5:-20251216}
runs=${6:-3}

for f in "$build/pairnet" "$build/bench/make_misspellings" "$network" "$wordlist"; do
  [ -e "$f" ] || { echo "missing $f" >&2; exit 2; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pairnet-mode3.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cp "$network" "$scratch/Network.txt"
"$build/bench/make_misspellings" "$wordlist" "$count" "$seed" > "$scratch/words.txt"
cd "$scratch"

# Prints "wall_seconds peak_kb cpu_seconds" of one mode-3 run with standard
# output to $1.  The program's exit status is always 1, which time reports on a
# line of its own.
run() {
  echo 3 | /usr/bin/time -f "%e %M %U %S" -o time.txt "$build/pairnet" > "$1" || true
  tail -n 1 time.txt | awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }'
}

: > 2bRecognized.txt
set -- $(run /dev/null)
load=$1
load_cpu=$3
echo "load only: ${load} s (cpu ${load_cpu} s), peak ${2} KB"

cp words.txt 2bRecognized.txt
echo "$count misspelled words (seed $seed), e.g.: $(head -n 5 words.txt | tr '\n' ' ')"
for target in /dev/null file; do
  i=1
  while [ "$i" -le "$runs" ]; do
    out=/dev/null
    [ "$target" = file ] && out=console.txt
    set -- $(run "$out")
    rate=$(awk -v n="$count" -v t="$1" 'BEGIN { printf "%.0f", (t > 0 ? n / t : 0) }')
    rate_no_load=$(awk -v n="$count" -v t="$1" -v l="$load" \
      'BEGIN { printf "%.0f", (t - l > 0 ? n / (t - l) : 0) }')
    cpu_rate=$(awk -v n="$count" -v t="$3" -v l="$load_cpu" \
      'BEGIN { printf "%.0f", (t - l > 0 ? n / (t - l) : 0) }')
    line="stdout to $target, run $i: ${1} s, $rate words/s ($rate_no_load without the load;"
    line="$line $cpu_rate per cpu second without the load), peak ${2} KB"
    if [ "$target" = file ]; then
      bytes=$(wc -c < console.txt)
      line="$line, $(awk -v b="$bytes" -v n="$count" 'BEGIN { printf "%.0f", b / n }') bytes of console output per word"
      ratings=$(grep -c '^Certainty: ' console.txt || true)
      rated=$(tr -cd '%' < console.txt | wc -c)
      shape="ratings per word: $(awk -v r="$ratings" -v n="$count" 'BEGIN { printf "%.2f", r / n }'),"
      shape="$shape words per rating line: $(awk -v w="$rated" -v r="$ratings" 'BEGIN { printf "%.0f", (r > 0 ? w / r : 0) }')"
    fi
    echo "$line"
    i=$((i + 1))
  done
done
echo "$shape"
answers=$(wc -w < Recognized.txt)
resolved=$(tr ' ' '\n' < Recognized.txt | grep -c -v '^\^' || true)
echo "Recognized.txt: $answers answers, $resolved resolved (no leading ^)"
