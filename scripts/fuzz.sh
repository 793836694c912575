#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (60 by
# default), one job at a time, from the seeds in fuzz/corpus/<target> and the corpus the earlier
# runs grew in build-fuzz/corpus/<target>. The inputs of a run that reach new coverage are merged
# into that corpus; every crash, sanitizer report, hang or broken round trip is saved under
# build-fuzz/findings/<target>. Prints each target's executions, coverage and findings.
# Usage: scripts/fuzz.sh [seconds per target] [target...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(design json settings colors rulerships structure chart atlas)
fi

bash "$root/scripts/install-deps.sh"
bash "$root/scripts/install-fuzz-deps.sh"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGYRELLE_SANITIZE=ON -DGYRELLE_FUZZ=ON -DGYRELLE_TESTS=OFF -DGYRELLE_BENCH=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
# No allocation stacks and a small quarantine: the fuzzers allocate much and run long. Replay a
# finding in the test build (or here without these two options) for the full report.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:malloc_context_size=0:quarantine_size_mb=16"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The longest input worth trying: a design file and its two size bytes; a whole JSON dump; a
# few KiB of host file.
max_len() {
    case "$1" in
    design) echo 3000 ;;
    json) echo 32768 ;;
    *) echo 4096 ;;
    esac
}

summary=()
for target in "${targets[@]}"; do
    seeds="$root/fuzz/corpus/$target"
    corpus="$build/corpus/$target"
    work="$build/work/$target"
    findings="$build/findings/$target"
    log="$build/logs/$target.log"
    rm -rf "$work"
    mkdir -p "$corpus" "$work" "$findings" "$(dirname "$log")"
    dict=()
    if [[ $target == json ]]; then
        dict=(-dict="$root/fuzz/design.dict")
    fi
    echo "== fuzz_$target for ${seconds}s"
    status=0
    "$build/fuzz/fuzz_$target" "$work" "$corpus" "$seeds" "${dict[@]}" -max_total_time="$seconds" \
        -max_len="$(max_len "$target")" -timeout=1 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    # A crash prints the final statistics twice; the last line of each counts.
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
    speed="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)"
    coverage="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)"
    # The run's inputs that reach coverage the grown corpus does not are added to it.
    "$build/fuzz/fuzz_$target" -merge=1 "$corpus" "$work" -max_len="$(max_len "$target")" \
        -timeout=1 -rss_limit_mb=2048 >>"$log" 2>&1 || true
    found="$(find "$findings" -type f | wc -l)"
    line="fuzz_$target: ${runs:-0} executions (${speed:-?}/s), ${coverage:-no coverage line}, $found findings"
    if ((status != 0)); then
        line+=", stopped with status $status (see $log)"
    fi
    summary+=("$line")
done

echo
printf '%s\n' "${summary[@]}"
find "$build/findings" -type f -printf 'finding: %p\n'
