#!/usr/bin/env bash
# Two builds of pairnet side by side on dictionary-sized inputs: wall time,
# CPU time (user and system) and peak memory of learning (mode 1) and of loading the learnt
# network (mode 2, ended at once with "|") on Debian's 104,334-word list and on
# its 663,473-word list, and of correcting 1,000 misspellings of the 104k list
# (mode 3).  Ends with tables of best and median figures and the ratios
# new / baseline.
#
# It also checks that both builds do the same work.  Each measurement starts
# with an untimed run of each build; the baseline's outputs become the
# reference, and every later run of either build is compared with it: the
# Network.txt of learning and the Recognized.txt of mode 3 must be the
# reference byte for byte (the script fails otherwise), the console output is
# reported as identical or by its first differing lines.  Both builds load and
# correct with the network the baseline learnt.
#
# Usage: bench/library_bench.sh NEW_PAIRNET BASELINE_PAIRNET [RUNS]
#   RUNS            timed runs of each build per measurement (default 3); the
#                   builds take turns (new first in odd runs, baseline first
#                   in even ones), so a slow spell of the machine hits both
#   LISTS=...       which word lists, by file name in /usr/share/dict
#                   (default "american-english american-english-insane")
#   MODE3_WORDS=n   misspellings for mode 3 (default 1000; 0 skips mode 3)
#   SEED=n          seed of the misspellings (default 20251216, as
#                   bench/mode3_bench.sh uses)
# The training text of each list is its lines without white space, each
# followed by "*", one a line: the text bench/learn_bench.sh learns.  The
# misspellings come from bench/make_misspellings: the one next to NEW_PAIRNET
# in its build directory (bench/make_misspellings) when there is one, else
# compiled here from bench/make_misspellings.cpp.  Scratch files go to a
# directory under TMPDIR (default /tmp), removed at the end.
# Installs wamerican, wamerican-insane and time (/usr/bin/time) when missing,
# and g++ when make_misspellings has to be compiled without one.
# Needs about 1.5 GB of memory per program run on the big list and 5 GB of
# disk for the console output of mode 3 (2.3 MB per word: the reference's and
# one run's at a time).  About 2.5 minutes with RUNS=3, 4 when the machine is busy.
#
# Wall time includes whatever else the machine does, and mode 3's 2.3 GB of
# console output makes its wall time swing by a factor of two between runs
# (mostly system time spent on writing the file); user CPU time is steadier.
# Compare medians as well as the best figures, and rerun when they disagree.
#
# Figures of a run on the 2-core, 24 GB development machine, both sides the
# baseline build of 299b803, so every time ratio is noise around 1.  Another
# session compiled on the machine during most of this run: in it identical builds
# came out between 0.75 and 1.35 in wall time; only larger differences, or
# ones that repeat across runs and in user CPU time, mean something here.
#
#   $ bench/library_bench.sh /work/basemain/build/pairnet /work/basemain/build/pairnet 3
#   (real 2m15s)
#   pairnet library bench, 2026-12-16 07:20 UTC, 2 cores, RUNS=3, load average 1.05 1.81 2.53
#   new:      /work/basemain/build/pairnet (sha256 1f28a3256e8b)
#   baseline: /work/basemain/build/pairnet (sha256 1f28a3256e8b)
#   misspellings: compiled here from /work/wt-bench/bench/make_misspellings.cpp
#
#   == /usr/share/dict/american-english: 104334 words, 1089418 bytes of training text (104k)
#   learning (printf '1\n' | pairnet)
#     new  wall s: 0.27 0.26 0.44       user s: 0.21 0.19 0.20       system s: 0.06 0.06 0.24       peak KiB: 160064 160044 159900
#     base wall s: 0.28 0.28 0.32       user s: 0.21 0.19 0.29       system s: 0.07 0.07 0.03       peak KiB: 159924 160048 160052
#     Network.txt: identical in every run (40793897 bytes)
#     console output of learn 104k: identical in every run
#   loading (printf '2\n|\n' | pairnet)
#     new  wall s: 0.25 0.43 0.35       user s: 0.20 0.22 0.19       system s: 0.05 0.19 0.16       peak KiB: 198656 198592 198652
#     base wall s: 0.26 0.26 0.22       user s: 0.24 0.22 0.19       system s: 0.02 0.02 0.03       peak KiB: 198588 198544 198584
#     console output of load 104k: identical in every run
#   mode 3 on 1000 misspellings (seed 20251216; e.g. flowerbeds bethinkinag pineipple stainlss )
#     (printf '3\n' | pairnet, console output to a file)
#     new  wall s: 6.90 5.63 4.12       user s: 3.51 3.35 2.70       system s: 2.52 1.83 1.24       peak KiB: 198636 198588 198588
#     base wall s: 4.14 5.41 4.33       user s: 2.69 3.22 2.79       system s: 1.23 1.70 1.42       peak KiB: 198592 198580 198644
#     Recognized.txt: identical in every run (1000 answers)
#     console output: 2279906723 bytes per run
#     console output of mode3 104k: identical in every run
#
#   == /usr/share/dict/american-english-insane: 663473 words, 7585899 bytes of training text (663k)
#   learning (printf '1\n' | pairnet)
#     new  wall s: 2.75 2.44 2.74       user s: 1.88 2.02 1.98       system s: 0.67 0.35 0.61       peak KiB: 1110952 1110944 1110812
#     base wall s: 2.87 3.66 3.92       user s: 2.01 2.17 2.50       system s: 0.67 1.15 0.99       peak KiB: 1111020 1110924 1110852
#     Network.txt: identical in every run (302200926 bytes)
#     console output of learn 663k: identical in every run
#   loading (printf '2\n|\n' | pairnet)
#     new  wall s: 3.46 3.70 3.98       user s: 2.83 2.57 2.61       system s: 0.41 0.85 1.06       peak KiB: 1376996 1376996 1376996
#     base wall s: 3.26 2.74 3.28       user s: 2.24 2.06 2.64       system s: 0.58 0.37 0.46       peak KiB: 1376996 1377060 1377024
#     console output of load 663k: identical in every run
#
#   Wall time (s), best and median of 3 runs; ratio = new / baseline
#   measurement    new best    new med  base best   base med ratio best  ratio med
#   learn 104k         0.26       0.27       0.28       0.28      0.929      0.964
#   load 104k          0.25       0.35       0.22       0.26      1.136      1.346
#   mode3 104k         4.12       5.63       4.14       4.33      0.995      1.300
#   learn 663k         2.44       2.74       2.87       3.66      0.850      0.749
#   load 663k          3.46       3.70       2.74       3.26      1.263      1.135
#
#   User CPU time (s), best and median of 3 runs; ratio = new / baseline
#   measurement    new best    new med  base best   base med ratio best  ratio med
#   learn 104k         0.19       0.20       0.19       0.21      1.000      0.952
#   load 104k          0.19       0.20       0.19       0.22      1.000      0.909
#   mode3 104k         2.70       3.35       2.69       2.79      1.004      1.201
#   learn 663k         1.88       1.98       2.01       2.17      0.935      0.912
#   load 663k          2.57       2.61       2.06       2.24      1.248      1.165
#
#   System CPU time (s), best and median of 3 runs; ratio = new / baseline
#   measurement    new best    new med  base best   base med ratio best  ratio med
#   learn 104k         0.06       0.06       0.03       0.07      2.000      0.857
#   load 104k          0.05       0.16       0.02       0.02      2.500      8.000
#   mode3 104k         1.24       1.83       1.23       1.42      1.008      1.289
#   learn 663k         0.35       0.61       0.67       0.99      0.522      0.616
#   load 663k          0.41       0.85       0.37       0.46      1.108      1.848
#
#   Peak RSS (MiB), best and median of 3 runs; ratio = new / baseline
#   measurement    new best    new med  base best   base med ratio best  ratio med
#   learn 104k        156.2      156.3      156.2      156.3      1.000      1.000
#   load 104k         193.9      194.0      193.9      193.9      1.000      1.000
#   mode3 104k        193.9      193.9      193.9      193.9      1.000      1.000
#   learn 663k       1084.8     1084.9     1084.8     1084.9      1.000      1.000
#   load 663k        1344.7     1344.7     1344.7     1344.8      1.000      1.000
#
#   load average at the end: 2.93 2.25 2.60
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C

root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 NEW_PAIRNET BASELINE_PAIRNET [RUNS]" >&2
  exit 2
fi
runs=${3:-3}
case $runs in '' | *[!0-9]* | 0) echo "RUNS must be a whole number above 0" >&2; exit 2 ;; esac
lists=${LISTS:-american-english american-english-insane}
mode3_words=${MODE3_WORDS:-1000}
seed=${SEED:-20251216}

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
for b in "$1" "$2"; do
  if [ ! -f "$b" ] || [ ! -x "$b" ]; then echo "no program at $b (build it first)" >&2; exit 2; fi
done
new=$(absolute "$1")
base=$(absolute "$2")

missing=()
[ -f /usr/share/dict/american-english ] || missing+=(wamerican)
[ -f /usr/share/dict/american-english-insane ] || missing+=(wamerican-insane)
[ -x /usr/bin/time ] || missing+=(time)
misspell_prebuilt=$(dirname "$new")/bench/make_misspellings
if [ "$mode3_words" -gt 0 ] && [ ! -x "$misspell_prebuilt" ] && ! command -v g++ >/dev/null; then
  missing+=(g++)
fi
install_packages "${missing[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pairnet-library.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# Prints where two files part: cmp's message, then from each file the line
# with the first difference, cut to 160 characters around the column of the
# difference, and the two lines after it (a line of mode 3 or of the dots of
# mode 1 is up to a megabyte long).
show_difference() {
  local a=$1 b=$2 message byte=1 line=1 column f
  message=$(cmp "$a" "$b" 2>&1 | head -n 1 || true)
  echo "    $message"
  read -r byte line < <(sed -nE 's/.*(byte|char) ([0-9]+).* line ([0-9]+)$/\2 \3/p' <<< "$message") ||
    true
  column=$((byte - $(head -n $((line - 1)) "$a" | wc -c)))
  for f in "$a" "$b"; do
    echo "    $f, line $line from column $((column > 60 ? column - 60 : 1)):"
    awk -v l="$line" -v c="$column" 'NR >= l + 3 { exit }
      NR >= l { from = NR == l && c > 60 ? c - 60 : 1; print "      | " substr($0, from, 160) }' "$f"
  done
}

# Console outputs are reported, not enforced: a reader decides whether a
# changed text matters.  Each run's console output is compared with the
# baseline's reference run; the first difference of each measurement and side
# is shown, later ones only counted.
declare -A console_differs
compare_console() {
  local console=$1 reference=$2 what=$3 side=$4
  if ! cmp -s "$console" "$reference"; then
    if [ -z "${console_differs[$what,$side]:-}" ]; then
      echo "  console output of $what, $side build, differs from the baseline's reference run:"
      show_difference "$console" "$reference"
    fi
    console_differs[$what,$side]=$((${console_differs[$what,$side]:-0} + 1))
  fi
}
console_verdict() {
  local what=$1 side verdict="" total
  for side in new base; do
    # The new build's untimed first run is checked too.
    total=$runs
    [ "$side" = base ] || total=$((runs + 1))
    [ -z "${console_differs[$what,$side]:-}" ] ||
      verdict+="${verdict:+,} $side build different in ${console_differs[$what,$side]} of $total runs"
  done
  echo "  console output of $what:${verdict:- identical in every run}"
}

# One timed run: measure DIR PROGRAM MENU_INPUT; the console output goes to
# DIR/console.txt.  Prints "wall_seconds peak_kib user_seconds system_seconds".  The program
# ends with status 1 after a full run by design; anything else (a signal, say)
# is a failure.
measure() {
  local dir=$1 program=$2 input=$3 status=0
  # The files the run before wrote (2.3 GB of console output in mode 3) would
  # otherwise still be written back to disk during this run and slow it down.
  sync
  (cd "$dir" && printf '%s' "$input" |
    /usr/bin/time -f '%e %M %U %S' -o "$dir/time.txt" "$program" > "$dir/console.txt" \
      2> "$dir/stderr.txt") || status=$?
  if [ "$status" -gt 1 ]; then
    sed 's/^/    /' "$dir/time.txt" "$dir/stderr.txt" >&2
    fail "$program in $dir ended with status $status"
  fi
  tail -n 1 "$dir/time.txt"
}

# Results: wall[name,side], rss[name,side], user[name,side] and
# system[name,side] hold the runs' figures, blank-separated.
declare -A wall rss user system
names=()
record() {
  local name=$1 side=$2 w m u s
  read -r w m u s <<< "$3"
  wall[$name,$side]+="$w "
  rss[$name,$side]+="$m "
  user[$name,$side]+="$u "
  system[$name,$side]+="$s "
}
# "best median" of the blank-separated numbers in $1.
stats() {
  tr ' ' '\n' <<< "$1" | grep . | sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], m }'
}
show_runs() {
  local name=$1 side
  for side in new base; do
    printf '  %-4s wall s: %-20s user s: %-20s system s: %-20s peak KiB: %s\n' "$side" \
      "${wall[$name,$side]}" "${user[$name,$side]}" "${system[$name,$side]}" "${rss[$name,$side]}"
  done
}

# check_run DIR SIDE NAME RESULT: compares what one run left in DIR with the
# baseline's reference run (DIR/../reference), then deletes it, so that every
# run starts with the same files on disk and in memory.  RESULT is the file
# the mode writes (Network.txt, Recognized.txt, or empty for loading); it must
# be the reference's byte for byte.
check_run() {
  local dir=$1 side=$2 name=$3 result=$4 reference
  reference=$(dirname "$dir")/reference
  if [ -n "$result" ]; then
    [ -f "$dir/$result" ] || fail "the $side build wrote no $result ($name)"
    if ! cmp -s "$dir/$result" "$reference/$result"; then
      echo "  $result of the $side build differs from the baseline's reference run:" >&2
      show_difference "$dir/$result" "$reference/$result" >&2
      fail "$result not identical ($name)"
    fi
    rm -f "$dir/$result"
  fi
  compare_console "$dir/console.txt" "$reference/console.txt" "$name" "$side"
  rm -f "$dir/console.txt"
}

# run_pair NAME MENU_INPUT WORK RESULT: one measurement.  WORK holds the
# inputs of the mode; the programs run in WORK/new and WORK/base, which see
# them through hard links.  First an untimed run of each build: the
# baseline's outputs become the reference (WORK/reference) that every later
# run is checked against, the new build's are checked at once; this also
# takes the cost of first reading the programs and inputs from disk out of
# the timed runs.  Then RUNS timed runs of each, taking turns.
run_pair() {
  local name=$1 input=$2 work=$3 result=$4 i side dir program f figures
  names+=("$name")
  for side in new base reference; do
    mkdir -p "$work/$side"
    for f in Text.txt Network.txt 2bRecognized.txt; do
      [ ! -f "$work/$f" ] || ln -f "$work/$f" "$work/$side/$f"
    done
  done
  [ -z "$result" ] || rm -f "$work/reference/$result"
  measure "$work/reference" "$base" "$input" > /dev/null
  [ -z "$result" ] || [ -f "$work/reference/$result" ] ||
    fail "the baseline wrote no $result ($name)"
  measure "$work/new" "$new" "$input" > /dev/null
  check_run "$work/new" new "$name" "$result"
  for ((i = 1; i <= runs; i++)); do
    local order=(new base)
    [ $((i % 2)) = 1 ] || order=(base new)
    for side in "${order[@]}"; do
      dir=$work/$side program=$new
      [ "$side" = new ] || program=$base
      [ -z "$result" ] || rm -f "$dir/$result"
      figures=$(measure "$dir" "$program" "$input")
      record "$name" "$side" "$figures"
      check_run "$dir" "$side" "$name" "$result"
    done
  done
  show_runs "$name"
}

short_sum() { sha256sum "$1" | cut -c1-12; }
# The load average tells a reader how busy the machine was around the run.
load_average() { cut -d ' ' -f 1-3 /proc/loadavg; }
echo "pairnet library bench, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, RUNS=$runs," \
  "load average $(load_average)"
echo "new:      $new (sha256 $(short_sum "$new"))"
echo "baseline: $base (sha256 $(short_sum "$base"))"

if [ "$mode3_words" -gt 0 ]; then
  if [ -x "$misspell_prebuilt" ]; then
    misspell=$misspell_prebuilt
    echo "misspellings: $misspell"
  else
    misspell=$scratch/make_misspellings
    g++ -std=c++20 -O2 -o "$misspell" "$root/bench/make_misspellings.cpp"
    echo "misspellings: compiled here from $root/bench/make_misspellings.cpp"
  fi
fi

for list in $lists; do
  source_list=/usr/share/dict/$list
  [ -f "$source_list" ] || fail "no word list $source_list"
  work=$scratch/$list
  mkdir -p "$work"/learn "$work"/load
  grep -v '[[:space:]]' "$source_list" | sed 's/$/*/' > "$work/learn/Text.txt"
  words=$(wc -l < "$work/learn/Text.txt")
  tag=$list
  case $list in
    american-english) tag=104k ;;
    american-english-insane) tag=663k ;;
  esac
  echo
  echo "== $source_list: $words words, $(wc -c < "$work/learn/Text.txt") bytes of training text ($tag)"

  printf '%s\n' "learning (printf '1\n' | pairnet)"
  run_pair "learn $tag" $'1\n' "$work/learn" Network.txt
  echo "  Network.txt: identical in every run ($(wc -c < "$work/learn/reference/Network.txt") bytes)"
  console_verdict "learn $tag"
  # Both builds load (and correct with) the network the baseline learnt.
  mv "$work/learn/reference/Network.txt" "$work/Network.txt"
  ln "$work/Network.txt" "$work/load/Network.txt"

  printf '%s\n' "loading (printf '2\n|\n' | pairnet)"
  run_pair "load $tag" $'2\n|\n' "$work/load" ""
  console_verdict "load $tag"

  if [ "$tag" = 104k ] && [ "$mode3_words" -gt 0 ]; then
    mkdir -p "$work/mode3"
    ln "$work/Network.txt" "$work/mode3/Network.txt"
    "$misspell" "$work/learn/Text.txt" "$mode3_words" "$seed" > "$work/mode3/2bRecognized.txt"
    # The reference's console output and one run's at a time.
    free_kib=$(df -Pk "$scratch" | awk 'NR == 2 { print $4 }')
    [ "$free_kib" -gt $((mode3_words * 5 * 1024)) ] ||
      fail "mode 3 needs about $((mode3_words * 5)) MB of free disk in $scratch for its console output"
    echo "mode 3 on $mode3_words misspellings (seed $seed; e.g. $(head -n 4 "$work/mode3/2bRecognized.txt" | tr '\n' ' '))"
    printf '%s\n' "  (printf '3\n' | pairnet, console output to a file)"
    run_pair "mode3 $tag" $'3\n' "$work/mode3" Recognized.txt
    echo "  Recognized.txt: identical in every run ($(wc -w < "$work/mode3/reference/Recognized.txt") answers)"
    echo "  console output: $(wc -c < "$work/mode3/reference/console.txt") bytes per run"
    console_verdict "mode3 $tag"
  fi
  rm -rf "$work"
done

# table TITLE ARRAY SCALE FORMAT: best and median of both sides and their
# ratios, one line per measurement.
table() {
  local title=$1 scale=$3 format=$4 name
  local -n figures=$2
  echo
  echo "$title, best and median of $runs runs; ratio = new / baseline"
  printf '%-12s %10s %10s %10s %10s %10s %10s\n' measurement "new best" "new med" \
    "base best" "base med" "ratio best" "ratio med"
  for name in "${names[@]}"; do
    read -r n_best n_med <<< "$(stats "${figures[$name,new]}")"
    read -r b_best b_med <<< "$(stats "${figures[$name,base]}")"
    awk -v name="$name" -v nb="$n_best" -v nm="$n_med" -v bb="$b_best" -v bm="$b_med" \
      -v scale="$scale" -v f="$format" '
      function ratio(a, b) { return b > 0 ? sprintf("%.3f", a / b) : "-" }
      BEGIN {
        printf "%-12s " f " " f " " f " " f " %10s %10s\n", name, nb / scale, nm / scale,
          bb / scale, bm / scale, ratio(nb, bb), ratio(nm, bm)
      }'
  done
}
table "Wall time (s)" wall 1 "%10.2f"
table "User CPU time (s)" user 1 "%10.2f"
table "System CPU time (s)" system 1 "%10.2f"
table "Peak RSS (MiB)" rss 1024 "%10.1f"
echo
echo "load average at the end: $(load_average)"
