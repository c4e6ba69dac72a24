#!/usr/bin/env bash
# Checks the bash completion of lossless-explain: a table of command lines
# (cursor at the end) and the completions bash would offer.
# Usage: completion_test.sh COMPLETION_SCRIPT
set -uo pipefail
source "$1" || exit 1

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch a.txt b.txt ./--odd.txt && mkdir dir

# Splits LINE as bash does for completion with the default word breaks
# (a "=" is a word of its own) and runs the completion function.
complete_line() {
  COMP_LINE=$1
  COMP_POINT=${#1}
  COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'
  local spaced=${1//=/ = }
  read -r -a COMP_WORDS <<<"$spaced"
  [[ $1 == *' ' || $1 == *= ]] && COMP_WORDS+=('')
  [[ $1 == *= ]] && { unset 'COMP_WORDS[-1]'; }
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _lossless_explain
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
expect() {
  local got
  got=$(complete_line "$1")
  if [[ $got != "$2" ]]; then
    printf 'completing [%s]\n  expected [%s]\n  got      [%s]\n' "$1" "$2" "$got"
    failures=$((failures + 1))
  fi
}

all='--checks --closure --data --dependencies --dialect --fds --fds-out --format --generate --grade --help --items --kind --lang --lenient --max-steps --max-work --names --no-header --normalize --null --null-equal --out --output-dir --points --problem-only --schema --schemas --seed --separator --sort-columns --status --strict --summary --table-names --version'
expect 'lossless-explain --f' '--fds --fds-out --format'
expect 'lossless-explain --fo' '--format'
expect 'lossless-explain --s' '--schema --schemas --seed --separator --sort-columns --status --strict --summary'
expect 'lossless-explain --' "$all"
expect 'lossless-explain --max-' '--max-steps --max-work'
expect 'lossless-explain --format ' 'html input json latex sql text'
expect 'lossless-explain --format j' 'json'
expect 'lossless-explain --format=' 'html input json latex sql text'
expect 'lossless-explain --format=h' 'html'
expect 'lossless-explain --format=pdf' ''
expect 'lossless-explain --checks ' 'cover forms join keys preservation repair'
expect 'lossless-explain --checks join,k' 'join,keys'
expect 'lossless-explain --checks=join,p' 'join,preservation'
expect 'lossless-explain --checks join,keys,' 'join,keys,cover join,keys,forms join,keys,preservation join,keys,repair'
expect 'lossless-explain --max-steps ' ''
expect 'lossless-explain --max-work=' ''
expect 'lossless-explain --normalize ' '3nf 4nf bcnf'
expect 'lossless-explain --normalize=b' 'bcnf'
expect 'lossless-explain --lang ' 'en hu'
expect 'lossless-explain --lang=h' 'hu'
expect 'lossless-explain --null-equal ' 'no yes'
expect 'lossless-explain --null-equal=y' 'yes'
expect 'lossless-explain --null ' ''
expect 'lossless-explain --data a' 'a.txt'
expect 'lossless-explain --closure ' ''
expect 'lossless-explain a' 'a.txt'
expect 'lossless-explain --fds ' '--odd.txt a.txt b.txt dir'
expect 'lossless-explain --fds=a' 'a.txt'
expect 'lossless-explain --summary --status ' '--odd.txt a.txt b.txt dir'
expect 'lossless-explain --format json d' 'dir'
expect 'lossless-explain -- --' '--odd.txt'
expect 'lossless-explain x.txt -- --format ' '--odd.txt a.txt b.txt dir'
expect 'lossless-explain --grade a' 'a.txt'
expect 'lossless-explain --grade=b' 'b.txt'
expect 'lossless-explain --generate ' ''
expect 'lossless-explain --generate 3 --seed=' ''
expect 'lossless-explain --generate 3 --out ' 'dir'
expect 'lossless-explain --output-dir=d' 'dir'
expect 'lossless-explain --dialect ' 'postgresql sqlite'
expect 'lossless-explain --dialect=p' 'postgresql'
expect 'lossless-explain --table-names ' ''
expect 'lossless-explain --kind ' '3nf 4nf all bcnf cover keys lossless'
expect 'lossless-explain --kind=b' 'bcnf'
expect 'lossless-explain --names w' 'words'
expect 'lossless-explain --names=' 'letters words'
expect 'lossless-explain --schema a' 'a.txt'
expect 'lossless-explain --schema=b' 'b.txt'

((failures == 0)) || { echo "$failures completion(s) wrong"; exit 1; }
