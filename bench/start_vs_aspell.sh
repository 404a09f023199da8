#!/usr/bin/env bash
# How fast pairnet starts through the compiled form of a network, against
# aspell as a yardstick, on two networks learnt with `pairnet learn` from
# Debian's word lists: wamerican (/usr/share/dict/american-english, 104,334
# words without blanks) and wamerican-insane (american-english-insane,
# about 663,000).  For each network:
#   - one word, start to exit, compiled form present and recorded as checked:
#       pairnet suggest -n NET hosue        against   echo hosue | aspell -a
#     and today's start without it (--no-cache: parse Network.txt);
#   - the resident memory of one start, read from /proc/PID/smaps_rollup
#     while `pairnet -a -d NET` and `aspell -a` hold the answer to one word:
#     private and shared (a file page counts as shared only once another
#     process maps it: run two and the pairnet figure moves there), and the
#     same pages as anonymous memory (the process's own: heap, stacks) and
#     file pages (the program, its libraries, the mapped compiled network:
#     clean pages of the page cache, which every process mapping the file
#     shares and the kernel may drop and read again);
#   - the run that builds the compiled form (none there) against the run
#     that parses Network.txt without it and the write of the file alone
#     (dd of the compiled file to a new file, synced);
#   - `pairnet check` on 30,000 known words of the list against `aspell
#     list` (the aspell column of that row);
#   - 1,000 misspellings from bench/make_misspellings (seed 20251216),
#     `correct -j 2` and `suggest -j 2` against `aspell -a`.
# Commands are timed alternately so that whatever else the machine does
# falls on both alike; the best and the median of RUNS runs are shown.
#
# Usage: bench/start_vs_aspell.sh BUILD_DIR [RUNS] [small|both]
#   BUILD_DIR  holds pairnet and bench/make_misspellings
#   RUNS       timed runs of each command (default 5, or $RUNS)
#   small      only the 104k network (the 663k one takes minutes to learn)
# Installs aspell, aspell-en, wamerican and wamerican-insane with apt-get (as
# root) when they are missing.  Uses a scratch cache folder (XDG_CACHE_HOME).
#
# Runs on the 2-core development machine while other builds ran on it
# (load average 4 to 8: every figure is noisy, aspell's too; the 104k parse
# takes 0.3 s on a quiet machine):
#
#   $ bench/start_vs_aspell.sh build 3 small     (a later run, load near 4)
#   104k: 104334 words of /usr/share/dict/american-english learnt in 3.488 s; 106069 nodes, 13836 links, 1952608 families, 0 left out
#     Network.txt 38 MiB, Network.txt.compiled 63 MiB
#     wall seconds, best and median of 3:    pairnet           aspell -a      pairnet/aspell
#     one word, compiled form              0.026   0.057     0.019   0.031    1.37  1.84
#     one word, --no-cache (parse)         1.144   1.263     0.019   0.031   60.21 40.74
#     building run (no compiled file)      1.315   1.836   (parse 0.948 1.299)
#     check, 30,000 known words            0.037   0.059     0.050   0.058    0.74  1.02
#     resident kB while answering one word, private / shared: pairnet -a 6932 / 3504, aspell -a 4200 / 3236
#     1,000 words, correct -j 2            1.827   2.257     1.587   1.899    1.15  1.19
#     1,000 words, suggest -j 2            0.938   1.128     1.587   1.899    0.59  0.59
#
#   The 663k network, from an earlier run (load near 8, before a one-word start stopped
#   building all three keyboards' tables and passing over the indexes):
#   663k: 663473 words of /usr/share/dict/american-english-insane learnt in 71.342 s; 665933 nodes, 26991 links, 13668022 families, 0 left out
#     Network.txt 288 MiB, Network.txt.compiled 436 MiB
#     wall seconds, best and median of 3:    pairnet           aspell -a      pairnet/aspell
#     one word, compiled form              0.093   0.099     0.022   0.075    4.23  1.32
#     one word, --no-cache (parse)        13.323  15.165     0.022   0.075   605.59 202.20
#     building run (no compiled file)     18.387  26.629   (parse 13.128 14.285)
#     resident kB while answering one word, private / shared: pairnet -a 41024 / 3488, aspell -a 4212 / 3228
#     1,000 words, correct -j 2           61.907 113.053     7.152   9.883    8.66 11.44
#     1,000 words, suggest -j 2           12.059  15.142     7.152   9.883    1.69  1.53
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C  # a decimal point in $EPOCHREALTIME and awk

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: $0 BUILD_DIR [RUNS] [small|both]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
runs=${2:-${RUNS:-5}}
which_networks=${3:-both}
seed=20251216
pairnet=$build/pairnet
misspell=$build/bench/make_misspellings
require_built "$pairnet" "$misspell"

missing=()
need_aspell en_US aspell-en
[ -f /usr/share/dict/american-english ] || missing+=(wamerican)
if [ "$which_networks" = both ] && [ ! -f /usr/share/dict/american-english-insane ]; then
  missing+=(wamerican-insane)
fi
install_packages "${missing[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/start-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CACHE_HOME=$work/cache

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
quiet() { "$@" >/dev/null 2>&1; }

# The resident kilobytes of a process holding one answer:
# "private shared anonymous file".
resident() {  # COMMAND...
  rm -f in.fifo
  mkfifo in.fifo
  "$@" <in.fifo >answer.txt 2>/dev/null &
  local pid=$! line
  exec 3>in.fifo
  echo hosue >&3
  # Until the answer's line is there (the banner comes first).
  for _ in $(seq 1 500); do
    line=$(grep -c '^[&#*]' answer.txt || true)
    [ "$line" -ge 1 ] && break
    sleep 0.01
  done
  awk '/^(Private_Clean|Private_Dirty):/ { p += $2 } /^(Shared_Clean|Shared_Dirty):/ { s += $2 }
       /^Rss:/ { r = $2 } /^Anonymous:/ { a = $2 }
       END { printf "%d %d %d %d", p, s, a, r - a }' "/proc/$pid/smaps_rollup"
  exec 3>&-
  wait "$pid" || true
}

row() {  # LABEL PAIRNET_TIMES... -- ASPELL_TIMES...
  local label=$1
  shift
  local p=() a=()
  while [ "$1" != -- ]; do p+=("$1"); shift; done
  shift
  a=("$@")
  local pb pm ab am
  pb=$(best "${p[@]}") pm=$(median "${p[@]}") ab=$(best "${a[@]}") am=$(median "${a[@]}")
  printf '  %-34s %7s %7s   %7s %7s   %5s %5s\n' "$label" "$pb" "$pm" "$ab" "$am" "$(ratio "$pb" "$ab")" \
    "$(ratio "$pm" "$am")"
}

bench_network() {  # NAME WORDLIST
  local name=$1 list=$2
  mkdir "$name"
  (
    cd "$name"
    grep -v '[[:space:]]' "$list" | sed 's/$/*/' >Text.txt
    local learnt
    learnt=$(seconds "$pairnet" learn -q -o Network.txt Text.txt 2>learn.txt)
    echo "$name: $(wc -l <Text.txt) words of $list learnt in ${learnt} s;" \
      "$(sed 's/^pairnet: Network.txt: //' learn.txt)"
    echo "  Network.txt $(($(stat -c %s Network.txt) / 1048576)) MiB," \
      "Network.txt.compiled $(($(stat -c %s Network.txt.compiled) / 1048576)) MiB"

    # The building run against today's parse, before the compiled file is
    # recorded as checked.
    # The write alone: the compiled file copied from the page cache to a new
    # file and synced, as its writer ends with.
    local build_times=() parse_times=() write_times=()
    for ((i = 1; i <= runs; i++)); do
      rm -f Network.txt.compiled
      build_times+=("$(seconds quiet "$pairnet" suggest -n Network.txt hosue)")
      parse_times+=("$(seconds quiet "$pairnet" suggest --no-cache -n Network.txt hosue)")
      write_times+=("$(seconds dd if=Network.txt.compiled of=written.tmp bs=1M conv=fsync status=none)")
      rm -f written.tmp
    done
    # Older than a second, then checked once: recorded, as after any first use.
    sleep 1.2
    quiet "$pairnet" suggest -n Network.txt hosue

    local p1=() a1=() d1=()
    for ((i = 1; i <= runs; i++)); do
      p1+=("$(seconds quiet "$pairnet" suggest -n Network.txt hosue)")
      a1+=("$(seconds quiet sh -c 'echo hosue | aspell -a --lang=en_US')")
      d1+=("$(seconds quiet "$pairnet" suggest --no-cache -n Network.txt hosue)")
    done
    echo "  wall seconds, best and median of $runs:    pairnet           aspell -a      pairnet/aspell"
    row "one word, compiled form" "${p1[@]}" -- "${a1[@]}"
    row "one word, --no-cache (parse)" "${d1[@]}" -- "${a1[@]}"
    printf '  %-34s %7s %7s   (parse %s %s, write %s %s)\n' "building run (no compiled file)" \
      "$(best "${build_times[@]}")" "$(median "${build_times[@]}")" "$(best "${parse_times[@]}")" \
      "$(median "${parse_times[@]}")" "$(best "${write_times[@]}")" "$(median "${write_times[@]}")"

    # A text of known words, 30,000 of the list ten to a line: what a
    # document check costs beyond finding the few unknown words, the
    # network's opening above all.
    grep -v '[[:space:]]' "$list" | shuf -n 30000 --random-source=<(yes) | paste -d' ' - - - - - - - - - - >clean.txt
    local k=() l=()
    for ((i = 1; i <= runs; i++)); do
      k+=("$(seconds quiet "$pairnet" check -n Network.txt clean.txt)")
      l+=("$(seconds sh -c 'aspell list --lang=en_US <clean.txt >/dev/null')")
    done
    row "check, 30,000 known words" "${k[@]}" -- "${l[@]}"

    local pr ar
    pr=$(resident "$pairnet" -a -d Network.txt)
    ar=$(resident aspell -a --lang=en_US)
    local pm am
    read -r -a pm <<<"$pr"
    read -r -a am <<<"$ar"
    echo "  resident kB while answering one word, private / shared:" \
      "pairnet -a ${pm[0]} / ${pm[1]}, aspell -a ${am[0]} / ${am[1]}"
    echo "  the same, anonymous / file pages:" \
      "pairnet -a ${pm[2]} / ${pm[3]}, aspell -a ${am[2]} / ${am[3]}"

    "$misspell" Text.txt 1000 "$seed" >words.txt
    sed 's/^/^/' words.txt >aspell-words.txt
    local c=() s=() a=()
    for ((i = 1; i <= runs; i++)); do
      c+=("$(seconds quiet "$pairnet" correct -j 2 -n Network.txt -f words.txt)")
      s+=("$(seconds quiet "$pairnet" suggest -j 2 -n Network.txt -f words.txt)")
      a+=("$(seconds sh -c 'aspell -a --lang=en_US <aspell-words.txt >/dev/null')")
    done
    row "1,000 words, correct -j 2" "${c[@]}" -- "${a[@]}"
    row "1,000 words, suggest -j 2" "${s[@]}" -- "${a[@]}"
  )
}

date
bench_network 104k /usr/share/dict/american-english
[ "$which_networks" = small ] || bench_network 663k /usr/share/dict/american-english-insane
