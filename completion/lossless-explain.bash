# Bash completion for lossless-explain: its options, their values, and files.
# Self-contained (no bash-completion helpers needed); installed as
# share/bash-completion/completions/lossless-explain.

_lossless_explain_options='--format --output-dir --strict --lenient --sort-columns --checks --max-steps
  --max-work --fds --normalize --closure --summary --status --grade --generate --seed --out --names
  --schemas --dependencies --lang --dialect --table-names --schema --data --separator --no-header
  --null --null-equal --fds-out --items --points --problem-only --kind --help --version'
_lossless_explain_separators='tab , ; |'
_lossless_explain_yes_no='yes no'
_lossless_explain_languages='en hu'
_lossless_explain_formats='text html json latex input sql'
_lossless_explain_dialects='sqlite postgresql'
_lossless_explain_targets='3nf bcnf 4nf'
_lossless_explain_checks='join preservation keys forms cover repair'
_lossless_explain_kinds='all keys cover lossless 3nf bcnf 4nf'
_lossless_explain_namings='letters words'

# Sets COMPREPLY to the given whole-word candidates, cut to the part that
# readline replaces: what follows the last word-break character (such as "=")
# that the word already holds.
_lossless_explain_reply() {
  local word=$1 head='' i
  shift
  for ((i = ${#word} - 1; i >= 0; i--)); do
    if [[ $COMP_WORDBREAKS == *"${word:i:1}"* ]]; then
      head=${word:0:i+1}
      break
    fi
  done
  COMPREPLY=()
  local candidate
  for candidate in "$@"; do
    COMPREPLY+=("${candidate#"$head"}")
  done
}

# Candidates for a comma-separated list of checks: the names already typed,
# then each check not yet listed that starts like the last part.
_lossless_explain_check_list() {
  local prefix=$1 value=$2 done_part='' last check
  [[ $value == *,* ]] && done_part=${value%,*},
  last=${value##*,}
  local candidates=()
  for check in $_lossless_explain_checks; do
    [[ ,$done_part == *,$check,* ]] && continue
    [[ $check == "$last"* ]] && candidates+=("$prefix$done_part$check")
  done
  printf '%s\n' "${candidates[@]}"
}

_lossless_explain() {
  # The whole word at the cursor and the one before it, as the shell sees them
  # (COMP_WORDS splits "--format=json" at the "=").
  local line=${COMP_LINE:0:COMP_POINT}
  local word=${line##*[[:space:]]}
  local before=${line%"$word"} words
  read -r -a words <<<"$before"
  local previous=${words[${#words[@]} - 1]}
  local current=${COMP_WORDS[COMP_CWORD]}
  [[ $current == = ]] && current=''

  local item
  for item in "${words[@]:1}"; do
    if [[ $item == -- ]]; then
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current")
      return
    fi
  done

  local candidates=()
  case $previous in
    --format)
      mapfile -t candidates < <(compgen -W "$_lossless_explain_formats" -- "$word")
      _lossless_explain_reply "$word" "${candidates[@]}"
      return ;;
    --checks)
      mapfile -t candidates < <(_lossless_explain_check_list '' "$word")
      _lossless_explain_reply "$word" "${candidates[@]}"
      compopt -o nospace 2>/dev/null
      return ;;
    --normalize)
      mapfile -t candidates < <(compgen -W "$_lossless_explain_targets" -- "$word")
      _lossless_explain_reply "$word" "${candidates[@]}"
      return ;;
    --lang)
      mapfile -t candidates < <(compgen -W "$_lossless_explain_languages" -- "$word")
      _lossless_explain_reply "$word" "${candidates[@]}"
      return ;;
    --dialect)
      mapfile -t candidates < <(compgen -W "$_lossless_explain_dialects" -- "$word")
      _lossless_explain_reply "$word" "${candidates[@]}"
      return ;;
    --kind)
      mapfile -t candidates < <(compgen -W "$_lossless_explain_kinds" -- "$word")
      _lossless_explain_reply "$word" "${candidates[@]}"
      return ;;
    --names)
      mapfile -t candidates < <(compgen -W "$_lossless_explain_namings" -- "$word")
      _lossless_explain_reply "$word" "${candidates[@]}"
      return ;;
    --max-steps | --max-work | --closure | --generate | --seed | --schemas | \
      --dependencies | --table-names | --items | --points)
      COMPREPLY=()
      return ;;
    --grade)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current")
      return ;;
    --out | --output-dir)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$current")
      return ;;
    --fds | --schema | --data | --fds-out)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current")
      return ;;
    --separator)
      mapfile -t COMPREPLY < <(compgen -W "$_lossless_explain_separators" -- "$current")
      return ;;
    --null-equal)
      mapfile -t COMPREPLY < <(compgen -W "$_lossless_explain_yes_no" -- "$current")
      return ;;
    --null)
      COMPREPLY=()
      return ;;
  esac
  case $word in
    --format=*)
      mapfile -t candidates < <(compgen -P --format= -W "$_lossless_explain_formats" -- "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}" ;;
    --checks=*)
      mapfile -t candidates < <(_lossless_explain_check_list --checks= "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}"
      compopt -o nospace 2>/dev/null ;;
    --normalize=*)
      mapfile -t candidates < <(compgen -P --normalize= -W "$_lossless_explain_targets" -- "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}" ;;
    --lang=*)
      mapfile -t candidates < <(compgen -P --lang= -W "$_lossless_explain_languages" -- "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}" ;;
    --dialect=*)
      mapfile -t candidates < <(compgen -P --dialect= -W "$_lossless_explain_dialects" -- "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}" ;;
    --kind=*)
      mapfile -t candidates < <(compgen -P --kind= -W "$_lossless_explain_kinds" -- "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}" ;;
    --names=*)
      mapfile -t candidates < <(compgen -P --names= -W "$_lossless_explain_namings" -- "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}" ;;
    --max-steps=* | --max-work=* | --closure=* | --generate=* | --seed=* | \
      --schemas=* | --dependencies=* | --table-names=* | --items=* | --points=*)
      COMPREPLY=() ;;
    --grade=*)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current") ;;
    --out=* | --output-dir=*)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$current") ;;
    --fds=* | --schema=* | --data=* | --fds-out=*)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "${word#*=}") ;;
    --null-equal=*)
      mapfile -t candidates < <(compgen -P --null-equal= -W "$_lossless_explain_yes_no" -- "${word#*=}")
      _lossless_explain_reply "$word" "${candidates[@]}" ;;
    --separator=* | --null=*)
      COMPREPLY=() ;;
    -?*)
      mapfile -t COMPREPLY < <(compgen -W "$_lossless_explain_options" -- "$word") ;;
    *)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$current") ;;
  esac
}

complete -F _lossless_explain lossless-explain
