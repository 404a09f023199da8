#!/bin/sh
# `cmake --install` into a temporary DESTDIR puts exactly the program, the
# converter, the manual page, the bash completion, the default network and
# the library package in place, the installed tools run, pairnet finds its
# default network in any folder (also once the install is moved), the
# completion completes in bash, and the embedding example builds against the
# installed package with find_package(pairnet) and runs.
# Usage: install_test.sh path/to/build-dir [path/to/cmake [path/to/built/default/Network.txt]]
# (the last one empty or left out when the build learnt no default network)
set -u
build=$1
cmake=${2:-cmake}
default_network=${3:-}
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
# The export's per-configuration file is named after the build type.
(cd "$work/root" && find . -type f | sed 's/pairnetTargets-[a-z]*\.cmake$/pairnetTargets-CONFIG.cmake/' | sort) >"$work/files"
{
  printf '%s\n' ./usr/local/bin/make-training-text ./usr/local/bin/pairnet
  for header in corrector.h keyboard.h network.h pairnet.h sink.h spelling_language.h status.h suggester.h word_counts.h; do
    printf '%s\n' "./usr/local/include/pairnet/$header"
  done
  printf '%s\n' ./usr/local/lib/cmake/pairnet/pairnetConfig.cmake \
    ./usr/local/lib/cmake/pairnet/pairnetConfigVersion.cmake \
    ./usr/local/lib/cmake/pairnet/pairnetTargets-CONFIG.cmake \
    ./usr/local/lib/cmake/pairnet/pairnetTargets.cmake ./usr/local/lib/libpairnet.a \
    ./usr/local/share/bash-completion/completions/pairnet \
    ./usr/local/share/man/man1/pairnet.1
  [ -z "$default_network" ] || echo ./usr/local/share/pairnet/Network.txt
} | sort >"$work/want"
if ! cmp -s "$work/files" "$work/want"; then
  failed "installed files differ from the expected:"
  diff "$work/want" "$work/files"
fi

for tool in pairnet make-training-text; do
  [ -x "$root/bin/$tool" ] || failed "bin/$tool is not executable"
done

prompt=$(cd "$work" && echo 0 | "$root/bin/pairnet")
[ "$prompt" = "Enter 1 to create, 2 to use in command line, 3 to use with file." ] ||
  failed "installed pairnet does not show its menu: $prompt"

# The default network, found without -n in an empty folder by a user who
# has no network of their own, through the install's own share/ folder: the
# temporary DESTDIR is not the configured prefix, and neither is the folder
# the install is moved to.
if [ -z "$default_network" ]; then
  echo "SKIP: the build learnt no default network (no word list): pairnet without -n not checked"
else
  cmp -s "$root/share/pairnet/Network.txt" "$default_network" ||
    failed "installed share/pairnet/Network.txt differs from the built $default_network"
  mkdir "$work/empty" "$work/home" "$work/data"
  without_network() {
    (cd "$work/empty" && env -u PAIRNET_NETWORK HOME="$work/home" XDG_DATA_HOME="$work/data" "$@")
  }
  for prefix in "$root" "$work/moved"; do
    [ "$prefix" = "$root" ] || cp -R "$root" "$prefix"
    suggested=$(without_network "$prefix/bin/pairnet" suggest wrod 2>&1 | cut -f 1-3)
    [ "$suggested" = "$(printf 'wrod	0	word')" ] ||
      failed "pairnet suggest wrod without -n in $prefix gives: $suggested"
    piped=$(echo 'wrod' | without_network "$prefix/bin/pairnet" -a 2>&1 | sed -n 2p | cut -d , -f 1)
    [ "${piped#& wrod [0-9]* 0: }" = word ] || failed "echo wrod | pairnet -a without -d in $prefix gives: $piped"
  done
  left=$(find "$work/empty" "$work/home" "$work/data" -mindepth 1)
  [ -z "$left" ] || failed "pairnet without -n left files behind: $left"
fi

converted=$(echo 'Hello hello world' | "$root/bin/make-training-text" -l | tr '\n' ' ')
[ "$converted" = "hello* world* " ] || failed "installed converter gives: $converted"

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cmp -s "$root/share/man/man1/pairnet.1" "$source_dir/doc/pairnet.1" ||
  failed "installed manual page differs from doc/pairnet.1"

# The completion as bash-completion would load it: the function that
# `complete -p pairnet` names, called with the words of a command line.
# Each case is "words typed (the last one being completed) => what is offered".
completion=$root/share/bash-completion/completions/pairnet
if ! command -v bash >/dev/null; then
  failed "bash is not installed: the completion cannot be checked"
else
  cat >"$work/completion-cases" <<'EOF'
pairnet c => compile correct check
pairnet co => compile correct
pairnet comp => compile
pairnet compile - => -n --network -o --output -h --help
pairnet compile -n Net => Network.txt
pairnet correct --fo => --format
pairnet l => learn lsp
pairnet ls => lsp
pairnet lsp --p => --personal
pairnet lsp -n Net => Network.txt
pairnet correct --format  => tsv json
pairnet correct --format=j => json
pairnet learn --w => --words
pairnet correct --explain -- => --network --jobs --no-cache --format --file --quiet --help
pairnet learn -o Net => Network.txt
pairnet correct -f Net => Network.txt
pairnet s => suggest
pairnet suggest --t => --top
pairnet suggest -n Net => Network.txt
pairnet ch => check
pairnet check --fo => --format
pairnet check --format  => text json
pairnet check --f => --format --fix
pairnet check -p Net => Network.txt
pairnet check Net => Network.txt
EOF
  mkdir "$work/completion-dir" && : >"$work/completion-dir/Network.txt"
  (cd "$work/completion-dir" && bash --norc --noprofile -c '
    . "$1" || exit 1
    function=$(complete -p pairnet 2>/dev/null | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
    [ -n "$function" ] || { echo "no completion for pairnet after loading $1"; exit 1; }
    while IFS= read -r case; do
      line=${case%% => *}
      want=${case#* => }
      # Split the line as bash does for completion: at blanks and at "=".
      read -r -a COMP_WORDS <<<"${line//=/ = }"
      [[ $line == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE=$line COMP_POINT=${#line} COMPREPLY=()
      "$function" pairnet "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      got="${COMPREPLY[*]}"
      [ "$got" = "$want" ] || echo "completing \"$line\" offers \"$got\", not \"$want\""
    done <"$2"
  ' sh "$completion" "$work/completion-cases") >"$work/completion.log" 2>&1
  [ ! -s "$work/completion.log" ] || failed "bash completion: $(cat "$work/completion.log")"
fi

# The package as a user's project finds it.
# With the compiler the library was built with: an instrumented library
# needs that compiler's sanitizer runtime.
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
if ! { "$cmake" -S "$source_dir/examples/embed" -B "$work/embed" -DCMAKE_BUILD_TYPE=Release \
         ${compiler:+-DCMAKE_CXX_COMPILER="$compiler"} -DCMAKE_PREFIX_PATH="$root" &&
       "$cmake" --build "$work/embed"; } >"$work/embed.log" 2>&1; then
  cat "$work/embed.log"
  failed "examples/embed does not build against the installed package"
else
  answer=$("$work/embed/embed" wrod)
  [ "$answer" = "wrod -> word (certainty 80)" ] || failed "the embedding example answers: $answer"
fi

[ "$status" -ne 0 ] || echo "install puts the program, the converter, the manual page, the completion and the library in place"
exit "$status"
