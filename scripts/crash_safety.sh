#!/usr/bin/env bash
# Kills saving processes KILLS times per file (default 1000) and checks every file left behind.
#   scripts/crash_safety.sh [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build build -j"$(nproc)" --target crash_safety_test >/dev/null
QUADRELON_KILLS="${1:-1000}" build/tests/crash_safety_test
