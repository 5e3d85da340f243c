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
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y "${missing[@]}"
