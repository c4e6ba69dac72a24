#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the exact file list,
# that the installed tools run, and that the changelog names the version.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
cmake=$1 build=$2 source=$3 version=$4
failures=0
fail() { printf '%s\n' "$*"; failures=$((failures + 1)); }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }

expected=$(
  {
    printf '%s\n' bin/lossless bin/lossless-explain \
      share/man/man1/lossless.1 share/man/man1/lossless-explain.1 share/man/hu/man1/lossless-explain.1 \
      share/bash-completion/completions/lossless-explain \
      share/doc/lossless/README.md share/doc/lossless/copyright
    (cd "$source/examples" && find . -type f | sed 's|^\./|share/doc/lossless/examples/|')
    (cd "$source/docs" && find . -type f | sed 's|^\./|share/doc/lossless/docs/|')
  } | sort
)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[[ $installed == "$expected" ]] ||
  fail "installed files differ from the expected list:" "$(diff <(echo "$expected") <(echo "$installed"))"

for program in lossless lossless-explain; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"
done
cmp -s "$source/completion/lossless-explain.bash" \
  "$prefix/share/bash-completion/completions/lossless-explain" || fail "the completion differs from its source"

# The installed tools work on the installed examples.
examples=$prefix/share/doc/lossless/examples
"$prefix/bin/lossless" "$examples/decomposition.txt" "$prefix/report.txt" </dev/null ||
  fail "installed lossless failed"
[[ $(tail -c 17 "$prefix/report.txt" 2>/dev/null | od -An -tx1 | tr -d ' \n') == 0d0a7665737a746573e9676d656e746573 ]] ||
  fail "installed lossless did not write the lossless verdict"
"$prefix/bin/lossless-explain" "$examples/lossy.txt" >/dev/null || fail "installed lossless-explain failed"

# A native Debian package's changelog names the version it packages.
[[ $(head -n 1 "$source/packaging/changelog") == "lossless ($version) "* ]] ||
  fail "packaging/changelog does not start with version $version"

((failures == 0)) || { echo "$failures problem(s) in the installation"; exit 1; }
