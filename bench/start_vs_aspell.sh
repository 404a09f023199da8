#!/usr/bin/env bash
# How fast pairnet starts through the compiled form of a network, against
# aspell as a yardstick, on two networks learnt with `pairnet learn` from
# Debian's word lists: wamerican (/usr/share/dict/american-english, 104,334
# words without blanks) and wamerican-insane (american-english-insane,
# about 663,000).  For each network:
#   - one word, start to exit, compiled form present and recorded as checked:
#       pairnet suggest -n NET hosue        against   echo hosue | aspell -a
#     and today's start without it (--no-cache: parse Network.txt);
#   - the resident memory of one start, private and shared, read from
#     /proc/PID/smaps_rollup while `pairnet -a -d NET` and `aspell -a` hold
#     the answer to one word (a file page counts as shared once another
#     process maps it: run two and the pairnet figure moves there);
#   - the run that builds the compiled form (none there) against the run
#     that parses Network.txt without it;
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
for program in "$pairnet" "$misspell"; do
  [ -x "$program" ] || { echo "missing $program (build it first)" >&2; exit 2; }
done

missing=()
if ! command -v aspell >/dev/null; then
  missing+=(aspell aspell-en)
elif ! aspell dump dicts | grep -qx en_US; then
  missing+=(aspell-en)
fi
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

# The resident kilobytes of a process holding one answer: "private shared".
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
       END { printf "%d %d", p, s }' "/proc/$pid/smaps_rollup"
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
    local build_times=() parse_times=()
    for ((i = 1; i <= runs; i++)); do
      rm -f Network.txt.compiled
      build_times+=("$(seconds quiet "$pairnet" suggest -n Network.txt hosue)")
      parse_times+=("$(seconds quiet "$pairnet" suggest --no-cache -n Network.txt hosue)")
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
    printf '  %-34s %7s %7s   (parse %s %s)\n' "building run (no compiled file)" "$(best "${build_times[@]}")" \
      "$(median "${build_times[@]}")" "$(best "${parse_times[@]}")" "$(median "${parse_times[@]}")"

    local pr ar
    pr=$(resident "$pairnet" -a -d Network.txt)
    ar=$(resident aspell -a --lang=en_US)
    echo "  resident kB while answering one word, private / shared:" \
      "pairnet -a ${pr% *} / ${pr#* }, aspell -a ${ar% *} / ${ar#* }"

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
