#!/usr/bin/env bash
# Records what a player hears: the built game plays in a window of its own virtual X display, with
# OpenAL Soft writing its mix to a wave file, while xdotool turns, moves and drops pieces and now
# and then walks the pause menu. Then prints the level figures of the recording.
# usage: scripts/sound_mix.sh [BUILD_DIR] [SECONDS] [OUT.wav]   (build, 90, build/sound_mix.wav)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build} seconds=${2:-90} out=$(realpath -m "${3:-$build/sound_mix.wav}")
game_dir=$build/game close_window=$build/tests/close_window
for need in "$game_dir/quadrelon" "$game_dir/quadrelon-setup" "$close_window"; do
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

# The game beside its data, sound on at full volume, on a 3 x 3 x 12 well with three layers
# filled, where random drops complete layers now and then.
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
put_int32 82 3 # well_width
put_int32 86 3 # well_depth
put_int32 94 3 # well_filling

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
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^Quadrelon$' 2>/dev/null | while read -r id; do
        [[ $(xwininfo -id "$id" | awk '/Width:/{print $2}') == 800 ]] && echo "$id"
    done | head -1) || true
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

# The same game each run, as far as the player's timing goes.
RANDOM=7
actions=(q w e a s d Left Right Up Down q e space)
press Return # new game
end=$((SECONDS + seconds)) next_pause=$((SECONDS + 15))
while ((SECONDS < end)); do
    press "${actions[RANDOM % ${#actions[@]}]}"
    # Once the game is over, the name entry takes the letters and its Escape ends it.
    if ((SECONDS >= next_pause)); then
        press Escape Down Down Up Escape # pause menu moves, then back to the game
        next_pause=$((SECONDS + 15))
    fi
done

kill -0 "$game_pid" 2>/dev/null && "$close_window" "$window"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid" || { echo "sound_mix: the game ended with an error" >&2; cat "$work/out.txt" >&2; exit 1; }
game_pid=""

echo "recording: $out"
sox "$out" -n stats 2>&1 | grep -E 'Pk lev dB|RMS lev dB|RMS Pk dB|Pk count|Length s|Num samples'
clipped=$(sox "$out" -t s16 - 2>/dev/null | od -An -v -td2 -w2 | awk '$1 >= 32767 || $1 <= -32767' | wc -l)
above=$(sox "$out" -t s16 - 2>/dev/null | od -An -v -td2 -w2 | awk '$1 > 26214 || $1 < -26214' | wc -l)
echo "values at full scale: $clipped; above 0.8 of full scale: $above"
