#include "app/replay_viewer.h"

#include "app/practice.h"
#include "app/process_tick.h"
#include "app/replays_page.h"
#include "app/replay_player.h"
#include "app/state_bytes.h"
#include "base/key_codes.h"
#include "config/settings.h"
#include "core/game_state.h"
#include "core/player_input.h"
#include "frontend/replay_marks.h"
#include "input/gamepad.h"
#include "input/scripted_keys.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The whole state after `tick` ticks with what the next tick reads on from: the reader's place
// and the keyboard's last poll and held-poll counts.
struct TSnapshot {
    uint64_t tick;
    std::vector<uint8_t> state;
    TReplayTickReader reader;
    TKeyStates keys_last{};
    std::array<int32_t, 256> held_polls{};
    TPieceStarts undo_states; // a practice replay's
};

struct TViewer {
    TReplay replay;
    TScriptedKeys feed;
    TReplayTickReader reader{replay.tick_bytes, 0};
    uint64_t tick = 0;
    std::vector<TSnapshot> snapshots;
    std::vector<uint64_t> piece_ticks;
    bool paused = false;
    int32_t speed = replay_normal_speed;
    int32_t speed_credit = 0; // quarter ticks due and not yet run
    TKeyStates watcher_last{};
    std::array<int32_t, 256> watcher_held{}; // ticks in a row each of the watcher's keys is down
};

// What was shown before watching, brought back on close.
struct TOutside {
    std::vector<uint8_t> state;
    TGameSettings settings; // the player's own: a game taken over plays with the recorded ones
    TKeyboard keyboard;
    TGamepad pads; // the recorded keys alone reach the watched game: the pads are unplugged
};

std::unique_ptr<TViewer> viewer;
TOutside outside;

constexpr std::array<int32_t, replay_speed_count> speed_quarters = {1, 2, 4, 8, 16, 32};
constexpr std::array<const char*, replay_speed_count> speed_names = {"x1/4", "x1/2", "x1", "x2", "x4", "x8"};
constexpr uint64_t seek_step_ticks = 10 * 60;
const char* const watch_controls =
    "SPACE PAUSE  UP/DOWN SPEED  LEFT/RIGHT 10S  PGUP/PGDN PIECE  HOME/END START/END";
const char* const leave_controls = "T TAKE OVER AS A PRACTICE GAME  ESC BACK";

TSnapshot take_snapshot(const TViewer& v) {
    return {v.tick, state_bytes(), v.reader, keyboard.last, keyboard.held_polls, practice_piece_starts()};
}

void restore_snapshot(TViewer& v, const TSnapshot& snapshot) {
    restore_state_bytes(snapshot.state);
    v.tick = snapshot.tick;
    v.reader = snapshot.reader;
    keyboard.last = snapshot.keys_last;
    keyboard.held_polls = snapshot.held_polls;
    restore_practice_piece_starts(snapshot.undo_states);
}

bool run_replay_tick(TViewer& v) {
    if (!feed_replay_tick(v.reader, v.feed)) return false;
    process_tick();
    v.tick += 1;
    return true;
}

// Ticks run to take snapshots or to reach a seek's target make no sound.
template <typename TRun> void silently(TRun run) {
    const bool started = sound_state.started;
    sound_state.started = false;
    run();
    sound_state.started = started;
}

void take_every_snapshot(TViewer& v) {
    bool falling = game.play_state == ps_falling;
    v.piece_ticks = {0};
    v.snapshots = {take_snapshot(v)};
    while (run_replay_tick(v)) {
        const bool falling_now = game.game_in_progress && game.play_state == ps_falling;
        if (falling_now && !falling) v.piece_ticks.push_back(v.tick);
        falling = falling_now;
        if (v.tick % replay_snapshot_interval == 0) v.snapshots.push_back(take_snapshot(v));
    }
}

std::string clock_text(uint64_t ticks) {
    const uint64_t seconds = ticks / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

void show_marks(const TViewer& v) {
    replay_marks.shown = true;
    replay_marks.time_line = clock_text(v.tick) + " / " + clock_text(v.replay.tick_count) + "  " +
                             speed_names[v.speed] + (v.paused ? "  PAUSED" : "");
    replay_marks.controls_line = watch_controls;
    replay_marks.leave_line = leave_controls;
}

// The piece before the one showing (a press just after a piece appeared goes one further back).
uint64_t previous_piece_tick(const TViewer& v) {
    const auto after = std::lower_bound(v.piece_ticks.begin(), v.piece_ticks.end(), v.tick);
    return after == v.piece_ticks.begin() ? 0 : *std::prev(after);
}

uint64_t next_piece_tick(const TViewer& v) {
    const auto after = std::upper_bound(v.piece_ticks.begin(), v.piece_ticks.end(), v.tick);
    return after == v.piece_ticks.end() ? v.replay.tick_count : *after;
}

void act_on_controls(TViewer& v, const TKeyStates& keys) {
    const auto pressed = [&](int32_t code) { return keys[code] && !v.watcher_last[code]; };
    if (pressed(scan_space)) v.paused = !v.paused;
    if (pressed(scan_up)) v.speed = std::min(v.speed + 1, replay_speed_count - 1);
    if (pressed(scan_down)) v.speed = std::max(v.speed - 1, 0);
    if (pressed(scan_left)) seek_replay(v.tick > seek_step_ticks ? v.tick - seek_step_ticks : 0);
    if (pressed(scan_right)) seek_replay(v.tick + seek_step_ticks);
    if (pressed(scan_page_up)) seek_replay(previous_piece_tick(v));
    if (pressed(scan_page_down)) seek_replay(next_piece_tick(v));
    if (pressed(scan_home)) seek_replay(0);
    if (pressed(scan_end)) seek_replay(v.replay.tick_count);
    v.watcher_last = keys;
}

// The watcher's keys as the player input of this watch tick: only its view slots are used.
TPlayerInput watcher_input(TViewer& v, const TKeyStates& keys) {
    for (size_t code = 0; code < keys.size(); ++code)
        v.watcher_held[code] = keys[code] ? v.watcher_held[code] + 1 : 0;
    TPlayerInput input;
    for (int32_t slot = 0; slot < key_action_count; ++slot) {
        const int32_t code = settings.keys[slot];
        input.held[slot] = v.watcher_held[code] > 0;
        input.pressed[slot] = v.watcher_held[code] == 1;
        input.held_ticks[slot] = v.watcher_held[code];
    }
    return input;
}

// The ticks due at this speed, the watcher's view keys acting in them (a press in the first).
void run_due_ticks(TViewer& v, TPlayerInput view) {
    v.speed_credit += speed_quarters[v.speed];
    for (; v.speed_credit >= 4; v.speed_credit -= 4) {
        set_watcher_view_input(view);
        if (!run_replay_tick(v)) v.paused = true;
        view.pressed = {};
    }
    set_watcher_view_input({});
}

} // namespace

std::string open_replay_viewer(TReplay replay) {
    close_replay_viewer();
    outside = {state_bytes(), settings, keyboard, gamepad};
    gamepad.source = nullptr;
    viewer = std::make_unique<TViewer>();
    TViewer& v = *viewer;
    v.replay = std::move(replay);
    v.reader = TReplayTickReader(v.replay.tick_bytes, v.replay.tick_count);
    v.watcher_last = outside.keyboard.last; // a key still down from the page that opened it
    if (std::string problem = start_replay(v.replay, v.feed); !problem.empty()) {
        close_replay_viewer();
        return problem;
    }
    keyboard.source = &v.feed;
    silently([&v] { take_every_snapshot(v); });
    v.replay.tick_count = v.tick; // a damaged tail ends the replay where it can be read
    seek_replay(0);
    return "";
}

void close_replay_viewer() {
    if (!viewer) return;
    stop_replay();
    restore_state_bytes(outside.state);
    keyboard = outside.keyboard;
    keyboard.last = viewer->watcher_last; // the key that left is no press of what comes back
    gamepad = outside.pads;
    viewer.reset();
    outside = {};
    replay_marks.shown = false;
}

bool replay_viewing() {
    return viewer != nullptr;
}

void seek_replay(uint64_t tick) {
    TViewer& v = *viewer;
    tick = std::min(tick, v.replay.tick_count);
    const auto later = std::upper_bound(v.snapshots.begin(), v.snapshots.end(), tick,
                                        [](uint64_t t, const TSnapshot& s) { return t < s.tick; });
    // Always from a snapshot: what the watcher's view keys changed goes with the seek.
    restore_snapshot(v, *std::prev(later));
    silently([&] {
        while (v.tick < tick && run_replay_tick(v)) {
        }
    });
    v.speed_credit = 0;
    show_marks(v);
}

uint64_t replay_viewer_tick() {
    return viewer->tick;
}

uint64_t replay_viewer_length() {
    return viewer->replay.tick_count;
}

const std::vector<uint64_t>& replay_piece_ticks() {
    return viewer->piece_ticks;
}

bool take_over_watched_replay() {
    if (!viewer) return false;
    replay_stands_at(viewer->tick);
    if (!take_over_replay()) {
        stop_replay();
        return false;
    }
    // The game shown goes on: only the player's keyboard and pads come back.
    const TKeyStates held = viewer->watcher_last;
    keep_player_settings(outside.settings);
    keyboard.source = outside.keyboard.source;
    keyboard.previous = keyboard.last = held; // the T that took over is no press of the game's
    gamepad = outside.pads;
    viewer.reset();
    outside = {};
    replay_marks.shown = false;
    forget_replays_page();
    return true;
}

bool watch_replay_tick(const TKeyStates& watcher_keys) {
    TViewer& v = *viewer;
    if (watcher_keys[scan_escape] && !v.watcher_last[scan_escape]) return false;
    if (watcher_keys[scan_t] && !v.watcher_last[scan_t]) {
        v.watcher_last = watcher_keys;
        if (take_over_watched_replay()) return true;
    }
    const TPlayerInput view = watcher_input(v, watcher_keys);
    act_on_controls(v, watcher_keys);
    if (!v.paused) run_due_ticks(v, view);
    show_marks(v);
    return true;
}

void process_watching_tick() {
    TKeyStates keys{};
    if (outside.keyboard.source) outside.keyboard.source->read(keys);
    if (!watch_replay_tick(keys)) {
        viewer->watcher_last = keys;
        close_replay_viewer();
    }
}
