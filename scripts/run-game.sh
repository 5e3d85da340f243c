#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game on the current X
# display.  Arguments are passed to the game (e.g. --nosound).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh
bash scripts/build.sh
exec build/game/qel_demo "$@"
