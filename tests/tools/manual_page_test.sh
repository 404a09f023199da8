#!/bin/sh
# The manual page renders with man(1) without a single warning from the
# formatter (bad macros, unbreakable lines, unknown escapes), and the rendered
# page has the sections a reader looks for.
# Usage: manual_page_test.sh path/to/pairnet.1
set -u
page=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/man-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

if ! command -v man >/dev/null; then
  echo "FAIL: man is not installed (Debian package man-db)"
  exit 1
fi

status=0
for width in 80 60; do
  LC_ALL=C MANWIDTH=$width MANPAGER=cat PAGER=cat \
    man --warnings -l "$page" >"$work/out" 2>"$work/err"
  if [ -s "$work/err" ]; then
    echo "FAIL: warnings at width $width:"
    cat "$work/err"
    status=1
  fi
  for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" EXAMPLES; do
    if ! grep -q "^$section\$" "$work/out"; then
      echo "FAIL: section $section missing at width $width"
      status=1
    fi
  done
done
[ "$status" -ne 0 ] || echo "manual page renders cleanly"
exit "$status"
