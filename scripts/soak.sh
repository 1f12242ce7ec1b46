#!/usr/bin/env bash
# The random-input soak under AddressSanitizer and UBSan for TOTAL ticks (default 10 million),
# shared evenly over its wells (rounded up), at the lowest priority; prints the figures of each well.
#   scripts/soak.sh [TOTAL]
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:-10000000}"
wells=6 # the wells of tests/soak_test.cpp
bash scripts/configure.sh build-fuzz -DQUADRELON_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$(nproc)" --target soak_test quadrelon-sim >/dev/null
start=$(date +%s)
QUADRELON_SOAK_TICKS=$(((total + wells - 1) / wells)) nice -n 19 build-fuzz/soak_test --gtest_brief=0 |
    grep -E "^\[ RUN|ticks,|^\[  (PASSED|FAILED)|Failure|ERROR|runtime error"
echo "wall time $(($(date +%s) - start)) s"

# Bot games under the sanitizers from level 12 with bonuses on: a tenth of the ticks, on the
# standard pit and the narrow shaft, each game's level, layers and bonus events printed.
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build build -j"$(nproc)" --target quadrelon-setup game_data >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$(date +%s)
for preset in 3 4; do
    {
        echo "0 press DOWN"
        echo "3 press DOWN"
        for n in $(seq 1 "$preset"); do echo "$((3 + 3 * n)) press RIGHT"; done
        for tick in 20 23 26 29; do echo "$tick press DOWN"; done
        for tick in $(seq 32 3 64); do echo "$tick press RIGHT"; done
        for tick in 67 70 73 76 79 82; do echo "$tick press UP"; done
    } >"$work/script"
    rm -rf "$work/game"
    mkdir "$work/game"
    cp -r build/game/dane build/game/Klocki "$work/game/"
    build/game/quadrelon-setup --dir "$work/game" >/dev/null
    nice -n 19 build-fuzz/game/quadrelon-sim --dir "$work/game" --bot --games 100 --seed 1 \
        --ticks $((total / 20)) --script "$work/script"
done
echo "bot games wall time $(($(date +%s) - start)) s"
