#!/bin/sh
# Neovim, a real client of the language server protocol, checks a Markdown
# file with `pairnet lsp`: its built-in client, run headless, receives the
# diagnostics, applies a quick fix and adds a word (neovim_lsp_test.lua says
# what is checked).  The network is learnt here from a small word list.
# Neovim missing is a failure, not a skip: CI installs it (neovim).
# Usage: neovim_lsp_test.sh path/to/pairnet
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
pairnet=$(absolute "$1")
script=$(absolute "$(dirname "$0")/neovim_lsp_test.lua")

if ! command -v nvim >/dev/null; then
  echo "FAIL: nvim is not installed (Debian package neovim)"
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/neovim-lsp-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

printf '%s\n' notes on the cat café naïve sat mat it was a dog >"$work/words.txt"
if ! "$pairnet" learn --words -q -o "$work/words.net" "$work/words.txt" 2>"$work/learnt"; then
  echo "FAIL: pairnet learn did not learn the test network:"
  cat "$work/learnt"
  exit 1
fi
printf '%s\n' '# Notes on the cat' '' 'café naïve 😀 teh dgo sat on the mat.' 'It was a dgo `cta`.' '' '```' 'teh mta' '```' \
  >"$work/notes.md"

# A Neovim that hangs is stopped: the script's own waits are bounded, this
# bounds the rest.
if ! (cd "$work" && HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state \
      PAIRNET=$pairnet NETWORK=$work/words.net PERSONAL=$work/personal.txt DOCUMENT=$work/notes.md \
      timeout 120 nvim --headless --clean -u NONE -i NONE -n -c "luafile $script" </dev/null >"$work/out" 2>"$work/err"); then
  cat "$work/out" "$work/err"
  echo "FAIL: Neovim's LSP client did not get through the session with pairnet lsp"
  exit 1
fi
echo "Neovim's LSP client got pairnet's diagnostics at the right ranges, applied a quick fix and added a word"
