#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and runs each for
# SECONDS (default 30) over its seed corpus in fuzz/corpus/<target>/, one after the other.
# New inputs go to $FUZZ_WORK/corpus/<target>/ (FUZZ_WORK defaults to build-fuzz), logs to
# $FUZZ_WORK/fuzz_<target>.log; a crash, leak, timeout or memory overrun leaves its input in
# $FUZZ_WORK/findings/ and the script ends with status 1.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings_file high_scores block_set obj tga wav block_set_source)

cmake -S . -B build-fuzz -DQUADRELON_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

# The targets work inside a scratch folder of their own, so every path they get is absolute.
root="$PWD"
work="$root/${FUZZ_WORK:-build-fuzz}"
mkdir -p "$work/findings"
status=0
for target in "${targets[@]}"; do
    mkdir -p "$work/corpus/$target"
    log="$work/fuzz_$target.log"
    echo "fuzz_$target: ${seconds}s"
    if ! "$root/build-fuzz/fuzz/fuzz_$target" "$work/corpus/$target" "$root/fuzz/corpus/$target" \
        -max_total_time="$seconds" -malloc_limit_mb=64 -timeout=2 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$work/findings/${target}-" >"$log" 2>&1; then
        echo "fuzz_$target FAILED, see $log:"
        grep -E "ERROR|fuzz fault|SUMMARY|Test unit written" "$log" | head -20
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$log" | tr '\n' ' '
    grep -E "^#[0-9]+.*(DONE|pulse|NEW|REDUCE)" "$log" | tail -1 | sed 's/^/  last: /'
done
exit $status
