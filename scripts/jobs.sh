# Sourced by the scripts that build or test: sets `jobs`, how many jobs run
# at once -- one per core, or QEL_JOBS when it is set (fewer on a machine
# others use: QEL_JOBS=2 bash scripts/test-all.sh).
jobs="${QEL_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "QEL_JOBS must be a number of jobs (1 or more), not '$jobs'" >&2
  exit 2
fi
