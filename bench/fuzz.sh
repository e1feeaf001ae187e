#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 300), printing the executions
# and what was found. The working corpus grows in bench/out/fuzz-<target>/corpus (seeded from the committed
# inputs in tests/fuzz/corpus/<target> and the fixtures); crashes, leaks and timeouts land in
# bench/out/fuzz-<target>/. Commit a finding to tests/fuzz/corpus/<target> once it is fixed.
# FUZZ_JOBS targets run at once (default 1; the number of cores for the long runs), each at the lowest priority.
# Usage: bench/fuzz.sh [SECONDS] [TARGET...]   (targets: reader zipdir odf cfb names)
#        bench/fuzz.sh --minimise [TARGET...]  (rewrites tests/fuzz/corpus/<target> as the smallest set of inputs
#                                               of at most MINIMISE_KIB (12) KiB that covers what the saved and
#                                               grown corpora cover; the seed fixtures replay anyway)
set -eu
cd "$(dirname "$0")/.."
minimise=no
if [ "${1:-}" = --minimise ]; then
    minimise=yes
    seconds=0
    shift
else
    seconds=${1:-300}
    [ $# -gt 0 ] && shift
fi
targets=${*:-"reader zipdir odf cfb names"}
jobs=${FUZZ_JOBS:-1}
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDECKWRIGHT_FUZZ=ON \
    -DDECKWRIGHT_GUI=OFF >/dev/null
for t in $targets; do
    cmake --build "$build" --target "fuzz_$t" >/dev/null
done

seeds_for() {
    seeds=""
    [ "$1" = names ] && return
    seeds="tests/fixtures/suite"
    [ -d tests/fixtures/broken ] && seeds="$seeds tests/fixtures/broken"
    # The shared corpus of real decks, where this clone has it, makes good extra seeds.
    [ -d ../shared/corpus ] && seeds="$seeds ../shared/corpus"
    return 0
}

run() {
    t=$1
    out="bench/out/fuzz-$t"
    mkdir -p "$out/corpus" "tests/fuzz/corpus/$t"
    seeds_for "$t"
    if [ $minimise = yes ]; then
        # Only small inputs are kept, so that the saved corpus stays small enough to commit and to replay.
        rm -rf "$out/minimised" "$out/small" && mkdir -p "$out/minimised" "$out/small"
        find "tests/fuzz/corpus/$t" "$out/corpus" -type f -size -${MINIMISE_KIB:-12}k -exec cp {} "$out/small/" \;
        nice -n 19 "$build/tests/fuzz/fuzz_$t" -merge=1 -rss_limit_mb=1024 -timeout=10 \
            "$out/minimised" "$out/small" >"$out/merge.txt" 2>&1
        rm -f "tests/fuzz/corpus/$t"/*
        cp "$out/minimised"/* "tests/fuzz/corpus/$t/"
        echo "$t: $(ls "tests/fuzz/corpus/$t" | wc -l) inputs kept, $(du -sk "tests/fuzz/corpus/$t" | cut -f1) KiB"
        return
    fi
    nice -n 19 "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 \
        -max_len=1048576 -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" "tests/fuzz/corpus/$t" $seeds \
        >"$out/log.txt" 2>&1 || true
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log.txt" | grep -o '[0-9]*$' || echo 0)
    found=$(find "$out" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) |
        wc -l)
    echo "$t: $execs executions in ${seconds}s, $found findings"
}

running=0
for t in $targets; do
    run "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait
