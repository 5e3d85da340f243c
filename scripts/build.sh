#!/usr/bin/env bash
# Configures and builds everything (program, tools, tests, benchmarks) in
# build/, using every core.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=ON
cmake --build build -j"$(nproc)"
