#!/usr/bin/env bash
# Configures the build folder DIR with the CMake options given, with Ninja where it is installed
# (it keeps both cores busy across targets); a folder configured before keeps its generator.
#   scripts/configure.sh DIR [CMAKE_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
generator=()
[[ ! -f $dir/CMakeCache.txt ]] && command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
