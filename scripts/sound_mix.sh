#!/usr/bin/env bash
# Records what a player hears: the bot plays a game headless (quadrelon-sim --bot) on a small well
# with bonuses, where layers clear often and bonus events and bombs come on top; the built game
# then shows that game's replay in a window of its own virtual X display, with OpenAL Soft writing
# its mix to a wave file, after walking the title menu and before walking the replays page (the
# menu sounds). Then prints the level figures of the recording and its clicks (tests/mix_figures.h).
# usage: scripts/sound_mix.sh [BUILD_DIR] [SECONDS] [OUT.wav]   (build, 90, build/sound_mix.wav)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build} seconds=${2:-90} out=$(realpath -m "${3:-$build/sound_mix.wav}")
game_dir=$build/game close_window=$build/tests/close_window figures=$build/tests/mix-figures
for need in "$game_dir/quadrelon" "$game_dir/quadrelon-setup" "$game_dir/quadrelon-sim" "$close_window" "$figures"; do
    [[ -x $need ]] || { echo "sound_mix: build $need first (cmake --build $build)" >&2; exit 2; }
done

work=$(mktemp -d)
game_pid="" xvfb_pid=""
finish() {
    [[ -n $game_pid ]] && kill -9 "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

# The game beside its data, sound on at full volume, on a 4 x 4 x 12 well with bonuses: the bot
# clears about 11 layers a minute there and meets a bonus event about every 20 seconds.
mkdir -p "$work/game"
cp "$game_dir/quadrelon" "$work/game/"
ln -s "$(cd "$game_dir" && pwd)/dane" "$work/game/dane"
cp -r "$game_dir/Klocki" "$work/game/"
"$game_dir/quadrelon-setup" --dir "$work/game" --defaults --sound on --volume 25 >/dev/null
put_int32() {
    for shift in 0 8 16 24; do
        printf "$(printf '\\x%02x' $((($2 >> shift) & 255)))" |
            dd of="$work/game/Quadrelon.kfg" bs=1 seek=$(($1 + shift / 8)) conv=notrunc status=none
    done
}
put_int32 82 4 # well_width
put_int32 86 4 # well_depth
"$game_dir/quadrelon-sim" --dir "$work/game" --bot --seed 2 --ticks $((seconds * 60)) >"$work/bot.txt"

cat >"$work/alsoft.conf" <<EOF
[general]
drivers=wave
channels=stereo
sample-type=int16
frequency=44100
hrtf=false
[wave]
file=$out
EOF

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r -t 10 first <&3 && read -r -t 10 second <&3 || { echo "sound_mix: Xvfb did not start" >&2; exit 1; }
for line in "$first" "$second"; do
    if [[ $line == pid* ]]; then xvfb_pid=${line#pid }; else export DISPLAY=":$line"; fi
done

(cd "$work/game" && ALSOFT_CONF="$work/alsoft.conf" exec ./quadrelon >"$work/out.txt" 2>&1) &
game_pid=$!
# The game's window, not the please-wait notice of the same title.
window=""
for _ in $(seq 200); do
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F '"Quadrelon": ' | awk '{print $1}'); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        grep -q IsViewable <<<"$info" && ! grep -q 'Width: 241$' <<<"$info" && window=$id
    done
    [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { echo "sound_mix: no game window" >&2; cat "$work/out.txt" >&2; exit 1; }
xdotool windowfocus "$window" 2>/dev/null
sleep 0.5

press() {
    for key in "$@"; do
        xdotool keydown "$key" && sleep 0.08 && xdotool keyup "$key" && sleep 0.08
    done
}

press Down Down Up Up Down Up     # title menu
press r Down Up Return            # the replays page, the bot's game
sleep $((seconds + 2))
press Escape Down Up Down Escape  # back on the replays page, then the title

kill -0 "$game_pid" 2>/dev/null && "$close_window" "$window"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" || { echo "sound_mix: the game ended with an error" >&2; cat "$work/out.txt" >&2; exit 1; }
game_pid=""

echo "recording: $out"
echo "bot: $(head -1 "$work/bot.txt")"
"$figures" "$out"
