#!/usr/bin/env bash
# Plays the same scripted games with quadrelon-sim built three ways: g++ -O0 (build-O0/), g++ -O2
# (build-O2/) and clang -O2 under AddressSanitizer and UBSan (build-fuzz/, shared with
# scripts/fuzz.sh); the state hashes written every 60 ticks must be identical. Each run plays
# TICKS ticks (default 36000, ten minutes). It builds in those folders only, never in build/;
# O2_BUILD names a folder already built with those flags to use instead of build-O2/ (CI gives
# build/, which scripts/test.sh has just built so: the same flags, only warnings as errors, and
# whose tests run meanwhile).
#   [O2_BUILD=DIR] scripts/determinism.sh [TICKS]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks="${1:-36000}"
jobs="$(nproc)"
o2="${O2_BUILD:-build-O2}"
if [[ $o2 == build-O2 ]]; then
    bash scripts/configure.sh build-O2 -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-O2 -j"$jobs" --target quadrelon-sim quadrelon-setup game_data >/dev/null
fi
bash scripts/configure.sh build-O0 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O0
cmake --build build-O0 -j"$jobs" --target quadrelon-sim >/dev/null
bash scripts/configure.sh build-fuzz -DQUADRELON_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$jobs" --target quadrelon-sim >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Random key presses from a fixed generator: the game's keys, now and then Enter (start a game,
# leave the game-over screen, end a name entry) and the view keys. Up and Down are left out: in
# the menus they would sooner or later choose "EXIT" and end the run.
make_script() {
    awk -v seed="$1" -v ticks="$ticks" 'BEGIN {
        split("LEFT RIGHT Q A W S E D SPACE LCTRL F1 KP_PLUS TAB ENTER", keys, " ")
        state = seed
        print "0 press ENTER"
        for (tick = 5; tick < ticks; tick += 2 + state % 11) {
            state = (state * 1103515245 + 12345) % 2147483648
            key = keys[1 + int(state / 65536) % 14]
            if (key == "ENTER" && state % 3 != 0) key = "SPACE"
            print tick " press " key
        }
    }'
}

# A game folder of its own for each run, with the data and default settings.
fresh_game_folder() {
    rm -rf "$work/game"
    mkdir "$work/game"
    cp -r "$o2/game/dane" "$o2/game/Klocki" "$work/game/"
    "$o2/game/quadrelon-setup" --dir "$work/game" >/dev/null
}

status=0
for seed in 1 2 3; do
    make_script "$seed" >"$work/script"
    for build in "O2=$o2" O0=build-O0 fuzz=build-fuzz; do
        name=${build%%=*} dir=${build#*=}
        fresh_game_folder
        "$dir/game/quadrelon-sim" --dir "$work/game" --seed "$seed" --ticks "$ticks" --script "$work/script" \
            --state-hashes "$work/$name.hashes" --out "$work/$name.json"
    done
    lines=$(wc -l <"$work/O2.hashes")
    if cmp -s "$work/O2.hashes" "$work/O0.hashes" && cmp -s "$work/O2.hashes" "$work/fuzz.hashes" &&
        cmp -s "$work/O2.json" "$work/O0.json" && cmp -s "$work/O2.json" "$work/fuzz.json"; then
        echo "seed $seed: $lines state hashes identical at -O0, -O2 and under the sanitizers (last: $(tail -1 "$work/O2.hashes"))"
    else
        echo "seed $seed: the state hashes or the final states differ:"
        diff "$work/O2.hashes" "$work/O0.hashes" | head -3 || true
        diff "$work/O2.hashes" "$work/fuzz.hashes" | head -3 || true
        status=1
    fi
done
# The bot plays whole games from level 12 (pieces fall a layer every 5 ticks) with bonuses on,
# through bombs, earthquakes, falling and disappearing blocks in tall stacks.
bot_script() {
    printf '0 press DOWN\n3 press DOWN\n6 press DOWN\n9 press DOWN\n12 press DOWN\n15 press DOWN\n'
    for tick in $(seq 18 3 50); do echo "$tick press RIGHT"; done
    for tick in 54 57 60 63 66 69; do echo "$tick press UP"; done
}
bot_script >"$work/bot_script"
for seed in 1 2; do
    for build in "O2=$o2" O0=build-O0 fuzz=build-fuzz; do
        name=${build%%=*} dir=${build#*=}
        fresh_game_folder
        "$dir/game/quadrelon-sim" --dir "$work/game" --bot --games 3 --seed "$seed" --ticks "$ticks" \
            --script "$work/bot_script" --state-hashes "$work/$name.hashes" --out "$work/$name.json"
    done
    if cmp -s "$work/O2.hashes" "$work/O0.hashes" && cmp -s "$work/O2.hashes" "$work/fuzz.hashes" &&
        cmp -s "$work/O2.json" "$work/O0.json" && cmp -s "$work/O2.json" "$work/fuzz.json"; then
        echo "bot seed $seed: $(wc -l <"$work/O2.hashes") state hashes identical; games: $(head -c -1 "$work/O2.json" | tr '\n' ' ')"
    else
        echo "bot seed $seed: the state hashes or the games differ"
        status=1
    fi
done
exit $status
