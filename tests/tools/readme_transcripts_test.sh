#!/bin/sh
# Replays the transcripts of README.md and compares them with what the
# programs print now, so that the README never shows output the program no
# longer gives.
#
# A transcript is a ```console block: a line "$ command" is run with sh in one
# scratch folder shared by all blocks, in README order; the lines after it, up
# to the next "$ " line or the end of the block, are its expected output
# (standard output and standard error together).  Blanks at line ends are not
# compared, since editors strip them.  In the scratch folder, examples/ and
# build/pairnet stand for the repository's, and pairnet and
# make-training-text are on the PATH.  A network pairnet is not given is
# looked for in the scratch folder and not in the user's or the machine's
# places: PAIRNET_NETWORK is unset and XDG_DATA_HOME an empty folder (an
# installed default network could still be found, as a reader's would).
#
# Usage: readme_transcripts_test.sh path/to/README.md path/to/pairnet path/to/tools
set -u
readme=$1
pairnet=$2
tools=$3
source_dir=$(cd "$(dirname "$readme")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/readme-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/steps" "$work/run" "$work/run/build" "$work/bin"
ln -s "$source_dir/examples" "$work/run/examples"
ln -s "$pairnet" "$work/run/build/pairnet"
ln -s "$pairnet" "$work/bin/pairnet"
ln -s "$tools/make-training-text" "$work/bin/make-training-text"

awk -v dir="$work/steps" '
  /^```console[ \t]*$/ { inside = 1; next }
  inside && /^```[ \t]*$/ { inside = 0; next }
  inside && /^\$ / {
    if (step) close(file ".want")
    step++
    file = sprintf("%s/%03d", dir, step)
    printf "%s\n", substr($0, 3) > (file ".cmd")
    printf "%d\n", NR > (file ".line")
    close(file ".cmd"); close(file ".line")
    printf "" > (file ".want")
    next
  }
  inside && step { print > (file ".want") }
' "$readme"

strip() { sed 's/[ ]*$//' "$1"; }

steps=0
failures=0
for cmd in "$work"/steps/*.cmd; do
  [ -e "$cmd" ] || break
  step=${cmd%.cmd}
  steps=$((steps + 1))
  (cd "$work/run" && env -u PAIRNET_NETWORK XDG_DATA_HOME="$work/data" PATH="$work/bin:$PATH" sh -c "$(cat "$cmd")") \
    >"$step.got" 2>&1
  strip "$step.want" >"$step.want.stripped"
  # The last line of the output may lack a line end (a file shown with cat).
  strip "$step.got" | awk '{ print }' >"$step.got.stripped"
  if ! cmp -s "$step.want.stripped" "$step.got.stripped"; then
    failures=$((failures + 1))
    echo "FAIL: README.md line $(cat "$step.line"): \$ $(cat "$cmd")"
    diff "$step.want.stripped" "$step.got.stripped" | sed 's/^/    /'
  fi
done

if [ "$steps" -eq 0 ]; then
  echo "FAIL: no transcript found in $readme"
  exit 1
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures of $steps README commands print something else now"
  exit 1
fi
echo "all $steps README commands print what README.md shows"
