#!/bin/sh
# Tests of bench/make_dev_set's kinds on a small German list: the same
# options and seed give the same lines; every line is labelled, valid UTF-8,
# no word of the list, and its intended word one of the list; a dropped
# accent is only that, a spelt-out letter its two letters; far misspellings
# are three edits away or more; words spelt by ear in several places come
# in English only, and in German words spelt by sound with every accent
# left off instead; and --counts draws only counted words.
# Usage: make_dev_set_test.sh path/to/make_dev_set
set -u
make_set=$1
LC_ALL=C.UTF-8
export LC_ALL

work=$(mktemp -d "${TMPDIR:-/tmp}/make-dev-set-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failures=0
failed() {
  printf 'FAIL %s: %s\n' "$1" "$2"
  failures=$((failures + 1))
}

printf '%s\n' Müller Straße Bäcker schön Übung Käse Größe Mädchen fahren Haus Stühle Äpfel \
  Brücke fröhlich Gemüse Schlüssel Fußball Löwe Tür Zucker Wasser Kaffee Telefon Philosophie >"$work/list"

"$make_set" --language de --kinds all "$work/list" 300 7 >"$work/a" 2>"$work/err" ||
  failed "runs" "exit status $?: $(cat "$work/err")"
"$make_set" --language de --kinds all "$work/list" 300 7 >"$work/b"
cmp -s "$work/a" "$work/b" || failed "same seed" "two runs differ"
[ "$(wc -l <"$work/a")" -eq 300 ] || failed "count" "$(wc -l <"$work/a") lines, wanted 300"
iconv -f UTF-8 -t UTF-8 "$work/a" >/dev/null 2>&1 || failed "UTF-8" "a line is not valid UTF-8"

awk -F'\t' '
  NR == FNR { known[tolower($0)] = 1; list[$0] = 1; next }
  NF != 3 { print "not three fields: " $0; next }
  !($2 in list) { print "intended word not in the list: " $0 }
  tolower($1) in known { print "a word of the list: " $0 }
  $3 !~ /^(slip|slips2|accent-dropped|accent-added|accent-changed|accent-spelt|sound|far|soundfar|soundplain)$/ { print "kind: " $0 }
' "$work/list" "$work/a" >"$work/bad"
[ -s "$work/bad" ] && failed "lines" "$(head -n 3 "$work/bad")"

# Each of the kinds German words offer turns up.
for kind in slip slips2 accent-dropped accent-spelt sound; do
  grep -q "	$kind\$" "$work/a" || failed "kinds" "no $kind among 300 lines"
done

# A dropped accent changes nothing else: the misspelling is the intended
# word with its umlauts taken off one by one, so it matches the intended
# word once every umlaut of both is taken off.
plain() { sed 's/ä/a/g; s/ö/o/g; s/ü/u/g; s/Ä/A/g; s/Ö/O/g; s/Ü/U/g'; }
awk -F'\t' '$3 == "accent-dropped" { print $1 "\t" $2 }' "$work/a" | while IFS='	' read -r typed intended; do
  [ "$(printf '%s' "$typed" | plain)" = "$(printf '%s' "$intended" | plain)" ] ||
    echo "$typed for $intended"
done >"$work/bad"
[ -s "$work/bad" ] && failed "accent-dropped" "$(head -n 3 "$work/bad")"
# Spelt by sound with the accents off: no umlaut left, and not merely the
# word with its umlauts taken off.
awk -F'\t' '$3 == "soundplain" { print $1 "\t" $2 }' "$work/a" | while IFS='	' read -r typed intended; do
  case $typed in *[äöüÄÖÜ]*) echo "$typed keeps an umlaut" ;; esac
  [ "$typed" = "$(printf '%s' "$intended" | plain)" ] && echo "$typed only drops the umlauts of $intended"
done >"$work/bad"
[ -s "$work/bad" ] && failed "soundplain" "$(head -n 3 "$work/bad")"
grep -q '	soundplain$' "$work/a" || failed "soundplain" "no German word spelt by sound without its umlauts"
awk -F'\t' '$3 == "accent-spelt" && $1 !~ /(ae|oe|ue|ss|Ae|Oe|Ue)/ { print }' "$work/a" >"$work/bad"
[ -s "$work/bad" ] && failed "accent-spelt" "$(head -n 3 "$work/bad")"

# Far misspellings: three edits or more (insertions, deletions, changes of
# a character, swaps of neighbours), counted in characters.
awk -F'\t' '$3 == "far" { print $1 "\t" $2 }' "$work/a" | awk -F'\t' '
  function distance(a, b,   n, m, i, j, d, c, x) {
    n = split(a, s, ""); m = split(b, t, "")
    for (i = 0; i <= n; i++) d[i, 0] = i
    for (j = 0; j <= m; j++) d[0, j] = j
    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) {
      c = s[i] == t[j] ? 0 : 1
      x = d[i - 1, j] + 1
      if (d[i, j - 1] + 1 < x) x = d[i, j - 1] + 1
      if (d[i - 1, j - 1] + c < x) x = d[i - 1, j - 1] + c
      if (i > 1 && j > 1 && s[i] == t[j - 1] && s[i - 1] == t[j] && d[i - 2, j - 2] + 1 < x) x = d[i - 2, j - 2] + 1
      d[i, j] = x
    }
    return d[n, m]
  }
  distance($1, $2) < 3 { print $1 " for " $2 }' >"$work/bad"
[ -s "$work/bad" ] && failed "far" "$(head -n 3 "$work/bad")"

# Words spelt by ear in several places: English only, a few lines in a
# hundred, each of them no word of the list.
grep -q '	soundfar$' "$work/a" && failed "soundfar" "German lines spelt by ear in several places"
printf '%s\n' enough knowledge physician conscious photograph nation architecture thought pressure \
  necessary accommodation laughter knife vicious ambitious written >"$work/en"
"$make_set" --language en --kinds all "$work/en" 1000 11 >"$work/e"
far_by_ear=$(grep -c '	soundfar$' "$work/e")
[ "$far_by_ear" -ge 5 ] && [ "$far_by_ear" -le 60 ] || failed "soundfar" "$far_by_ear English lines of 1000"
awk -F'\t' 'NR == FNR { known[tolower($0)] = 1; next } $3 == "soundfar" && tolower($1) in known { print }' \
  "$work/en" "$work/e" >"$work/bad"
[ -s "$work/bad" ] && failed "soundfar" "$(head -n 3 "$work/bad")"

# Drawn by use: only counted words are meant, a word of the list in lower
# case found through its lower-case count.
printf 'haus 5\nzucker 0\nWasser 2\n' >"$work/counts"
"$make_set" --counts "$work/counts" --language de --kinds all "$work/list" 50 3 >"$work/c"
awk -F'\t' '$2 != "Haus" && $2 != "Wasser" { print }' "$work/c" >"$work/bad"
[ -s "$work/bad" ] && failed "--counts" "$(head -n 3 "$work/bad")"

"$make_set" --language xx "$work/list" 5 1 >/dev/null 2>&1
[ $? -eq 2 ] || failed "usage" "an unknown language is not refused with status 2"

if [ "$failures" -eq 0 ]; then
  echo "make_dev_set: all checks passed"
  exit 0
fi
echo "make_dev_set: $failures failure(s)"
exit 1
