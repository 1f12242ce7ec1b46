#!/usr/bin/env bash
# Installs what is missing, builds everything (a warning is an error here) and runs every test,
# then the short robustness checks: each fuzz target over its seed corpus and a short run of
# fixed length, and the determinism of replays across builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
WARNINGS_AS_ERRORS=ON bash scripts/build.sh
(
    cd build
    # Under a virtual display, so tests that open a window or a GL context can run anywhere. Without
    # -noreset the server starts over whenever its last client leaves, and a test connecting just
    # then loses its connection.
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure -j"$(nproc)"
)
bash scripts/fuzz.sh --replay
# build/ has the flags of determinism.sh's -O2 build; one build of them is enough.
O2_BUILD=build bash scripts/determinism.sh
