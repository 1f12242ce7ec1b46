#!/usr/bin/env bash
# The random-input soak under AddressSanitizer and UBSan for TOTAL ticks (default 10 million),
# shared evenly over its wells (rounded up), at the lowest priority; prints the figures of each well.
#   scripts/soak.sh [TOTAL]
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:-10000000}"
wells=6 # the wells of tests/soak_test.cpp
cmake -S . -B build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build build -j"$(nproc)" --target soak_test_sanitized >/dev/null
start=$(date +%s)
QUADRELON_SOAK_TICKS=$(((total + wells - 1) / wells)) nice -n 19 build/tests/soak_test_sanitized --gtest_brief=0 |
    grep -E "^\[ RUN|ticks,|^\[  (PASSED|FAILED)|Failure|ERROR|runtime error"
echo "wall time $(($(date +%s) - start)) s"
