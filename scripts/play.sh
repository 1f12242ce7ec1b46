#!/usr/bin/env bash
# Installs what is missing, builds only what the game needs (the game, its data and
# quadrelon-setup; no tests), creates a default configuration when there is none, and starts the
# game; the options go to the game (bash scripts/play.sh --max-fps 30).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build build -j"$(nproc)" --target quadrelon quadrelon-setup game_data
game=build/game
[[ -f $game/Quadrelon.kfg ]] || "$game/quadrelon-setup"
exec "$game/quadrelon" "$@"
