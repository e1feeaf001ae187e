#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 300), printing the executions
# and what was found. The working corpus grows in bench/out/fuzz-<target>/corpus (seeded from the committed
# inputs in tests/fuzz/corpus/<target> and the fixtures); crashes, leaks and timeouts land in
# bench/out/fuzz-<target>/. Commit a finding to tests/fuzz/corpus/<target> once it is fixed.
# Usage: bench/fuzz.sh [SECONDS] [TARGET...]   (targets: ooxml odp odf ppt cfb names)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-300}
[ $# -gt 0 ] && shift
targets=${*:-"ooxml odp odf ppt cfb names"}
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDECKWRIGHT_FUZZ=ON >/dev/null
for t in $targets; do
    cmake --build "$build" --target "fuzz_$t" >/dev/null
    out="bench/out/fuzz-$t"
    mkdir -p "$out/corpus"
    seeds="tests/fixtures/suite"
    [ -d tests/fixtures/broken ] && seeds="$seeds tests/fixtures/broken"
    # The shared corpus of real decks, where this clone has it, makes good extra seeds.
    [ -d ../shared/corpus ] && seeds="$seeds ../shared/corpus"
    [ "$t" = names ] && seeds=""
    "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=10 -max_len=1048576 \
        -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" "tests/fuzz/corpus/$t" $seeds >"$out/log.txt" 2>&1 || true
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log.txt" | grep -o '[0-9]*$' || echo 0)
    found=$(find "$out" -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' | wc -l)
    echo "$t: $execs executions in ${seconds}s, $found findings"
done
