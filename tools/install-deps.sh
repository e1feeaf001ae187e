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

# Another apt run (unattended upgrades, a software centre, a machine still installing its updates) may hold
# apt's locks for minutes: wait up to ten minutes for them instead of failing at once.
lock_wait=600

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Refreshes the package lists. A failure is let pass: offline, the lists already there may still do.
# apt-get update takes the lists' own lock, which DPkg::Lock::Timeout does not cover (apt 2.6 fails at once
# on it), so while another run holds that lock the update is tried again every 10 s, up to the same wait.
update_lists() {
    waited=0
    while ! log=$(as_root apt-get -o DPkg::Lock::Timeout=$lock_wait update -qq 2>&1); do
        printf '%s\n' "$log" >&2
        case $log in *lists/lock*) ;; *) return 0 ;; esac
        [ "$waited" -lt "$lock_wait" ] || return 0
        echo "Another apt run is updating the package lists; trying again in 10 s" >&2
        sleep 10
        waited=$((waited + 10))
    done
    [ -z "$log" ] || printf '%s\n' "$log" >&2
}

update_lists
# $missing is split into package names on purpose.
# shellcheck disable=SC2086
as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=$lock_wait install -y --no-install-recommends $missing
