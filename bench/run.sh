#!/bin/sh
# Times deckwright-cli against cp on seven workloads and two of namesakes and prints, for each, the median times
# and their ratio with the copies written to a tmpfs (/dev/shm, where the goals hold) and to the disk.
# Then the CLI's peak memory on one generated deck of BIG_MIB MiB.
# Usage: bench/run.sh [RUNS] [BIG_MIB]   (defaults 5 and 1024, 0 skips the big deck; the source files sit on
# the disk, in the page cache)
# DECKWRIGHT_CLI_BEFORE=/path/to/an/earlier/deckwright-cli times that build in the same runs, taking turns with
# cp and this one, and adds its times and how much less time this build takes.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
big_mib=${2:-1024}
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" --target deckwright-cli make_decks peak_rss >/dev/null
# DECKWRIGHT_CLI times another build of the program (an earlier version, say) against the same workloads.
cli=${DECKWRIGHT_CLI:-$PWD/$build/src/cli/deckwright-cli}
make=$PWD/$build/bench/make_decks
work=$(mktemp -d "${TMPDIR:-/tmp}/deckwright-bench-XXXXXX")
shm=$(mktemp -d /dev/shm/deckwright-bench-XXXXXX)
trap 'rm -rf "$work" "$shm"' EXIT INT TERM

echo "generating the workloads in $work ..."
mkdir -p "$work/small" "$work/medium" "$work/large" "$work/ppt" "$work/odp" "$work/real" "$work/tree" "$work/namesakes"
# Small decks as a JavaScript generator writes them: one to four slides, a theme, a master with long text
# styles, a dozen layouts, notes, a picture of 20 to 200 KB (and a second on every third deck), every part
# deflated, every other deck with its sizes after the data.
"$make" jspptx "$work/small" 2000 1-4 20000 200000
"$make" jspptx "$work/namesakes" 20000 1 5000
"$make" pptx "$work/medium" 200 50-200 200000 1000000
"$make" pptx "$work/large" 20 20 20000000 80000000
"$make" ppt "$work/ppt" 300 10-40 100000 400000
# As LibreOffice Impress writes them: about 90 KB of automatic styles before the first page, long master pages,
# pictures, a thumbnail, settings.
"$make" lodp "$work/odp" 300 10-40 30000 300000
corpus=${DECKWRIGHT_CORPUS:-../shared/corpus}
if [ -d "$corpus" ]; then
    # Every presentation of the corpus, under names of their own so that cp never has two of one name.
    find "$corpus" -type f | grep -iE '\.(pptx?|pptm|potx?|potm|ppsx?|ppsm|odp|otp|fodp)$' | sort |
        awk -v d="$work/real" '{ n = split($0, p, "/"); printf "%s\n%s/%04d-%s\n", $0, d, NR, p[n] }' |
        while IFS= read -r from && IFS= read -r to; do cp "$from" "$to"; done
fi
# A tree of 50,000 files in 2,500 folders, 1,500 of them decks (copies of the small ones, named apart).
awk -v root="$work/tree" 'BEGIN {
    n = 0
    for (i = 0; i < 50; i++) dir[n++] = root "/top" i
    for (j = 0; n < 2500; j++) { dir[n] = dir[j % 50] "/sub" j; n++ }
    for (i = 0; i < n; i++) print "d " dir[i]
    for (f = 0; f < 48500; f++) print "f " dir[f % n] "/file" f ".dat"
    for (k = 1; k <= 1500; k++) printf "c %s/Presentation%05d.pptx\t%s/deck%05d.pptx\n", "'"$work/small"'", k, dir[(k * 7) % n], k
}' >"$work/plan"
grep '^d ' "$work/plan" | cut -c3- | xargs mkdir -p
grep '^f ' "$work/plan" | cut -c3- | xargs touch
grep '^c ' "$work/plan" | cut -c3- | while IFS="$(printf '\t')" read -r from to; do cp "$from" "$to"; done
sync

now() { date +%s.%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

before=${DECKWRIGHT_CLI_BEFORE:-}
sides="cp cli"
[ -n "$before" ] && sides="cp before cli"

# time_runs OUT_BASE NAME: runs each side $runs times, each run starting from another side, and prints the
# medians in the order of $sides. The command lines are in $cp_cmd, $cli_cmd and $before_cmd with OUT for the
# output folder.
time_runs() {
    base=$1 name=$2
    for side in $sides; do : >"$work/t.$side"; done
    i=0
    while [ $i -lt "$runs" ]; do
        # Rotate the order, so that no side always runs first (or right after another).
        order=$(echo $sides | awk -v k=$i '{ for (j = 0; j < NF; j++) printf "%s ", $((j + k) % NF + 1) }')
        for side in $order; do
            out="$base/$name-$side"
            rm -rf "$out" && mkdir -p "$out"
            sync
            eval "cmd=\$${side}_cmd"
            t0=$(now)
            OUT=$out sh -c "$cmd" >/dev/null 2>"$work/err.$side" || true
            t1=$(now)
            awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", b - a }' >>"$work/t.$side"
            rm -rf "$out"
        done
        i=$((i + 1))
    done
    for side in $sides; do median <"$work/t.$side"; done | tr '\n' ' '
    echo
}

# The ratios to cp depend on the processor (parsing and hashing against copying): every table names it.
cpu=$(grep -m1 'model name' /proc/cpuinfo 2>/dev/null | cut -d: -f2- | sed 's/^ *//')
echo "times on ${cpu:-an unknown CPU}, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
if [ -n "$before" ]; then
    printf '%-36s %6s | %8s %8s %8s %6s %-4s %6s | %8s %8s %8s %6s %6s\n' workload goal "cp shm" "before" \
        "cli shm" ratio "" gain "cp disk" "before" "cli disk" ratio gain
else
    printf '%-36s %6s | %8s %8s %6s %-4s | %8s %8s %6s\n' workload goal "cp shm" "cli shm" ratio "" "cp disk" \
        "cli disk" ratio
fi
run() {
    label=$1 goal=$2 files=$3 tree=${4:-} words=${5:-4}
    if [ -n "$tree" ]; then
        cp_cmd="find '$tree' -type f -iname '*.ppt*' -readable -exec cp -t \"\$OUT\" {} +"
        cli_cmd="'$cli' --out \"\$OUT\" --words $words '$tree'"
        before_cmd="'$before' --out \"\$OUT\" --words $words '$tree'"
    else
        cp_cmd="cp $files \"\$OUT\"/"
        cli_cmd="'$cli' --out \"\$OUT\" --words $words $files"
        before_cmd="'$before' --out \"\$OUT\" --words $words $files"
    fi
    shm_times=$(time_runs "$shm" x)
    summary=$(tail -n 1 "$work/err.cli")
    disk_times=$(time_runs "$work" x)
    # cp, [before,] cli on the tmpfs, then the same on the disk; the gain is the time this build saves.
    echo "$shm_times $disk_times" | awk -v l="$label" -v g="$goal" -v s="$summary" -v two="${before:+1}" '{
        if (two) { a = $1; p = $2; b = $3; c = $4; q = $5; d = $6 } else { a = $1; b = $2; c = $3; d = $4 }
        r = b / a; rd = d / c
        mark = g <= 0 ? "" : r <= g ? "ok" : "MISS"
        goalText = g > 0 ? sprintf("%5.2fx", g) : "-"
        if (two)
            printf "%-36s %6s | %7.3fs %7.3fs %7.3fs %5.2fx %-4s %5.0f%% | %7.3fs %7.3fs %7.3fs %5.2fx %5.0f%%   (%s)\n",
                l, goalText, a, p, b, r, mark, 100 * (1 - b / p), c, q, d, rd, 100 * (1 - d / q), s
        else
            printf "%-36s %6s | %7.3fs %7.3fs %5.2fx %-4s | %7.3fs %7.3fs %5.2fx   (%s)\n",
                l, goalText, a, b, r, mark, c, d, rd, s
    }'
}

run "2000 small .pptx (JS generator)" 1.3 "$work/small/*.pptx"
run "200 medium .pptx" 1.5 "$work/medium/*.pptx"
run "20 large .pptx" 1.1 "$work/large/*.pptx"
run "300 .ppt" 1.5 "$work/ppt/*.ppt"
run "300 .odp (LibreOffice)" 1.7 "$work/odp/*.odp"
if [ -n "$(ls "$work/real")" ]; then
    run "$(ls "$work/real" | wc -l) real files" 1.5 "$work/real/*"
else
    echo "real files: $corpus not present, skipped"
fi
run "tree 50000 files, 1500 decks" 1.5 "" "$work/tree"
# Every small deck under one name (their first word), so each copy meets all its namesakes: no goal, a watch
# that this stays linear.
run "2000 small .pptx, one name" 0 "$work/small/*.pptx" "" 1
# Ten times as many namesakes (named as a folder: too many for one command line), where each copy should cost
# what it costs among a few.
run "20000 small .pptx, one name" 0 "" "$work/namesakes" 1
if [ "$big_mib" -gt 0 ]; then
    mkdir -p "$work/big" "$work/out-big"
    "$make" pptx "$work/big" 1 3 $((big_mib * 1024 * 1024))
    "$PWD/$build/bench/peak_rss" "$cli" --out "$work/out-big" --words 2 "$work/big/Presentation00001.pptx" >/dev/null
fi
