#!/usr/bin/env bash
# Checks the manual pages: groff finds nothing to warn about, lossless's page
# holds every message of the tool, and every option lossless-explain --help
# lists is documented and completed.
# Usage: man_pages_test.sh MAN_DIR MESSAGES_HEADER LOSSLESS_EXPLAIN COMPLETION_SCRIPT
set -uo pipefail
man_dir=$1 messages=$2 explain=$3 completion=$4
command -v groff >/dev/null || { echo "groff is not installed"; exit 77; }
failures=0
fail() { printf '%s\n' "$*"; failures=$((failures + 1)); }

# A page as one line of plain UTF-8 text, spaces squeezed, so that a phrase
# is found wherever the page breaks its lines; minus and hyphen signs (which
# some groff setups print for "\-") as "-".
render() {
  groff -man -Tutf8 -rLL=2000n -P-cbou "$1" 2>/dev/null | sed 's/\xE2\x88\x92/-/g; s/\xE2\x80\x90/-/g' |
    tr -s ' \n' '  '
}

for page in "$man_dir"/lossless.1 "$man_dir"/lossless-explain.1; do
  [[ -s $page ]] || { fail "missing page $page"; continue; }
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $page"
  [[ -z $warnings ]] || fail "groff warns on $page: $warnings"
  grep -q '@[A-Z_]*@' "$page" && fail "unconfigured placeholder in $page"
done

lossless_page=$(render "$man_dir/lossless.1")
# The messages as the tool writes them (0xE9 for é), converted to UTF-8.
found=0
while IFS= read -r message; do
  found=$((found + 1))
  utf8=$(printf '%b' "$message" | iconv -f ISO-8859-2 -t UTF-8)
  [[ $lossless_page == *"$utf8"* ]] || fail "lossless.1 lacks the message: $utf8"
done < <(sed -n 's/^ *"\(.*\)";$/\1/p; s/.*Message = "\(.*\)";$/\1/p' "$messages")
((found > 0)) || fail "no message found in $messages"
for phrase in 'Press any key to continue . . .' 'veszteségmentes' 'nem veszteségmentes'; do
  [[ $lossless_page == *"$phrase"* ]] || fail "lossless.1 lacks: $phrase"
done

explain_page=$(render "$man_dir/lossless-explain.1")
help=$("$explain" --help) || fail "lossless-explain --help failed"
options=$(grep -o -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
[[ -n $options ]] || fail "no option found in lossless-explain --help"
source "$completion"
for option in $options; do
  [[ $explain_page == *"$option"* ]] || fail "lossless-explain.1 lacks the option $option"
  [[ " ${_lossless_explain_options//$'\n'/ } " == *" $option "* ]] ||
    fail "the completion lacks the option $option"
done
for option in $_lossless_explain_options; do
  [[ $explain_page == *"$option"* ]] || fail "the completion offers $option, which lossless-explain.1 lacks"
done
# The Hungarian page (UTF-8, which man converts with preconv) is clean too and documents every
# option.
hu_page=$man_dir/hu/lossless-explain.1
if [[ -s $hu_page ]]; then
  warnings=$(groff -k -man -Tutf8 -ww -z "$hu_page" 2>&1) || fail "groff failed on $hu_page"
  [[ -z $warnings ]] || fail "groff warns on $hu_page: $warnings"
  grep -q '@[A-Z_]*@' "$hu_page" && fail "unconfigured placeholder in $hu_page"
  hu_text=$(groff -k -man -Tutf8 -rLL=2000n -P-cbou "$hu_page" 2>/dev/null |
    sed 's/\xE2\x88\x92/-/g; s/\xE2\x80\x90/-/g' | tr -s ' \n' '  ')
  for option in $options; do
    [[ $hu_text == *"$option"* ]] || fail "hu/lossless-explain.1 lacks the option $option"
  done
else
  fail "missing page $hu_page"
fi
# Once lossless-explain knows its version, the page names the same one.
if version=$("$explain" --version 2>/dev/null); then
  [[ $explain_page == *"$version"* ]] || fail "lossless-explain.1 does not name the version: $version"
fi

((failures == 0)) || { echo "$failures problem(s) in the manual pages"; exit 1; }
