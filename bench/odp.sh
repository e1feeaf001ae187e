#!/bin/sh
# Times deckwright-cli on COUNT .odp decks (copies of a LibreOffice-written fixture, each with its own title)
# against cp of the same files, output folders on a tmpfs, median of RUNS runs, and prints the ratio per mode.
# Usage: bench/odp.sh [COUNT] [RUNS] [MODES] [CLI]
#   (defaults: 300 decks, 5 runs, "first footer last", the release build's deckwright-cli)
set -eu
cd "$(dirname "$0")/.."
count=${1:-300}
runs=${2:-5}
modes=${3:-"first footer last"}
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" --target deckwright-cli make_odp_decks >/dev/null
cli=${4:-$build/src/cli/deckwright-cli}
shm=/dev/shm
[ -d "$shm" ] || shm=${TMPDIR:-/tmp}
work=$(mktemp -d "$shm/deckwright-odp-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/decks"
"$build/bench/make_odp_decks" tests/fixtures/suite/three-slides.odp "$work/decks" "$count"

now() { date +%s.%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Runs its arguments RUNS times into an empty output folder and prints the median wall time in seconds.
timed() {
    for r in $(seq "$runs"); do
        rm -rf "$work/out"
        mkdir "$work/out"
        t0=$(now)
        "$@" >/dev/null 2>&1 || true
        t1=$(now)
        awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", b - a }'
    done | median
}
copy() { cp "$work"/decks/*.odp "$work/out/"; }
cp_time=$(timed copy)
echo "cp of $count .odp: ${cp_time}s"
for mode in $modes; do
    cli_time=$(timed "$cli" --out "$work/out" --mode "$mode" --words 4 "$work"/decks/*.odp)
    awk -v m="$mode" -v a="$cli_time" -v b="$cp_time" 'BEGIN { printf "mode %-7s %.4fs  ratio to cp %.2f\n", m, a, a / b }'
done
