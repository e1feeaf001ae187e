#!/bin/sh
# Installs the Debian packages listed in deps/debian-packages.txt that are not installed yet.
set -eu
list="$(dirname "$0")/../deps/debian-packages.txt"
missing=""
for pkg in $(grep -v '^\s*#' "$list" | tr -s ' \t' '\n' | grep -v '^$'); do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing="$missing $pkg"
    fi
done
[ -z "$missing" ] && exit 0
echo "Installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
else
    sudo apt-get update -qq || true
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
