#!/usr/bin/env bash
# Measures, from a fresh clone of this checkout's HEAD with the compiler cache off, how long a
# newcomer waits: (a) scripts/play.sh until the game starts (--version), (b) scripts/test.sh, the
# CI run, end to end. Prints the machine, the date and both figures; "play" or "test" measures one.
#   scripts/build_times.sh [play|test]
set -euo pipefail
cd "$(dirname "$0")/.."
which=${1:-both}
bash scripts/install-deps.sh --test >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

measure() {
    local name=$1 log
    shift
    log="$work/$(tr -c 'a-z' _ <<<"$name").log"
    rm -rf "$work/clone"
    git clone -q . "$work/clone"
    local start=$SECONDS
    (cd "$work/clone" && "$@") >"$log" 2>&1 || {
        echo "$name failed:"
        tail -40 "$log"
        cp "$log" /tmp/build_times_failed.log
        exit 1
    }
    echo "$name: $((SECONDS - start)) s"
}

echo "$(date -u +%Y-%m-%d), $(nproc) cores, $(awk '/model name/{$1=$2=$3=""; print; exit}' /proc/cpuinfo | sed 's/^ *//'), commit $(git rev-parse --short HEAD), no compiler cache"
[[ $which == test ]] || measure "scripts/play.sh --version" bash scripts/play.sh --version
[[ $which == play ]] || measure "scripts/test.sh (CI)" bash scripts/test.sh
