#!/bin/sh
# Renames a few thousand generated decks with deckwright-cli and copies the same files with cp, then prints
# files per second for both and their ratio, and the CLI's peak memory on one large deck.
# Usage: bench/run.sh [COUNT] [BIG_MIB]   (defaults: 3000 decks, a 1024 MiB deck)
set -eu
cd "$(dirname "$0")/.."
count=${1:-3000}
big_mib=${2:-1024}
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" --target deckwright-cli make_decks peak_rss >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/deckwright-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/decks" "$work/big" "$work/out-cli" "$work/out-cp" "$work/out-big"
"$build/bench/make_decks" "$work/decks" "$count"
"$build/bench/make_decks" "$work/big" 0 0 $((big_mib * 1024 * 1024))
sync

now() { date +%s.%N; }
t0=$(now)
"$build/src/cli/deckwright-cli" --out "$work/out-cli" --words 4 "$work"/decks/*.pptx >/dev/null 2>"$work/cli.err"
t1=$(now)
cp "$work"/decks/*.pptx "$work/out-cp/"
t2=$(now)
tail -n 1 "$work/cli.err"
awk -v n="$count" -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
    cli = n / (b - a); cp = n / (c - b);
    printf "deckwright-cli: %.0f files/s\ncp:             %.0f files/s\nratio (cli/cp): %.2f\n", cli, cp, cli / cp }'
"$build/bench/peak_rss" "$build/src/cli/deckwright-cli" --out "$work/out-big" --words 2 "$work/big/Big.pptx" >/dev/null
