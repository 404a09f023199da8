#!/usr/bin/env bash
# The run that builds a network's compiled form, against what it must stay
# within: the run that parses the network file without it
# (`suggest --no-cache`) plus the write of the compiled file alone (dd of it
# to a new file, synced).  Two builds, old and new, are timed alternately in
# each round, so that whatever else the machine does falls on both alike.
#
# Usage: bench/building_run.sh OLD_BUILD NEW_BUILD NETWORK_FILE... [-- ROUNDS]
#   Each network file is copied to a scratch folder first (the compiled file
#   goes beside it there).  ROUNDS: rounds of each build (default 5).
# Prints per network and build the best and the median of: the building
# run, the parse, the write, and building - (parse + write) of each round
# (negative: within).  Checks that both builds write the same compiled file.
#
# On the 2-core development machine at a quiet moment (load below 1.5;
# another helper's work at nice 10 beside it), the build before the building
# run wrote the store's sections while the lexicon was built (old) against
# the build that does (new):
#
#   $ bench/building_run.sh OLD NEW 663k/Network.txt 104k/Network.txt -- 7
#   663k/Network.txt: 288 MiB, compiled 538 MiB, the same from both builds
#     wall seconds, best and median of 7:   building run    parse          write          building - (parse + write)
#     old    2.975  3.125    2.173  2.261    0.417  0.602   -0.061  0.278
#     new    2.631  2.833    2.196  2.278    0.420  0.515   -0.328  0.045
#   104k/Network.txt: 38 MiB, compiled 78 MiB, the same from both builds
#     old    0.417  0.463    0.328  0.348    0.077  0.078   -0.015  0.038
#     new    0.387  0.440    0.326  0.341    0.075  0.077   -0.052  0.034
#
# With load 2 to 4 every figure spreads by half a second on the 663k network:
# take several runs.
set -euo pipefail
# shellcheck source=bench/lib.sh
. "$(dirname "$0")/lib.sh"
export LC_ALL=C

if [ $# -lt 3 ]; then
  echo "usage: $0 OLD_BUILD NEW_BUILD NETWORK_FILE... [-- ROUNDS]" >&2
  exit 2
fi
old=$(cd "$1" && pwd)/pairnet
new=$(cd "$2" && pwd)/pairnet
shift 2
require_built "$old" "$new"
networks=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do networks+=("$(realpath "$1")"); shift; done
rounds=5
[ $# -ge 2 ] && rounds=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/building-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
quiet() { "$@" >/dev/null 2>&1; }

for network in "${networks[@]}"; do
  mkdir -p "$work/net"
  cp "$network" "$work/net/Network.txt"
  cd "$work/net"
  declare -A times=()
  for ((i = 1; i <= rounds; i++)); do
    for side in old new; do
      program=$old
      [ "$side" = new ] && program=$new
      rm -f Network.txt.compiled
      b=$(seconds quiet "$program" suggest -n Network.txt hosue)
      p=$(seconds quiet "$program" suggest --no-cache -n Network.txt hosue)
      w=$(seconds dd if=Network.txt.compiled of=written.tmp bs=1M conv=fsync status=none)
      rm -f written.tmp
      cp Network.txt.compiled "compiled.$side"
      times[$side.build]+=" $b"
      times[$side.parse]+=" $p"
      times[$side.write]+=" $w"
      times[$side.over]+=" $(awk -v b="$b" -v p="$p" -v w="$w" 'BEGIN { printf "%.3f", b - p - w }')"
    done
    cmp -s compiled.old compiled.new || { echo "$network: the builds wrote different compiled files" >&2; exit 1; }
  done
  echo "$network: $(($(stat -c %s Network.txt) / 1048576)) MiB, compiled $(($(stat -c %s Network.txt.compiled) / 1048576)) MiB, the same from both builds"
  echo "  wall seconds, best and median of $rounds:   building run    parse          write          building - (parse + write)"
  for side in old new; do
    line="  $side"
    for what in build parse write over; do
      # shellcheck disable=SC2086
      line+=$(printf '   %6s %6s' "$(best ${times[$side.$what]})" "$(median ${times[$side.$what]})")
    done
    echo "$line"
  done
  unset times
  cd "$work"
  rm -rf "$work/net"
done
