#!/usr/bin/env bash
# Installs what is missing, builds the game and its tools (not the tests or
# the benchmarks: scripts/test-all.sh builds those), and starts the game on
# the current X display.  Arguments are passed to the game (e.g. --nosound).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh
bash scripts/build.sh qel_demo qel_tools
exec build/game/qel_demo "$@"
