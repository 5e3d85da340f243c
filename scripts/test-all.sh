#!/usr/bin/env bash
# Installs what is missing, builds everything, runs the fuzz target briefly
# and the whole test suite under a private Xvfb display, one job per core
# (or QEL_JOBS jobs, see jobs.sh).  Everything runs with a fresh, empty
# HOME, removed at the end: nothing it runs writes into the caller's home
# (the compiler cache is the checkout's own, see build.sh).  Exits non-zero
# when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh

run_dir="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$run_dir"
}
trap cleanup EXIT
mkdir "$run_dir/home"
export HOME="$run_dir/home"

bash scripts/install-packages.sh
bash scripts/build.sh
# A few seconds of the fuzz target over its kept corpus (where clang is).
bash scripts/fuzz-run.sh 5

# Xvfb picks a free display number and writes it to descriptor 3; on a
# busy machine it can take many seconds to come up.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset \
  3>"$run_dir/display" >"$run_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 600); do
  [ -s "$run_dir/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$run_dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$run_dir/display" ]; then
  echo "Xvfb gave no display number within 60 s" >&2
  exit 1
fi

export DISPLAY=":$(head -n 1 "$run_dir/display")"
export SDL_AUDIODRIVER=dummy
echo "Testing on display $DISPLAY"

cd build
ctest --output-on-failure -j"$jobs"
