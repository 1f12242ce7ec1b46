#!/usr/bin/env bash
# Plays the built game in a window of its own virtual X display, as a player does, with xdotool.
# usage: window_test.sh GAME_DIR CLOSE_WINDOW_TOOL SCENARIO [KEEP_DIR]
# Scenarios: play, mouse_menu, title_exit, close_button, fullscreen_yes, fullscreen_no,
# fullscreen_exact, fullscreen_other_refresh, alt_enter_exclusive, fullscreen_crash, off_screen_window, installed, watch_replay,
# practice_close, practice_sigterm, missing_texture, no_gl, no_display, no_sound_device, demo. KEEP_DIR receives the screen pictures taken on the way.
# The scenario title_cpu tests nothing: it prints the processor time the title screen takes over
# 10 s, with the options of the game in GAME_ARGS (e.g. GAME_ARGS="--max-fps 0").
# Each step waits for what it needs (a window, a file, a picture, the game's end) rather than for
# a fixed time, so a loaded machine makes a scenario slower, not failed.
set -uo pipefail

game_dir=$1 close_window=$2 scenario=$3 keep_dir=${4:-}
work=$(mktemp -d)
game_pid="" xvfb_pid=""

# Runs the command every 0.05 s until it succeeds, for at most LIMIT seconds; false if it never did.
within() {
    local limit=$1 deadline
    shift
    deadline=$(($(date +%s%N) + limit * 1000000000))
    until "$@"; do
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.05
    done
}

gone() { ! kill -0 "$1" 2>/dev/null; }

finish() {
    [[ -n $game_pid ]] && kill -9 "$game_pid" 2>/dev/null
    # Ours gone before the next test starts its own, which might otherwise meet it on its way out.
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && within 10 gone "$xvfb_pid"
    chmod -R u+w "$work" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL ($scenario): $*" >&2
    [[ -n ${DISPLAY:-} ]] && keep_screen failed 2>/dev/null
    [[ -f $work/game/out.txt ]] && sed 's/^/  game: /' "$work/game/out.txt" >&2
    if [[ -f $work/xvfb.txt ]]; then
        local server="running"
        kill -0 "$xvfb_pid" 2>/dev/null || server="gone"
        xdpyinfo >/dev/null 2>&1 || server+=", not answering"
        echo "  display $DISPLAY ($server), Xvfb: $(tail -3 "$work/xvfb.txt")" >&2
    fi
    exit 1
}

# Waits as within does, or fails naming what it waited for.
wait_until() {
    local limit=$1 what=$2
    shift 2
    within "$limit" "$@" || fail "waited $limit s for $what"
}

# A game folder of our own: the binary beside its data and a configuration without sound, as
# the virtual display has no sound card.
make_game_folder() {
    mkdir -p "$work/game"
    cp "$game_dir/quadrelon" "$work/game/"
    ln -s "$(cd "$game_dir" && pwd)/dane" "$work/game/dane"
    cp -r "$game_dir/Klocki" "$work/game/"
    "$game_dir/quadrelon-setup" --dir "$work/game" --sound off "$@" >/dev/null || fail "quadrelon-setup"
}

settings="$work/game/Quadrelon.kfg"

put_byte() { printf "$(printf '\\x%02x' "$2")" | dd of="$settings" bs=1 seek="$1" conv=notrunc status=none; }
put_int32() {
    for shift in 0 8 16 24; do put_byte $(($1 + shift / 8)) $((($2 >> shift) & 255)); done
}
byte_at() { od -An -tu1 -j "$1" -N1 "$settings" | tr -d ' '; }

# A virtual display of our own. Xvfb takes the first number whose sockets it can bind and names it
# only then; it must then be seen running and answering, else another is started. Without
# -noreset the server resets as its last client leaves and drops a client connecting meanwhile:
# the game, just after a look at the display.
start_display() {
    local line number
    for _ in 1 2 3 4 5; do
        exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.txt" & echo "pid $!")
        number=""
        for _ in 1 2; do
            read -r -t 30 line <&3 || break
            if [[ $line == pid* ]]; then xvfb_pid=${line#pid }; else number=$line; fi
        done
        export DISPLAY=":$number"
        [[ -n $number ]] && within 30 display_answers && return
        kill "$xvfb_pid" 2>/dev/null
    done
    fail "Xvfb did not start"
}
display_answers() { kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo >/dev/null 2>&1; }

start_game() {
    (cd "$work" && exec "$work/game/quadrelon" "$@" >"$work/game/out.txt" 2>&1) &
    game_pid=$!
}

# Sets window to the id of a mapped window with exactly this title (message boxes carry UTF-8
# titles that xdotool's name search does not read), leaving out one of the optional size.
find_window() {
    local title=$1 not_size=${2:-} id info
    window=""
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\": " | awk '{print $1}'); do
        info=$(xwininfo -id "$id" 2>/dev/null) || continue
        grep -q 'IsViewable' <<<"$info" || continue
        [[ -n $not_size && $(awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}' <<<"$info") == "$not_size" ]] &&
            continue
        window=$id
        return 0
    done
    return 1
}

window_or_end() { find_window Quadrelon 241x51 || gone "$game_pid"; }

size_of() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
size_is() { [[ $(size_of "$1") == "$2" ]]; }

# Something was drawn in the window: not all of it is one colour.
drawn() {
    local figures
    figures=$(import -window "$1" miff:- 2>/dev/null | convert miff:- -scale '64x48!' -format '%k %[mean]' info: 2>/dev/null) ||
        return 1
    [[ -n $figures ]] && { [[ ${figures%% *} -gt 1 ]] || [[ ${figures#* } != 0 ]]; }
}
expect_drawn() { drawn "$1" || fail "the window is black"; }

# The game's window (not the please-wait notice of the same title), focused for the keys. The
# game shows it as its loop begins; a first frame drawn says the loop runs.
main_window() {
    wait_until 60 "the game's window" window_or_end
    [[ -n $window ]] || fail "the game ended before it showed its window"
    xdotool windowfocus "$window" 2>/dev/null
    wait_until 30 "a frame in the game's window" drawn "$window"
}

# Each key goes down and straight up again, 20 ms before the next. The game keeps presses that
# came and went between two of its ticks and shows them to its ticks one by one, in order, each
# after a tick without it. A key still held at a tick counts as the press it last showed, so a
# hold would merge two quick presses of one key (Down Down) into one whenever a slow frame
# brings both to the same ticks.
press() {
    local chain=() key
    for key in "$@"; do chain+=(keydown "$key" keyup "$key" sleep 0.02); done
    xdotool "${chain[@]}"
}

keep_screen() {
    [[ -z $keep_dir ]] && return
    mkdir -p "$keep_dir" && import -window root "$keep_dir/$scenario-$1.png"
}

# Pictures of the window at its first size, 816 x 612: the share of a region's pixels that pass
# an -fx test, and a fingerprint of which do.
share_in() {
    import -window "$window" -crop "$1" miff:- 2>/dev/null | convert miff:- -fx "$2" -format '%[fx:mean]' info: 2>/dev/null ||
        echo 0
}
marks_in() { import -window "$window" -crop "$1" miff:- 2>/dev/null | convert miff:- -fx "$2" -format '%#' info: 2>/dev/null; }
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

hud_gold='r > 0.8 && g > 0.6 && b < 0.5'
chosen_red='r > 0.6 && g < 0.55 && b > 0.25 && b < 0.55'
mark_red='r > 0.6 && g < 0.45 && b < 0.45'
practice_blue='abs(r - 0.36) < 0.04 && abs(g - 0.72) < 0.04 && abs(b - 0.9) < 0.04'
name_blue='abs(r - 0.4) < 0.02 && abs(g - 0.7) < 0.02 && b > 0.98'
hud_score=160x30+16+12 top_mark=200x40+300+0 practice_mark=150x25+334+567
brightness_line=490x20+46+194 name_line=816x30+0+330

# The game's score in the corner: a game is on and not paused.
playing() { more_than "$(share_in $hud_score "$hud_gold")" 0.04; }
# The red REPLAY mark at the top while a replay is shown.
watching() { more_than "$(share_in $top_mark "$mark_red")" 0.05; }
# The blue PRACTICE mark at the bottom of a game taken over from a replay.
practising() { more_than "$(share_in $practice_mark "$practice_blue")" 0.03; }
# The pause menu hides the score: a game seen playing is paused once it is gone.
paused() { ! playing; }

# A recorded game runs 1.2 s at least: its piece dropped lands (in some 40 ticks) and its replay
# carries a state hash (one each 60 ticks) for the playback to check. The screen shows no count
# of ticks, and a landing looks different with each well's colours.
note_game_start() { game_started=$(date +%s%N); }
let_a_hash_pass() {
    local left=$((game_started + 1200000000 - $(date +%s%N)))
    ((left > 0)) && sleep "$(awk -v n=$left 'BEGIN { printf "%.3f", n / 1e9 }')"
    return 0
}

marks_differ() { [[ $(marks_in "$1" "$2") != "$3" ]]; }

# The letters of the name on the game-over screen, from the first column with two pixels of its
# colour: its line (the name and a cursor place, centred, 22 of 800 units a character) begins there.
name_letters_are() {
    local left
    left=$(import -window "$window" -crop $name_line miff:- 2>/dev/null |
        convert miff:- -fx "$name_blue" -scale '816x1!' -threshold 5% txt:- 2>/dev/null |
        awk -F '[,:]' '/#FFFFFF/ { print $1; exit }')
    awk -v x="${left:-408}" -v n="$1" 'BEGIN { l = int(2 * (408 - x) / 22.44 + 0.5) - 1; exit !((l < 0 ? 0 : l) == n) }'
}

# The game-over screen's name entry ignores the keys of its first 20 ticks, so that keys meant for
# the game do not type; nothing on the screen tells when they are over: a hold of 30 ticks.
let_entry_listen() { sleep 0.5; }

# Files that appear.
saved() { compgen -G "$1" >/dev/null; }

# The game ends within 30 s with this exit status.
expect_status() {
    within 30 gone "$game_pid" || fail "the game did not end within 30 s"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [[ $status == "$1" ]] || fail "exit status $status, expected $1"
}

expect_settings_saved() { [[ $(byte_at 20) == 0 ]] || fail "the settings were not written"; }
expect_settings_untouched() { [[ $(byte_at 20) == 7 ]] || fail "the settings were written"; }

# Full screen on the desktop's mode is the window manager's work, as on a player's desktop.
window_manager_runs() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    wait_until 30 "the window manager" window_manager_runs
}

# Alt+Enter as a player presses it (Enter let go first, or Alt when asked), then the window is of
# the given size.
alt_enter_gives() {
    local size=$1 release=${2:-Return alt}
    read -ra keys <<<"$release"
    xdotool keydown alt keydown Return sleep 0.05 keyup "${keys[0]}" sleep 0.05 keyup "${keys[1]}"
    within 30 size_is "$window" "$size" || fail "Alt+Enter gave a window of $(size_of "$window"), not $size"
}

answer_box() {
    wait_until 60 "a box captioned $1" find_window "$1"
    keep_screen "$(tr ' ' _ <<<"$1")"
    xdotool windowfocus "$window" 2>/dev/null
    press "$2"
}

# Drops pieces in the middle of the well until one cannot enter: the game's replay is saved then.
drop_and_look() { press space && saved "$1/*.qrp"; }
drop_until_game_over() { wait_until 30 "a game over from drops" drop_and_look "$1"; }

case $scenario in
fullscreen_yes | fullscreen_no) make_game_folder --fullscreen yes --set fullscreen_style=exclusive --width 800 --height 600 --refresh 75 ;; # Xvfb lacks it
fullscreen_exact) make_game_folder --fullscreen yes --set fullscreen_style=exclusive --width 1024 --height 768 ;;
fullscreen_desktop) make_game_folder --fullscreen yes --width 800 --height 600 ;;
alt_enter_exclusive)
    make_game_folder --set fullscreen_style=exclusive --set window_width=800 --set window_height=600 \
        --width 1024 --height 768 --refresh 75
    ;;
# Xvfb's one mode is 1024 x 768 at a rate it does not give: 75 Hz is not there, the size is.
fullscreen_other_refresh | fullscreen_crash)
    make_game_folder --fullscreen yes --set fullscreen_style=exclusive --width 1024 --height 768 --refresh 75
    ;;
demo) make_game_folder --set demo_after_seconds=2 ;;
no_sound_device) make_game_folder --sound on ;;
*) make_game_folder ;;
esac
put_byte 20 7 # music_volume: every save writes 0 there
[[ $scenario == no_display ]] || start_display

# Starts the game, plays a piece and quits from the pause menu, back on the title: a replay saved.
# The key that closes the game-over screen is followed by a look at the keys for the title's menu
# alone, which would take a key of the title's own (R, L, H, T) sent as quickly: Escape, which does
# nothing there, takes that place.
quit_a_recorded_game() {
    start_game
    main_window
    press Return
    wait_until 30 "the game started" playing
    note_game_start
    press Left space
    let_a_hash_pass
    press Escape Down Down Down Return
    wait_until 30 "the replay of the game quit" saved "$work/game/replays/*.qrp"
    let_entry_listen
    press Return Escape # BACK TO TITLE
}

case $scenario in
play)
    start_game
    main_window
    # A first start: the 4:3 size that fits 80 % of the 1024 x 768 desktop.
    [[ $(size_of "$window") == 816x612 ]] || fail "window of $(size_of "$window"), not the 816 x 612 of a first start"
    expect_drawn "$window"
    keep_screen title
    press Return Left Right q space
    wait_until 30 "the game started" playing
    press Print
    wait_until 30 "a picture saved by Print Screen" saved "$work/game/screenshots/quadrelon-*.png"
    shot=$(compgen -G "$work/game/screenshots/quadrelon-*.png" | head -1)
    [[ $(basename "$shot") =~ ^quadrelon-[0-9]{8}-[0-9]{6}\.png$ ]] || fail "screenshot named $(basename "$shot")"
    [[ $(identify -format '%wx%h' "$shot") == 816x612 ]] || fail "screenshot of $(identify -format '%wx%h' "$shot")"
    [[ -n $keep_dir ]] && cp "$shot" "$keep_dir/play-print-screen.png"
    keep_screen game
    # Escape pauses; brightness one step up; down to "EXIT TO SYSTEM".
    press Escape Down Right Down Down Down
    keep_screen pause
    press Return
    expect_status 0
    expect_settings_saved
    [[ $(byte_at 17) == 2 ]] || fail "brightness $(byte_at 17) saved, expected 2"
    ;;
replays)
    # A game quit from the pause menu, then one cut by the close button: both saved to replays/,
    # the second marked unfinished, and both play back headless with every hash as recorded.
    start_game
    main_window
    press Return
    wait_until 30 "the game started" playing
    note_game_start
    press Left Right q space
    let_a_hash_pass
    press Escape Down Down Down Return
    wait_until 30 "the replay of the game quit" saved "$work/game/replays/*.qrp"
    "$close_window" "$window" || fail "cannot ask the window to close"
    expect_status 0
    start_game
    main_window
    press Return
    wait_until 30 "the game started" playing
    note_game_start
    press Right space
    let_a_hash_pass
    "$close_window" "$window" || fail "cannot ask the window to close"
    expect_status 0
    mapfile -t replays < <(compgen -G "$work/game/replays/*.qrp" | sort)
    [[ ${#replays[@]} == 2 ]] || fail "${#replays[@]} replays saved, expected 2"
    [[ $(basename "${replays[0]}") =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}_[A-Za-z]+_[0-9]+x[0-9]+x[0-9]+_[0-9]{6}(_best)?\.qrp$ ]] ||
        fail "replay named $(basename "${replays[0]}")"
    [[ ${replays[1]} == *_unfinished.qrp ]] || fail "the cut game's replay is $(basename "${replays[1]}")"
    for replay in "${replays[@]}"; do
        "$game_dir/quadrelon-sim" --dir "$work/game" --replay "$replay" >/dev/null 2>"$work/sim.txt" ||
            fail "$(basename "$replay") does not play back: $(cat "$work/sim.txt")"
    done
    ;;
watch_replay)
    # A game quit from the pause menu; then R on the title, the newest replay watched and sped up,
    # and taken over with T: the practice game, quit in turn, is saved as a practice replay.
    quit_a_recorded_game
    press r Return
    wait_until 30 "the replay shown" watching
    press Up
    keep_screen watching
    expect_drawn "$window"
    press Home t
    wait_until 30 "the practice game" practising
    keep_screen practice
    press space Escape Down Down Down Return
    wait_until 30 "the practice replay" saved "$work/game/replays/*_practice.qrp"
    keep_screen practice-over
    let_entry_listen
    # The key that closes the game-over screen is followed by a look at the keys for the title's
    # menu, which sees Up there when it came as quickly.
    press Return Up Return # EXIT
    expect_status 0
    practice=$(compgen -G "$work/game/replays/*_practice.qrp" | head -1)
    "$game_dir/quadrelon-sim" --dir "$work/game" --replay "$practice" >/dev/null 2>"$work/sim.txt" ||
        fail "$(basename "$practice") does not play back: $(cat "$work/sim.txt")"
    ;;
mouse_menu)
    start_game
    main_window
    press Return
    wait_until 30 "the game started" playing
    # The player makes the window smaller; "MENU" stays at virtual x 5..60, y 10..20 of 800 x 480.
    # The game hears of the new size before the click, which comes after it.
    xdotool windowsize "$window" 640 400
    wait_until 30 "the window made 640 x 400" size_is "$window" 640x400
    xdotool mousemove --window "$window" 24 387 click 1
    wait_until 30 "the game paused by the click on MENU" paused
    # Only a paused game has the menu that ends the run.
    press Down Down Down Down Return
    expect_status 0
    expect_settings_saved
    ;;
alt_enter)
    start_window_manager
    start_game
    main_window
    # Alt+Enter: full screen on the desktop's own mode and back; the title menu never sees the
    # Enter, or "NEW GAME" would start a game and "EXIT" below would never come.
    alt_enter_gives 1024x768
    expect_drawn "$window"
    keep_screen full-screen
    alt_enter_gives 816x612 "alt Return"
    press Up Return
    expect_status 0
    kill "$wm_pid"
    ;;
alt_enter_exclusive)
    # In the exclusive style Alt+Enter switches the display to the settings' size (at the rate the
    # display has, without a question), and back to the window the player had.
    start_window_manager
    start_game
    main_window
    [[ $(size_of "$window") == 800x600 ]] || fail "a window of $(size_of "$window") before Alt+Enter"
    alt_enter_gives 1024x768
    game_window=$window
    find_window "Vumo GL" && fail "asked whether to play in a window"
    window=$game_window
    expect_drawn "$window"
    alt_enter_gives 800x600
    press Up Return
    expect_status 0
    kill "$wm_pid"
    ;;
fullscreen_desktop)
    # The desktop's own mode, no switch and no question: the window covers the screen.
    start_window_manager
    start_game
    main_window
    within 30 size_is "$window" 1024x768 || fail "a desktop full screen of $(size_of "$window")"
    expect_drawn "$window"
    press Up Return
    expect_status 0
    kill "$wm_pid"
    ;;
remembered_window)
    # The player makes the window 640 x 400 and closes the game; the next start opens it so.
    start_game
    main_window
    xdotool windowsize "$window" 640 400
    wait_until 30 "the window made 640 x 400" size_is "$window" 640x400
    press Up Return
    expect_status 0
    grep -q '^window_width = 640$' "$work/game/Quadrelon.ini" || fail "window_width not saved: $(cat "$work/game/Quadrelon.ini")"
    start_game
    main_window
    [[ $(size_of "$window") == 640x400 ]] || fail "the window opened at $(size_of "$window"), not 640x400"
    press Up Return
    expect_status 0
    ;;
off_screen_window)
    # A Quadrelon.ini from a larger desktop: the window comes onto the 1024 x 768 display, with a note.
    printf 'window_x = 16384\nwindow_y = 16384\nwindow_width = 16384\nwindow_height = 16384\n' >"$work/game/Quadrelon.ini"
    start_game
    main_window
    [[ $(size_of "$window") == 1024x768 ]] || fail "the window opened at $(size_of "$window"), not 1024x768"
    corner=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x "," y}')
    [[ $corner == 0,0 ]] || fail "the window opened at $corner, not 0,0"
    grep -q "^Quadrelon: no display shows the window of 16384 x 16384 at 16384,16384 in Quadrelon.ini; it opens 1024 x 768 at 0,0 on display 0$" "$work/game/out.txt" ||
        fail "no note of the window's new place"
    press Up Return
    expect_status 0
    ;;
demo)
    # Left alone on the title with EXIT chosen, the window shows a demo with its red DEMO mark at
    # the top; Space brings the title back with EXIT still chosen, so Return leaves the game.
    start_game
    main_window
    press Up
    title_red=$(share_in $top_mark "$mark_red")
    demo_shown() {
        demo_red=$(share_in $top_mark "$mark_red")
        awk -v t="$title_red" -v d="$demo_red" 'BEGIN { exit !(d > t + 0.02) }'
    }
    # The demo is due 2 s after the last key; a slow start of the game may take longer.
    within 60 demo_shown || fail "no DEMO mark: red share of the top $demo_red, on the title $title_red"
    keep_screen demo
    press space
    wait_until 30 "the title back" eval '! demo_shown'
    keep_screen back
    press Return
    expect_status 0
    compgen -G "$work/game/replays/*" >/dev/null && fail "the demo was recorded: $(ls "$work/game/replays")"
    ;;
focus_pause)
    start_game
    main_window
    press Return
    wait_until 30 "the game started" playing
    # Another window takes the keyboard: the game pauses with its menu, and stays paused when
    # the player comes back, so four Downs reach "EXIT TO SYSTEM" instead of moving the piece.
    xmessage -name other "another window" &
    other_pid=$!
    other_shown() { other=$(xdotool search --onlyvisible --name '^other$' 2>/dev/null | head -1); [[ -n $other ]]; }
    wait_until 30 "the other window" other_shown
    xdotool windowfocus "$other"
    wait_until 30 "the game paused as the other window took the keyboard" paused
    keep_screen other-window
    xdotool windowfocus "$window"
    keep_screen back
    press Down Down Down Down Return
    expect_status 0
    kill "$other_pid" 2>/dev/null
    ;;
title_exit)
    start_game
    main_window
    press Up Return # the menu wraps round to "EXIT"
    expect_status 0
    expect_settings_saved
    ;;
close_button)
    start_game
    main_window
    # "OPTIONS" (above DAILY CHALLENGE and EXIT), then "SCREEN BRIGHTNESS" one step up; the close
    # waits for the step to show.
    press Up Up Up Return Down
    brightness_chosen() { more_than "$(share_in $brightness_line "$chosen_red")" 0.05; }
    wait_until 30 "SCREEN BRIGHTNESS chosen in the options" brightness_chosen
    bar=$(marks_in $brightness_line "$chosen_red")
    press Right
    wait_until 30 "the brightness bar one step up" marks_differ $brightness_line "$chosen_red" "$bar"
    keep_screen options
    "$close_window" "$window" || fail "cannot ask the window to close"
    expect_status 0
    expect_settings_saved
    [[ $(byte_at 17) == 2 ]] || fail "brightness $(byte_at 17) saved, expected 2"
    ;;
fullscreen_yes)
    start_game
    answer_box "Vumo GL" Return
    main_window
    [[ $(size_of "$window") == 800x600 ]] || fail "window of $(size_of "$window") instead of 800 x 600"
    expect_drawn "$window"
    press Up Return
    expect_status 0
    expect_settings_saved
    ;;
fullscreen_no)
    start_game
    answer_box "Vumo GL" Escape
    answer_box "ERROR" Return
    expect_status 1
    expect_settings_untouched
    ;;
fullscreen_exact)
    put_int32 12 0 # Xvfb's only mode gives no refresh rate
    start_game
    main_window
    [[ $(size_of "$window") == 1024x768 ]] || fail "window of $(size_of "$window") instead of the whole screen"
    expect_drawn "$window"
    keep_screen fullscreen
    press Up Return
    expect_status 0
    expect_settings_saved
    ;;
fullscreen_other_refresh)
    start_game
    main_window
    game_window=$window
    find_window "Vumo GL" && fail "asked whether to play in a window"
    [[ $(size_of "$game_window") == 1024x768 ]] || fail "window of $(size_of "$game_window") instead of the whole screen"
    expect_drawn "$game_window"
    keep_screen fullscreen
    window=$game_window
    press Up Return
    expect_status 0
    expect_settings_saved
    ;;
fullscreen_crash)
    ulimit -c 0
    start_game
    main_window
    kill -SEGV "$game_pid"
    # Dies of the signal (139), or of the alarm (142) when the signal came while the game was
    # inside Xlib, which the restoring cannot enter then: either way at once, never hanging.
    within 15 gone "$game_pid"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [[ $status == 139 || $status == 142 ]] || fail "exit status $status after SIGSEGV"
    grep -q "putting the desktop's display mode back" "$work/game/out.txt" || fail "the crash did not restore the mode"
    expect_settings_untouched
    ;;
missing_texture)
    rm "$work/game/dane"
    cp -r "$game_dir/dane" "$work/game/dane"
    rm "$work/game/dane/syf.tga"
    start_game
    within 60 find_window "ERROR" || fail "no message of the missing texture"
    # The message is not left under the notice, which stays on top.
    find_window Quadrelon && fail "the please-wait notice is still up"
    answer_box "ERROR" Return
    expect_status 1
    expect_settings_untouched
    ;;
no_gl)
    # Without its GL library SDL can give the window no GL pixel format.
    SDL_OPENGL_LIBRARY=/nonexistent/libGL.so.1 start_game
    answer_box "Error" Return
    expect_status 1
    expect_settings_untouched
    ;;
practice_close | practice_sigterm)
    # A game quit from the pause menu is recorded; then the player sets another brightness. The
    # game watched and taken over plays on with the recorded settings, yet the close keeps the
    # player's own and saves the practice game as a cut replay.
    quit_a_recorded_game
    press Up Return # EXIT
    expect_status 0
    own=$(($(byte_at 17) == 3 ? 2 : 3))
    put_byte 17 "$own"
    start_game
    main_window
    # Taken over from its start: the watched game is short, and at its end there is nothing to take.
    press r Return
    wait_until 30 "the replay shown" watching
    press Home t
    wait_until 30 "the practice game" practising
    keep_screen practice
    case $scenario in
    practice_close) "$close_window" "$window" || fail "cannot ask the window to close" ;;
    practice_sigterm) kill -TERM "$game_pid" ;;
    esac
    expect_status 0
    [[ $(byte_at 17) == "$own" ]] || fail "brightness $(byte_at 17) saved, expected the player's own $own"
    compgen -G "$work/game/replays/*_practice_unfinished.qrp" >/dev/null ||
        fail "no cut practice replay: $(ls "$work/game/replays")"
    ;;
name_entry_close | name_entry_sigterm | name_entry_sighup)
    start_game
    main_window
    press Return
    drop_until_game_over "$work/game/replays"
    keep_screen game-over
    let_entry_listen
    # The name offered, and any Space typed after the game ended, make way for "WIN"; the end
    # comes once the screen shows it typed.
    press $(printf 'BackSpace %.0s' {1..21})
    wait_until 30 "the name offered cleared" name_letters_are 0
    press shift+w i n
    wait_until 30 "WIN typed" name_letters_are 3
    case $scenario in
    name_entry_close) "$close_window" "$window" || fail "cannot ask the window to close" ;;
    name_entry_sigterm) kill -TERM "$game_pid" ;;
    name_entry_sighup) kill -HUP "$game_pid" ;;
    esac
    expect_status 0
    expect_settings_saved
    grep -qa "WIN" "$work/game/Klocki/Basic.rek" || fail "the entry is not in Basic.rek"
    ;;
installed)
    # Installed as a packager lays it down, read-only, for a player with an empty home: the first
    # start shows the title screen with the default settings, and the player's files go to the
    # XDG folders, nothing into the installed tree or the working folder.
    root="$work/root"
    DESTDIR="$root" cmake --install "$game_dir/.." --prefix /usr >/dev/null || fail "cmake --install"
    chmod -R a-w "$root"
    tree_before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
    export HOME="$work/home" XDG_DATA_HOME="$work/data"
    unset XDG_CONFIG_HOME
    mkdir -p "$HOME"
    (cd "$work" && ALSOFT_DRIVERS=null exec "$root/usr/bin/quadrelon" >"$work/out.txt" 2>&1) &
    game_pid=$!
    main_window
    expect_drawn "$window"
    keep_screen title
    press Return
    drop_until_game_over "$XDG_DATA_HOME/quadrelon/replays"
    let_entry_listen
    # After the Return that closes the game-over screen the title's menu may see the Up at once.
    press $(printf 'BackSpace %.0s' {1..21}) shift+w i n Return Up Return # EXIT
    expect_status 0
    settings_file="$HOME/.config/quadrelon/Quadrelon.kfg"
    [[ -s $settings_file ]] || fail "no settings in $settings_file"
    # The installed quadrelon-setup, without --dir, reads the player's settings.
    "$root/usr/bin/quadrelon-setup" --show | grep -q "WIN" || fail "quadrelon-setup --show: $("$root/usr/bin/quadrelon-setup" --show 2>&1)"
    [[ -f $HOME/.config/quadrelon/Quadrelon.ini ]] || fail "no Quadrelon.ini beside them"
    [[ $(stat -c %a "$HOME/.config/quadrelon") == 700 ]] || fail "the config folder is not private"
    grep -qa "WIN" "$XDG_DATA_HOME/quadrelon/Klocki/Basic.rek" || fail "the entry is not in the data folder's Basic.rek"
    [[ $(cd "$root" && find . -printf '%p %s %T@\n' | sort) == "$tree_before" ]] || fail "the installed tree changed"
    for file in Quadrelon.kfg Quadrelon.ini Klocki screenshots; do
        [[ ! -e $work/$file ]] || fail "$file written into the working folder"
    done
    chmod -R u+w "$root"
    ;;
title_cpu)
    read -ra game_args <<<"${GAME_ARGS:-}"
    start_game "${game_args[@]}"
    main_window
    sleep 2 # the title settles before it is measured
    cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
    before=$(cpu_ticks) started=$(date +%s.%N)
    sleep 10
    after=$(cpu_ticks) ended=$(date +%s.%N)
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v from="$started" -v to="$ended" \
        'BEGIN {printf "title screen: %.3f CPU seconds per wall second\n", t / hz / (to - from)}'
    press Up Return
    expect_status 0
    ;;
no_sound_device)
    # Sound on, but OpenAL Soft has no backend to open: the box tells so, Enter goes on to the
    # title, and a piece is played before the game is left from the pause menu.
    ALSOFT_DRIVERS=none start_game
    answer_box "Blad!" Return
    main_window
    expect_drawn "$window"
    keep_screen title
    press Up Up Up Return # OPTIONS, above DAILY CHALLENGE and EXIT
    sleep 0.3
    keep_screen options
    press Down Down Down Down Down Down Down Down Return # BACK TO MENU
    press Return
    sleep 1
    press Left space
    sleep 0.5
    keep_screen game
    press Escape Down Down Down Down Return # EXIT TO SYSTEM
    expect_status 0
    expect_settings_saved
    ;;
no_display)
    (unset DISPLAY WAYLAND_DISPLAY; cd "$work" && exec "$work/game/quadrelon" >"$work/out.txt" 2>&1)
    status=$?
    [[ $status == 1 ]] || fail "exit status $status without a display"
    grep -q "needs a desktop session" "$work/out.txt" || fail "no clear message: $(cat "$work/out.txt")"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "ok: $scenario"
