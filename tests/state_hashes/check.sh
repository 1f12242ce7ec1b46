#!/usr/bin/env bash
# Plays scripted games with quadrelon-sim and compares their state hashes (every 60 ticks) with the
# ones recorded in this folder: a change of what a normal game does shows here. Each game picks its
# block set, well, starting level, filling and bonuses in the title menu, then plays random keys:
# moves, turns, drops, pauses, views, game overs with name entries and new games.
#   tests/state_hashes/check.sh GAMEDIR [--record]
# --record writes the hashes anew; do that only for a change of the game that is meant.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game_dir=$1 record=${2:-}
ticks=12000
work="${STATE_HASHES_WORK:-$(mktemp -d)}"
[[ -n ${STATE_HASHES_WORK:-} ]] || trap 'rm -rf "$work"' EXIT

# Title menu keys first (Down to an item, Right to step it), a tick apart so each acts, then Up
# back to "NEW GAME" and Enter; then random keys from a fixed generator.
make_script() {
    local seed=$1 menu=$2
    awk -v seed="$seed" -v ticks="$ticks" -v menu="$menu" 'BEGIN {
        n = split(menu, steps, " ")
        tick = 2
        for (i = 1; i <= n; ++i) { print tick " press " steps[i]; tick += 3 }
        print tick " press ENTER"
        split("LEFT RIGHT Q A W S E D SPACE LCTRL F1 KP_PLUS TAB ENTER ESCAPE Z", keys, " ")
        state = seed
        for (tick += 5; tick < ticks; tick += 2 + state % 11) {
            state = (state * 1103515245 + 12345) % 2147483648
            key = keys[1 + int(state / 65536) % 16]
            if (key == "ENTER" && state % 3 != 0) key = "SPACE"
            if (key == "ESCAPE" && state % 4 != 0) key = "SPACE"
            print tick " press " key
        }
    }'
}

# name, seed, menu steps from "NEW GAME" (each Down moves one item: block set, well preset,
# width, depth, height, starting level, filling, bonuses). The preset starts at the one the
# fresh 5 x 5 x 12 well matches, STANDARD PIT.
games=(
    "default 11 "
    "classic-flat-wall-level5 12 DOWN RIGHT DOWN LEFT LEFT DOWN DOWN DOWN DOWN RIGHT RIGHT RIGHT RIGHT UP UP UP UP UP UP"
    "extended-narrow-shaft-filled 13 DOWN RIGHT RIGHT DOWN RIGHT DOWN DOWN DOWN DOWN DOWN RIGHT RIGHT RIGHT UP UP UP UP UP UP UP"
    "flat-broad-pit-no-bonuses 14 DOWN LEFT DOWN LEFT DOWN DOWN DOWN DOWN DOWN DOWN RIGHT UP UP UP UP UP UP UP UP"
)

status=0
for entry in "${games[@]}"; do
    read -r name seed menu <<<"$entry"
    make_script "$seed" "$menu" >"$work/script"
    rm -rf "$work/game"
    mkdir "$work/game"
    cp -r "$game_dir/dane" "$game_dir/Klocki" "$work/game/"
    rm -f "$work/game/Klocki/"*.rek
    "$game_dir/quadrelon-setup" --dir "$work/game" >/dev/null
    "$game_dir/quadrelon-sim" --dir "$work/game" --seed "$seed" --ticks "$ticks" --script "$work/script" \
        --state-hashes "$work/$name.hashes" --out "$work/$name.json"
    if [[ $record == --record ]]; then
        cp "$work/$name.hashes" "$here/$name.hashes"
        echo "$name: recorded $(wc -l <"$work/$name.hashes") hashes"
    elif cmp -s "$work/$name.hashes" "$here/$name.hashes"; then
        echo "$name: $(wc -l <"$work/$name.hashes") state hashes as recorded"
    else
        echo "$name: the game went another way than recorded; first difference (ticks, recorded, now):"
        diff "$here/$name.hashes" "$work/$name.hashes" | head -2 || true
        status=1
    fi
done
exit $status
