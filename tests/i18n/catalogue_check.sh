#!/usr/bin/env bash
# The catalogue is whole: po/lossless-explain.pot is what xgettext extracts from the sources
# now, and each po/LANG.po holds every entry of it, translated, none fuzzy, with formats that
# msgfmt accepts. After changing a translatable text: tools/update-po, then translate.
# Usage: catalogue_check.sh SOURCE_DIR
set -uo pipefail
root=${1:?usage: catalogue_check.sh SOURCE_DIR}
for tool in xgettext msgfmt msgcmp msgcat python3; do
  command -v $tool >/dev/null || { echo "$tool is not installed (Debian: gettext)"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { printf '%s\n' "$*"; failures=$((failures + 1)); }

"$root/tools/extract-pot" "$scratch/fresh.pot" || fail "xgettext failed"
diff -u "$root/po/lossless-explain.pot" "$scratch/fresh.pot" >"$scratch/pot.diff" ||
  fail "po/lossless-explain.pot is not what the sources give (run tools/update-po):
$(head -40 "$scratch/pot.diff")"

for po in "$root"/po/*.po; do
  name=po/$(basename "$po")
  msgcmp "$po" "$root/po/lossless-explain.pot" 2>"$scratch/cmp" ||
    fail "$name lacks entries of the template (run tools/update-po): $(head -5 "$scratch/cmp")"
  statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) ||
    fail "msgfmt refuses $name: $statistics"
  echo "$name: $statistics"
  [[ $statistics == *untranslated* ]] && fail "$name has untranslated entries"
  [[ $statistics == *fuzzy* ]] && fail "$name has fuzzy entries"
  [[ $statistics == *" translated message"* ]] || fail "$name: no translated entry counted"
done
((failures == 0)) || { echo "$failures problem(s) in the catalogue"; exit 1; }
