#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are not
# installed yet.  Does nothing (and needs no network) when all are present.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
while read -r package; do
  package="${package%%#*}"
  package="$(echo "$package" | tr -d '[:space:]')"
  [ -n "$package" ] || continue
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ] || missing+=("$package")
done < scripts/packages.txt

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# Another install may hold the package locks (a machine's first boot runs
# one).  apt-get waits for dpkg's own lock when told to, but not for the
# lists' lock of an update nor for the download folder's: where it fails on
# a lock held by another process, it is run again.  The update and the
# install share one limit of ten minutes for all this waiting: each run of
# apt-get waits for dpkg's lock only as long as is left of it.
wait_seconds=600
deadline=$((SECONDS + wait_seconds))
apt_get() {
  local errors status left
  errors="$(mktemp)"
  while :; do
    left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=0
    status=0
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$errors" || status=$?
    cat "$errors" >&2
    if [ "$status" -eq 0 ] || ! grep -q "Could not get lock" "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
      rm -f "$errors"
      return "$status"
    fi
    echo "Another install holds the package lock; waiting for it..." >&2
    sleep 5
  done
}

apt_get update
apt_get install -y "${missing[@]}"
