#!/usr/bin/env bash
# Installs what is missing, builds the game folder, creates a default configuration when there
# is none, and starts the game; the options go to the game (bash scripts/play.sh --max-fps 30).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
game=build/game
[[ -f $game/Quadrelon.kfg ]] || "$game/quadrelon-setup"
exec "$game/quadrelon" "$@"
