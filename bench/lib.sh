# shellcheck shell=bash
# What the bench scripts share; sourced, not run.

# Installs the Debian packages named, when any are named: as root, or the
# script stops with status 2 saying what it needs.
install_packages() {
  [ $# -gt 0 ] || return 0
  [ "$(id -u)" -eq 0 ] || { echo "needs $*: run as root or install them" >&2; exit 2; }
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -y >/dev/null
  apt-get install -y "$@" >/dev/null
}

# Wall seconds of one command (a shell function, so that it can redirect).
seconds() {
  local start=$EPOCHREALTIME
  "$@"
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

# The least and the median of numbers.
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
median() {
  printf '%s\n' "$@" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
