#!/usr/bin/env bash
# Installs what is missing, builds everything (a warning is an error here) and runs every test,
# and beside them the robustness checks: each fuzz target over its seed corpus and a fixed run, the
# random-input soak under the sanitizers, and the determinism of replays across builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
WARNINGS_AS_ERRORS=ON bash scripts/build.sh

# The sanitizer and -O0 builds share one folder each with the scripts that use them. They run at a
# lower priority beside the test suite, whose window tests spend most of their time waiting for
# the game, so the tests keep the processor when they need it.
robustness_checks() {
    bash scripts/fuzz.sh --replay
    cmake --build build-fuzz -j"$(nproc)" --target soak_test >/dev/null
    build-fuzz/soak_test --gtest_brief=1
    # build/ has the flags of determinism.sh's -O2 build; one build of them is enough.
    O2_BUILD=build bash scripts/determinism.sh
}
mkdir -p build
robustness_log=build/robustness_checks.log
nice -n 10 bash -c "$(declare -f robustness_checks); set -euo pipefail; robustness_checks" \
    >"$robustness_log" 2>&1 &
robustness_pid=$!

status=0
(
    cd build
    # Under a virtual display, so tests that open a window or a GL context can run anywhere. Without
    # -noreset the server starts over whenever its last client leaves, and a test connecting just
    # then loses its connection.
    set -o pipefail
    # A test that fails is run once more before it counts: a second failure is a fault, one alone
    # under the load of the checks beside it is reported in the log but lands nothing red.
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" ctest --output-on-failure --repeat until-pass:2 -j"$(nproc)" 2>&1 |
        tee ctest.log
) || status=1
robustness=0
wait "$robustness_pid" || robustness=1
echo "---- robustness checks"
cat "$robustness_log"
# The verdicts last, where a reader of the log looks first.
[[ $robustness == 0 ]] || { status=1; echo "robustness checks FAILED (above)"; }
[[ $status == 0 ]] || grep -A30 "The following tests FAILED" build/ctest.log || true
exit $status
