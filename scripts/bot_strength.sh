#!/usr/bin/env bash
# The bot's strength: whole games of quadrelon-sim --bot on the five well presets with the Basic
# and Extended sets from levels 1 and 5 (and the flat wall with the Flat set, the only one it
# takes), bonuses on, each run cut at TICKS ticks (default 150000, about 42 minutes of play). A
# row plays SEEDS seeds (default 10; twice as many for Basic from level 1 on STANDARD PIT and
# NARROW SHAFT), each in a fresh game folder, at the lowest priority; each game's line goes to
# standard error as it ends, the Markdown table to standard output. --main plays only those two
# rows of twice as many seeds. Builds quadrelon-sim in build/ when needed.
#   [SEEDS=N] scripts/bot_strength.sh [TICKS] [--main]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks="${1:-150000}"
main="${2:-}"
[[ -z $main || $main == --main ]] || { echo "usage: scripts/bot_strength.sh [TICKS] [--main]" >&2; exit 2; }
seeds="${SEEDS:-10}"
bash scripts/configure.sh build -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build build -j"$(nproc)" --target quadrelon-sim quadrelon-setup game_data >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

presets=("FLAT WALL" "BROAD PIT" "STANDARD PIT" "NARROW SHAFT" "SHORT PIT") # RIGHT 1..5 times from USER

fresh_game_folder() {
    rm -rf "$work/game"
    mkdir "$work/game"
    cp -r build/game/dane build/game/Klocki "$work/game/"
    build/game/quadrelon-setup --dir "$work/game" >/dev/null
}

# The title menu's state after TICKS ticks of a script, as JSON.
sim_menu() {
    fresh_game_folder
    build/game/quadrelon-sim --dir "$work/game" --seed 1 --ticks "$1" --script "$work/script"
}

# The place of a block set in the title menu's list.
block_set_index() {
    : >"$work/script"
    sim_menu 1 | grep -o '"block_set_names":\[[^]]*\]' | sed 's/.*\[//; s/\]//' | tr ',' '\n' |
        grep -nx "\"$1\"" | cut -d: -f1 | awk '{ print $1 - 1 }'
}

# From NEW GAME: the block set, the well preset, the starting level, and back up to NEW GAME,
# where the bot's Enter starts each game.
menu_script() { # SET_INDEX PRESET_INDEX LEVEL
    local tick=0
    press() {
        echo "$tick press $1"
        tick=$((tick + 3))
    }
    press DOWN
    for _ in $(seq 1 "$1"); do press RIGHT; done
    press DOWN
    for _ in $(seq 1 "$2"); do press RIGHT; done
    for _ in 1 2 3 4; do press DOWN; done
    for _ in $(seq 2 "$3"); do press RIGHT; done
    for _ in 1 2 3 4 5 6; do press UP; done
    echo "$tick"
}

# The middle of a list of numbers, the lower one of an even count (as quadrelon-sim's summary).
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
figure() { grep -o "\"$1\":[a-z0-9]*" | cut -d: -f2; } # one JSON field of each game line

# One row of the table: COUNT seeds of one well, set and starting level.
row() { # PRESET_INDEX SET LEVEL COUNT
    local preset="${presets[$1 - 1]}" set_index
    set_index=$(block_set_index "$2")
    [[ -n $set_index ]] || { echo "no block set '$2' in build/game/Klocki" >&2; exit 1; }
    menu_script "$set_index" "$1" "$3" >"$work/lines"
    local script_ticks
    script_ticks=$(tail -1 "$work/lines")
    head -n -1 "$work/lines" >"$work/script"
    # The menu must show the choices before the bot's first Enter.
    local menu want
    menu=$(sim_menu "$script_ticks")
    for want in "BLOCKS SET: $2" "WELL: $preset" "STARTING LEVEL: $3" '"menu_selection":0'; do
        grep -qF "$want" <<<"$menu" || { echo "the menu script did not give '$want'" >&2; exit 1; }
    done
    # A set whose pieces do not fit the well is refused with a message.
    cp "$work/script" "$work/bot_script"
    echo "$script_ticks press ENTER" >>"$work/script"
    menu=$(sim_menu $((script_ticks + 3)))
    mv "$work/bot_script" "$work/script"
    if ! grep -qF '"game_in_progress":true' <<<"$menu"; then
        printf '| %s | %s | %d | - | not played: "%s" | | |\n' "$preset" "$2" "$3" \
            "$(grep -o '"menu_message":"[^"]*"' <<<"$menu" | cut -d'"' -f4)"
        return
    fi
    : >"$work/games"
    local seed
    for seed in $(seq 1 "$4"); do
        fresh_game_folder
        nice -n 19 build/game/quadrelon-sim --dir "$work/game" --bot --seed "$seed" --ticks "$ticks" \
            --script "$work/script" --out "$work/run.json"
        head -1 "$work/run.json" | tee -a "$work/games" >&2
    done
    local layers ended
    layers=$(figure layers <"$work/games")
    ended=$(figure finished <"$work/games" | grep -c true || true)
    printf '| %s | %s | %d | %d | %d (%d..%d) | %d | %d / %d |\n' "$preset" "$2" "$3" "$4" \
        "$(median <<<"$layers")" "$(sort -n <<<"$layers" | head -1)" "$(sort -n <<<"$layers" | tail -1)" \
        "$(figure level <"$work/games" | median)" "$ended" $(($4 - ended))
}

echo "| Well | Set | Level | Seeds | Layers: median (min..max) | Level reached: median | Games ended / cut at $ticks ticks |"
echo "| --- | --- | --- | ---: | --- | ---: | --- |"
start=$(date +%s)
if [[ -n $main ]]; then
    for preset_index in 3 4; do row "$preset_index" Basic 1 $((2 * seeds)); done
    echo "wall time $(($(date +%s) - start)) s"
    exit 0
fi
for set in Basic Extended; do
    for preset_index in 1 2 3 4 5; do
        for level in 1 5; do
            count=$seeds
            [[ $set == Basic && $level == 1 && ($preset_index == 3 || $preset_index == 4) ]] && count=$((2 * seeds))
            row "$preset_index" "$set" "$level" "$count"
        done
    done
done
# The flat wall takes flat pieces only.
for level in 1 5; do row 1 Flat "$level" "$seeds"; done
echo "wall time $(($(date +%s) - start)) s"
