#!/usr/bin/env bash
# A short run of the preferences loader's fuzz target: built with clang (the
# address sanitizer and libFuzzer) in build-fuzz/, it replays every input of
# the kept corpus in fuzz/corpus and then tries new ones for a few seconds
# (the first argument; 5 by default).  Exits non-zero when an input crashes
# the loader or leaks.  Where clang is missing, says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
source scripts/jobs.sh

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "Fuzz run skipped: clang is not installed (the fuzz target needs its libFuzzer)."
  exit 0
fi

launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  # The cache is the checkout's own unless one is named: building writes
  # nothing into the home folder.
  export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_FUZZ=ON \
  -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_prefs_loader

# New inputs go into the first folder, so the kept corpus stays as committed.
# The target runs with a home of its own (the loader makes its per-user
# folder under HOME before it is told of another), all removed at the end.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/found" "$work/home"
echo "Fuzzing the preferences loader for ${seconds} s from fuzz/corpus"
HOME="$work/home" build-fuzz/fuzz/fuzz_prefs_loader -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/found/" "$work/found" fuzz/corpus 2>"$work/log" || {
  cat "$work/log" >&2
  echo "The fuzz run failed; the input that failed is kept above." >&2
  exit 1
}
grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|Done)' "$work/log" || true
