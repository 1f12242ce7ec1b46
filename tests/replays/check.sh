#!/usr/bin/env bash
# Plays every replay of this folder with quadrelon-sim --replay: each must play to its end with
# every recorded state hash equal (exit 0) and end with the score and tick count of expected.txt.
#   tests/replays/check.sh GAMEDIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
cp -r "$game_dir/dane" "$game_dir/Klocki" "$work/game/"
rm -f "$work/game/Klocki/"*.rek
"$game_dir/quadrelon-setup" --dir "$work/game" >/dev/null

status=0
listed=0
while read -r file score ticks; do
    [[ -z $file || $file == \#* ]] && continue
    listed=$((listed + 1))
    played=0
    "$game_dir/quadrelon-sim" --dir "$work/game" --replay "$here/$file" --out "$work/state.json" || played=$?
    if [[ $played != 0 ]]; then
        echo "$file: does not play back (exit status $played)"
        status=1
        continue
    fi
    got_score=$(grep -o '"score":-\?[0-9]*' "$work/state.json" | head -1 | cut -d: -f2)
    got_ticks=$(grep -o '"ticks_run":[0-9]*' "$work/state.json" | cut -d: -f2)
    if [[ $got_score == "$score" && $got_ticks == "$ticks" ]]; then
        echo "$file: score $score after $ticks ticks, as recorded"
    else
        echo "$file: score $got_score after $got_ticks ticks; expected $score after $ticks"
        status=1
    fi
done <"$here/expected.txt"
on_disk=$(find "$here" -name '*.qrp' | wc -l)
if [[ $on_disk != "$listed" ]]; then
    echo "expected.txt lists $listed replays, the folder holds $on_disk"
    status=1
fi
exit $status
