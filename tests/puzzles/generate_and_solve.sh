#!/usr/bin/env bash
# Puzzles the generator prints are packs the game reads and the solver solves, for each goal.
#   tests/puzzles/generate_and_solve.sh GAMEDIR
set -euo pipefail
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for goal in layers clear holes; do
    "$game_dir/quadrelon-puzzles" --dir "$game_dir" generate --goal "$goal" --pieces 3 --extra 1 --count 3 \
        --seed 7 --title "Generated $goal" >"$work/$goal.txt"
    [[ $(grep -c '^puzzle ' "$work/$goal.txt") == 3 ]] || { echo "generate --goal $goal made no 3 puzzles"; exit 1; }
done
"$game_dir/quadrelon-puzzles" --dir "$game_dir" solve "$work"/*.txt
