# Shared by bench/generate and bench/run: the repo root and a quiet Release build.
# shellcheck shell=bash
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build-release"

# configured: the build tree exists, with the benchmarks on.
configured() {
  [[ -f $BUILD/Makefile || -f $BUILD/build.ninja ]] &&
    grep -qs '^BUILD_BENCHMARKS:[A-Z]*=ON$' "$BUILD/CMakeCache.txt"
}

# build TARGET...: configures if needed (tests off: not needed here), then builds;
# shows the log only on failure.
build() {
  local log="$BUILD/bench-build.log"
  mkdir -p "$BUILD"
  if ! configured; then
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON \
      -DBUILD_TESTING=OFF >"$log" 2>&1 ||
      { cat "$log" >&2; echo "bench: configuring $BUILD failed" >&2; exit 1; }
  fi
  cmake --build "$BUILD" -j2 --target "$@" >"$log" 2>&1 ||
    { cat "$log" >&2; echo "bench: building $* failed" >&2; exit 1; }
}
