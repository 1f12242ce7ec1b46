#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and runs each for
# SECONDS (default 30) over its seed corpus in fuzz/corpus/<target>/, one after the other.
# New inputs go to $FUZZ_WORK/corpus/<target>/ (FUZZ_WORK defaults to build-fuzz), logs to
# $FUZZ_WORK/fuzz_<target>.log; a crash, leak, timeout or memory overrun leaves its input in
# $FUZZ_WORK/findings/; every target runs, and the script ends with status 1 when any found one.
# --replay (what CI runs) instead runs every seed of the corpus once, then 2000 inputs derived
# from them with a fixed random seed: the same inputs on every run, so only a change of the
# readers can turn it red.
#   scripts/fuzz.sh [SECONDS|--replay] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
replay=false
[[ $seconds == --replay ]] && replay=true
[ ${#targets[@]} -gt 0 ] || targets=(settings_file ini_file high_scores statistics daily_results block_set obj tga wav block_set_source replay puzzle_file puzzle_progress)

bash scripts/configure.sh build-fuzz -DQUADRELON_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

# The targets work inside a scratch folder of their own, so every path they get is absolute.
root="$PWD"
work="$root/${FUZZ_WORK:-build-fuzz}"
mkdir -p "$work/findings"
# Runs one target with libFuzzer's options after the common ones; false on a finding.
run_target() {
    local target=$1 log=$2
    shift 2
    "$root/build-fuzz/fuzz/fuzz_$target" -malloc_limit_mb=64 -timeout=2 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$work/findings/${target}-" "$@" >>"$log" 2>&1
}

# Every target runs and is reported, whatever an earlier one found: no command here may end the
# script under set -e.
failed=()
for target in "${targets[@]}"; do
    log="$work/fuzz_$target.log"
    : >"$log"
    found=0
    if $replay; then
        echo "fuzz_$target: the seed corpus, then 2000 runs from a fixed seed"
        fresh="$work/replay/$target"
        rm -rf "$fresh" && mkdir -p "$fresh"
        { run_target "$target" "$log" -runs=0 "$root/fuzz/corpus/$target" &&
            run_target "$target" "$log" -runs=2000 -seed=1 "$fresh" "$root/fuzz/corpus/$target"; } || found=1
    else
        mkdir -p "$work/corpus/$target"
        echo "fuzz_$target: ${seconds}s"
        run_target "$target" "$log" -max_total_time="$seconds" "$work/corpus/$target" "$root/fuzz/corpus/$target" ||
            found=1
    fi
    if [[ $found != 0 ]]; then
        echo "fuzz_$target FAILED, see $log:"
        grep -E "ERROR|fuzz fault|SUMMARY|Test unit written" "$log" | head -20 || true
        failed+=("$target")
    fi
    stats=$({ grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$log" || true; } | tr '\n' ' ')
    last=$({ grep -E "^#[0-9]+.*(DONE|pulse|NEW|REDUCE)" "$log" || true; } | tail -1)
    echo "$stats${last:+  last: $last}"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in ${#failed[@]} of ${#targets[@]} targets: ${failed[*]}; inputs in $work/findings/"
    exit 1
fi
echo "fuzzing found no fault in ${#targets[@]} targets"
