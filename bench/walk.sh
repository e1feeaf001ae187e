#!/bin/sh
# Builds a tree of FILES files in FOLDERS folders and times `find` against deckwright-cli's folder walk
# (--list, which walks and lists exactly as a folder add queues) on the same tree.
# Usage: bench/walk.sh [FILES] [FOLDERS]   (defaults: 100000 files, 5000 folders)
set -eu
cd "$(dirname "$0")/.."
files=${1:-100000}
folders=${2:-5000}
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" --target deckwright-cli >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/deckwright-walk-XXXXXX")
trap 'rm -rf "$work"' EXIT
# 50 top folders, the rest spread below them two levels deep; files spread evenly, one in ten a .pptx.
awk -v files="$files" -v folders="$folders" -v root="$work/tree" 'BEGIN {
    n = 0
    for (i = 0; i < 50 && n < folders; i++) { dir[n++] = root "/top" i }
    for (j = 0; n < folders; j++) { dir[n] = dir[j % 50] "/sub" j; n++ }
    for (i = 0; i < n; i++) print "d " dir[i]
    for (f = 0; f < files; f++) print "f " dir[f % n] "/file" f ((f % 10) ? ".dat" : ".pptx")
}' > "$work/plan"
grep '^d ' "$work/plan" | cut -c3- | xargs mkdir -p
grep '^f ' "$work/plan" | cut -c3- | xargs touch
sync
now() { date +%s.%N; }
# Warm the cache once so both are timed on the same footing.
find "$work/tree" >/dev/null
# find is asked the same question: regular files, matching, readable (each queued file must be openable).
t0=$(now); find "$work/tree" -type f -iname '*.ppt*' -readable >/dev/null; t1=$(now)
"$build/src/cli/deckwright-cli" --list "$work/tree" >"$work/listed"; t2=$(now)
t3=$(now); find "$work/tree" -type f -readable >/dev/null; t4=$(now)
"$build/src/cli/deckwright-cli" --list --ext '*' "$work/tree" >/dev/null; t5=$(now)
echo "tree: $files files in $folders folders; $(wc -l <"$work/listed") .pptx files listed"
awk -v a="$t0" -v b="$t1" -v c="$t2" -v d="$t3" -v e="$t4" -v f="$t5" 'BEGIN {
    printf "ext ppt: find %.3fs  deckwright-cli %.3fs  ratio %.2f\n", b - a, c - b, (c - b) / (b - a)
    printf "ext *:   find %.3fs  deckwright-cli %.3fs  ratio %.2f\n", e - d, f - e, (f - e) / (e - d) }'
