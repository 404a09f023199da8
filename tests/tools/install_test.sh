#!/bin/sh
# `cmake --install` into a temporary DESTDIR puts exactly the program, the
# converter and the manual page in place, and the installed tools run.
# Usage: install_test.sh path/to/build-dir [path/to/cmake]
set -u
build=$1
cmake=${2:-cmake}
work=$(mktemp -d "${TMPDIR:-/tmp}/install-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
status=0
failed() {
  echo "FAIL: $1"
  status=1
}

if ! DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr/local >"$work/log" 2>&1; then
  cat "$work/log"
  failed "cmake --install did not succeed"
  exit 1
fi

root=$work/root/usr/local
(cd "$work/root" && find . -type f | sort) >"$work/files"
printf '%s\n' ./usr/local/bin/make-training-text ./usr/local/bin/pairnet \
  ./usr/local/share/man/man1/pairnet.1 >"$work/want"
if ! cmp -s "$work/files" "$work/want"; then
  failed "installed files differ from the three expected:"
  diff "$work/want" "$work/files"
fi

for tool in pairnet make-training-text; do
  [ -x "$root/bin/$tool" ] || failed "bin/$tool is not executable"
done

prompt=$(cd "$work" && echo 0 | "$root/bin/pairnet")
[ "$prompt" = "Enter 1 to create, 2 to use in command line, 3 to use with file." ] ||
  failed "installed pairnet does not show its menu: $prompt"

converted=$(echo 'Hello hello world' | "$root/bin/make-training-text" -l | tr '\n' ' ')
[ "$converted" = "hello* world* " ] || failed "installed converter gives: $converted"

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cmp -s "$root/share/man/man1/pairnet.1" "$source_dir/doc/pairnet.1" ||
  failed "installed manual page differs from doc/pairnet.1"

[ "$status" -ne 0 ] || echo "install puts pairnet, make-training-text and pairnet.1 in place"
exit "$status"
