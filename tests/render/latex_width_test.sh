#!/usr/bin/env bash
# Every LaTeX document the tool writes fits the text width: each bundled example (examples/,
# web/examples/), explained with every check and designed into 3NF; a problem of eight
# Hungarian names with spaces, explained, designed into 3NF and BCNF, and its problem sheet; the
# booklet and the answer key of --generate (letters, words, words with 4NF) and a worded
# exercise explained; all in English and Hungarian. Each compiles with pdflatex, with no box
# overfull by more than 10pt. Prints each document's widest overfull box; the documents
# compile in parallel.
# Usage: tests/render/latex_width_test.sh LOSSLESS_EXPLAIN SOURCE_DIR [PDFLATEX]
# Exit status 77 (skipped) when pdflatex is missing.
set -euo pipefail
explain=${1:?usage: latex_width_test.sh LOSSLESS_EXPLAIN SOURCE_DIR [PDFLATEX]}
source_dir=${2:?usage: latex_width_test.sh LOSSLESS_EXPLAIN SOURCE_DIR [PDFLATEX]}
pdflatex=${3:-pdflatex}
command -v "$pdflatex" >/dev/null || { echo "pdflatex is missing: skipped"; exit 77; }
explain=$(realpath "$explain")
limit=10

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A course register: eight names with spaces and the letters ő, ű, á, é; lossy, so the
# counterexample and its projections are shown too.
cat >"$scratch/register.txt" <<'EOF'
Neptun kód,Hallgató neve,Tárgy kódja,Érdemjegy betűvel
Tárgy kódja,Tárgy címe,Előadó neve,Terem száma,Óra időpontja

Neptun kód->Hallgató neve
Tárgy kódja->Tárgy címe,Előadó neve
Előadó neve,Óra időpontja->Terem száma
Neptun kód,Tárgy kódja->Érdemjegy betűvel
Terem száma,Óra időpontja->Tárgy kódja
EOF

# One document: its name, then the options and the file of lossless-explain.
document() {
  local name=$1
  shift
  "$explain" --format latex "$@" >"$scratch/$name.tex"
  echo "$name"
}
{
  for language in en hu; do
    for example in "$source_dir"/examples/*.txt "$source_dir"/web/examples/*.txt; do
      name=$(basename "$example" .txt)
      document "$name-$language" --lang "$language" "$example"
      document "$name-3nf-$language" --lang "$language" --normalize 3nf "$example"
    done
    register=$scratch/register.txt
    document "register-$language" --lang "$language" "$register"
    document "register-3nf-$language" --lang "$language" --normalize 3nf "$register"
    document "register-bcnf-$language" --lang "$language" --normalize bcnf "$register"
    document "register-sheet-$language" --lang "$language" --problem-only "$register"
    # The handouts of letters, of twelve words (every item asked) and of words with multivalued
    # dependencies (4NF), and a worded exercise explained.
    for set in "letters" "words --names words --names 12 --kind all" "4nf --names words --kind 4nf"; do
      read -r term options <<<"$set"
      # shellcheck disable=SC2086 # the options are words
      "$explain" --lang "$language" --generate 3 --seed 2027 $options \
        --out "$scratch/$term-$language" >/dev/null
      for handout in exercises answers; do
        mv "$scratch/$term-$language/$handout.tex" "$scratch/$handout-$term-$language.tex"
        echo "$handout-$term-$language"
      done
    done
    document "exercise-words-$language" --lang "$language" --normalize 3nf \
      "$scratch/words-$language/exercise-1.txt"
  done
} >"$scratch/documents"

# The first alone (on a fresh machine it builds the fonts), then three at a time; each
# document's log is read after.
export pdflatex
compile='cd "$1" && "$pdflatex" -interaction=nonstopmode -halt-on-error "$2.tex" >/dev/null 2>&1 ||
  echo "$2" >>failed'
head -n 1 "$scratch/documents" | xargs -I{} sh -c "$compile" sh "$scratch" {}
tail -n +2 "$scratch/documents" | xargs -P 3 -I{} sh -c "$compile" sh "$scratch" {}

status=0
while read -r name; do
  log=$scratch/$name.log
  if [[ -e $scratch/failed ]] && grep -qx "$name" "$scratch/failed" || grep -q '^!' "$log"; then
    grep -A5 '^!' "$log" >&2 || true
    echo "$name.tex does not compile" >&2
    status=1
    continue
  fi
  widest=$(sed -n 's/^Overfull \\hbox (\([0-9.]*\)pt too wide).*/\1/p' "$log" |
    sort -g | tail -n 1)
  widest=${widest:-0}
  echo "$name: widest overfull box ${widest}pt"
  if awk -v w="$widest" -v l="$limit" 'BEGIN { exit !(w > l) }'; then
    grep -A2 '^Overfull \\hbox' "$log" | head -n 30 >&2
    echo "$name.tex has a box overfull by ${widest}pt (at most ${limit}pt)" >&2
    status=1
  fi
done <"$scratch/documents"
exit $status
