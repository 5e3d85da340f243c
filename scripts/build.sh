#!/usr/bin/env bash
# Configures build/ and builds, using every core (or QEL_JOBS jobs, see
# jobs.sh): everything (program, tools, tests, benchmarks) without
# arguments, else only the named targets (e.g. "qel_demo qel_tools").
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

# ccache, when installed, keeps rebuilds quick; its cache is the checkout's
# own (.ccache/), and paths inside the tree are hashed relative to it.
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  # The cache is the checkout's own unless one is named: building writes
  # nothing into the home folder.
  export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=ON "${launcher[@]}"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$jobs" "${targets[@]}"
