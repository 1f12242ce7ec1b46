#include "app/replay_viewer.h"

#include "app/practice.h"
#include "app/process_tick.h"
#include "app/replay_outcome.h"
#include "app/replay_player.h"
#include "app/replays_page.h"
#include "app/session.h"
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
#include <optional>

namespace {

constexpr std::array<int32_t, replay_speed_count> speed_quarters = {1, 2, 4, 8, 16, 32};
constexpr std::array<const char*, replay_speed_count> speed_names = {"x1/4", "x1/2", "x1", "x2", "x4", "x8"};
constexpr uint64_t seek_step_ticks = 10 * 60;
// Ticks built each watch tick: a few milliseconds, far ahead of the fastest speed (8 a tick); more
// while a seek waits, with the progress shown instead of the game.
constexpr uint64_t build_slice_ticks = 120;
constexpr uint64_t due_build_slice_ticks = 600;
// A seek this far past what is built runs at once; further, it waits for the building.
constexpr uint64_t near_seek_ticks = 900;
// A recorded pause shows this long, then its rest is skipped.
constexpr uint64_t pause_glimpse_ticks = 60;
constexpr int32_t progress_marks = 20;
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

// Ticks run to build or to reach a seek's target make no sound.
template <typename TRun> void silently(TRun run) {
    const bool started = sound_state.started;
    sound_state.started = false;
    run();
    sound_state.started = started;
}

// What the tick just built shows: a new piece, a pause begun or ended, a snapshot due.
void note_built_tick(TViewer& v) {
    TBuilt& b = v.built;
    const bool falling = game.game_in_progress && game.play_state == ps_falling;
    if (falling && !b.falling) b.piece_ticks.push_back(v.tick);
    b.falling = falling;
    const bool paused = game.game_in_progress && game.game_paused;
    if (paused && !b.paused) b.pauses.push_back({v.tick, v.replay.tick_count});
    if (!paused && b.paused) b.pauses.back().end = v.tick;
    b.paused = paused;
    if (v.tick % replay_snapshot_interval == 0) b.snapshots.push_back(take_snapshot(v));
}

// Whether the tick just built has a recorded hash its state no longer matches: the replay was
// recorded by a build that played it otherwise.
bool differs_from_recording(const TViewer& v) {
    if (v.tick % replay_hash_interval != 0) return false;
    const size_t recorded = v.tick / replay_hash_interval - 1;
    return recorded < v.replay.hashes.size() && v.replay.hashes[recorded] != replay_state_hash(v.replay);
}

uint64_t built_ticks(const TViewer& v) {
    return v.built.front.tick;
}

// At the replay's end: a header that tells of another game than the one played is not believed
// on the replays page. A pause that lasts into the last tick is the game quit from it.
void list_played_figures(const TViewer& v) {
    const bool paused_then = !v.built.pauses.empty() && v.built.pauses.back().end == v.tick;
    const TPlayedFigures played = played_figures(paused_then);
    if (!header_disagreement(v.replay, played).empty())
        show_played_figures(replay_place().file_name, with_played_figures(v.replay, played));
}

// Runs on from where building stands, then brings back the state shown.
void build_ticks(TViewer& v, uint64_t ticks) {
    TBuilt& b = v.built;
    if (b.whole || ticks == 0) return;
    const TSnapshot shown = take_snapshot(v);
    restore_snapshot(v, b.front);
    silently([&] {
        for (uint64_t n = 0; n < ticks && !b.whole; ++n) {
            if (!run_replay_tick(v)) {
                b.whole = true;
            } else if (differs_from_recording(v)) {
                // It ends at the last state that was checked: nothing after it is shown.
                b.whole = true;
                b.differs = true;
                v.tick -= replay_hash_interval;
            } else {
                note_built_tick(v);
            }
        }
    });
    b.front = take_snapshot(v);
    if (b.whole) {
        v.replay.tick_count = v.tick; // a damaged tail ends the replay where it can be read
        if (b.paused) b.pauses.back().end = v.tick;
        list_played_figures(v);
    }
    restore_snapshot(v, shown);
}

void build_through(TViewer& v, uint64_t tick) {
    if (tick > built_ticks(v)) build_ticks(v, tick - built_ticks(v));
}

void start_building(TViewer& v) {
    v.built = TBuilt(take_snapshot(v));
    v.built.falling = game.play_state == ps_falling;
}

// Play time: the ticks before `tick` less those the recorded game sat paused.
uint64_t play_clock(const TViewer& v, uint64_t tick) {
    uint64_t clock = tick;
    for (const TPausedStretch& pause : v.built.pauses)
        clock -= std::min(tick, pause.end) - std::min(tick, pause.start);
    return clock;
}

// The tick at a play time: after any pause that begins by then.
uint64_t tick_at_clock(const TViewer& v, uint64_t clock) {
    uint64_t tick = clock;
    for (const TPausedStretch& pause : v.built.pauses)
        if (pause.start <= tick) tick += pause.end - pause.start;
    return std::min(tick, v.replay.tick_count);
}

std::string clock_text(uint64_t ticks) {
    const uint64_t seconds = ticks / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return text;
}

// How far the building has come toward a waiting seek, as a bar.
std::string progress_text(const TViewer& v, const TDueSeek& due) {
    const uint64_t target = due.next_piece ? v.replay.tick_count : std::max<uint64_t>(due.tick, 1);
    const auto marks = static_cast<int32_t>(
        std::min<uint64_t>(progress_marks, built_ticks(v) * progress_marks / std::max<uint64_t>(target, 1)));
    return "  SEEKING " + std::string(marks, 'I') + std::string(progress_marks - marks, '-');
}

void show_marks(const TViewer& v) {
    // Until the building reaches the end, the length counts only the pauses found so far.
    replay_marks.time_line = clock_text(play_clock(v, v.tick)) + " / " +
                             clock_text(play_clock(v, v.replay.tick_count)) + "  " + speed_names[v.speed] +
                             (v.paused ? "  PAUSED" : "") + (v.due ? progress_text(v, *v.due) : "");
    replay_marks.controls_line = watch_controls;
    replay_marks.leave_line = leave_controls;
    replay_marks.differs_line.clear();
    if (v.built.differs)
        replay_marks.differs_line = "THIS REPLAY WAS RECORDED BY A DIFFERENT GAME VERSION AND NO LONGER PLAYS THE "
                                    "SAME FROM " +
                                    clock_text(play_clock(v, v.replay.tick_count));
}

// Always from a snapshot: what the watcher's view keys changed goes with the seek.
void seek_built(TViewer& v, uint64_t tick) {
    const std::vector<TSnapshot>& snapshots = v.built.snapshots;
    const auto later = std::upper_bound(snapshots.begin(), snapshots.end(), tick,
                                        [](uint64_t t, const TSnapshot& s) { return t < s.tick; });
    restore_snapshot(v, *std::prev(later));
    silently([&] {
        while (v.tick < tick && run_replay_tick(v)) {
        }
    });
    v.speed_credit = 0;
    v.due.reset();
}

// The piece before the one showing (a press just after a piece appeared goes one further back).
uint64_t previous_piece_tick(const TViewer& v) {
    const std::vector<uint64_t>& pieces = v.built.piece_ticks;
    const auto after = std::lower_bound(pieces.begin(), pieces.end(), v.tick);
    return after == pieces.begin() ? 0 : *std::prev(after);
}

// The first piece after `tick` that the building has found; none yet while it goes on.
std::optional<uint64_t> next_piece_tick(const TViewer& v, uint64_t tick) {
    const std::vector<uint64_t>& pieces = v.built.piece_ticks;
    const auto after = std::upper_bound(pieces.begin(), pieces.end(), tick);
    if (after != pieces.end()) return *after;
    if (v.built.whole) return v.replay.tick_count;
    return std::nullopt;
}

// A waiting seek is carried out once the building has reached its target.
void try_due_seek(TViewer& v) {
    if (!v.due) return;
    const TDueSeek due = *v.due;
    if (!due.next_piece && (built_ticks(v) >= due.tick || v.built.whole)) seek_built(v, due.tick);
    if (!due.next_piece) return;
    if (const std::optional<uint64_t> piece = next_piece_tick(v, due.tick)) seek_built(v, *piece);
}

// A seek the watcher asked for: at once when the building is there or near, else it waits.
void ask_seek(TViewer& v, TDueSeek seek) {
    seek.tick = std::min(seek.tick, v.replay.tick_count);
    v.due = seek;
    if (!seek.next_piece && seek.tick <= built_ticks(v) + near_seek_ticks) build_through(v, seek.tick);
    try_due_seek(v);
}

void act_on_controls(TViewer& v, const TKeyStates& keys) {
    const auto pressed = [&](int32_t code) { return keys[code] && !v.watcher_last[code]; };
    const uint64_t clock = play_clock(v, v.tick);
    if (pressed(scan_space)) v.paused = !v.paused;
    if (pressed(scan_up)) v.speed = std::min(v.speed + 1, replay_speed_count - 1);
    if (pressed(scan_down)) v.speed = std::max(v.speed - 1, 0);
    if (pressed(scan_left)) ask_seek(v, {tick_at_clock(v, clock > seek_step_ticks ? clock - seek_step_ticks : 0), false});
    if (pressed(scan_right)) ask_seek(v, {tick_at_clock(v, clock + seek_step_ticks), false});
    if (pressed(scan_page_up)) ask_seek(v, {previous_piece_tick(v), false});
    if (pressed(scan_page_down)) ask_seek(v, {v.tick, true});
    if (pressed(scan_home)) ask_seek(v, {0, false});
    if (pressed(scan_end)) ask_seek(v, {v.replay.tick_count, false});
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

// Where the rest of a recorded pause ends once it has shown for a moment; none while it lasts
// (or the building has not found its end yet).
std::optional<uint64_t> pause_skip(const TViewer& v) {
    const std::vector<TPausedStretch>& pauses = v.built.pauses;
    for (size_t n = 0; n < pauses.size(); ++n) {
        const bool end_known = n + 1 < pauses.size() || !v.built.paused || v.built.whole;
        if (pauses[n].start <= v.tick && v.tick < pauses[n].end)
            return end_known && v.tick - pauses[n].start >= pause_glimpse_ticks ? std::optional(pauses[n].end)
                                                                               : std::nullopt;
    }
    return std::nullopt;
}

// The ticks due at this speed, the watcher's view keys acting in them (a press in the first).
void run_due_ticks(TViewer& v, TPlayerInput view) {
    v.speed_credit += speed_quarters[v.speed];
    for (; v.speed_credit >= 4; v.speed_credit -= 4) {
        set_watcher_view_input(view);
        if (!run_replay_tick(v)) v.paused = true;
        view.pressed = {};
        if (const std::optional<uint64_t> end = pause_skip(v)) {
            seek_built(v, *end);
            break;
        }
    }
    set_watcher_view_input({});
}

} // namespace

std::string open_replay_viewer(TReplay replay) {
    close_replay_viewer();
    session.outside = {state_bytes(), settings, keyboard, gamepad};
    gamepad.source = nullptr;
    session.viewer = std::make_unique<TViewer>();
    TViewer& v = *session.viewer;
    v.replay = std::move(replay);
    v.reader = TReplayTickReader(v.replay.tick_bytes, v.replay.tick_count);
    v.watcher_last = session.outside.keyboard.last; // a key still down from the page that opened it
    if (std::string problem = start_replay(v.replay, v.feed); !problem.empty()) {
        close_replay_viewer();
        return problem;
    }
    keyboard.source = &v.feed;
    start_building(v);
    show_marks(v);
    return "";
}

void close_replay_viewer() {
    if (!session.viewer) return;
    stop_replay();
    restore_state_bytes(session.outside.state);
    keyboard = session.outside.keyboard;
    keyboard.last = session.viewer->watcher_last; // the key that left is no press of what comes back
    gamepad = session.outside.pads;
    session.viewer.reset();
    session.outside = {};
    refresh_replays_page_rows();
}

bool replay_viewing() {
    return session.viewer != nullptr;
}

void seek_replay(uint64_t tick) {
    TViewer& v = *session.viewer;
    build_through(v, tick);
    seek_built(v, std::min(tick, v.replay.tick_count));
    show_marks(v);
}

void finish_replay_building() {
    TViewer& v = *session.viewer;
    build_through(v, v.replay.tick_count);
}

uint64_t replay_viewer_tick() {
    return session.viewer->tick;
}

uint64_t replay_viewer_length() {
    return session.viewer->replay.tick_count;
}

const std::vector<uint64_t>& replay_piece_ticks() {
    finish_replay_building();
    return session.viewer->built.piece_ticks;
}
bool take_over_watched_replay() {
    if (!session.viewer) return false;
    replay_stands_at(session.viewer->tick);
    if (!take_over_replay()) {
        stop_replay();
        return false;
    }
    // The game shown goes on: only the player's keyboard and pads come back.
    const TKeyStates held = session.viewer->watcher_last;
    keep_player_settings(session.outside.settings);
    keyboard.source = session.outside.keyboard.source;
    keyboard.previous = keyboard.last = held; // the T that took over is no press of the game's
    gamepad = session.outside.pads;
    session.viewer.reset();
    session.outside = {};
    forget_replays_page();
    return true;
}

bool watch_replay_tick(const TKeyStates& watcher_keys) {
    TViewer& v = *session.viewer;
    if (watcher_keys[scan_escape] && !v.watcher_last[scan_escape]) return false;
    if (watcher_keys[scan_t] && !v.watcher_last[scan_t]) {
        v.watcher_last = watcher_keys;
        if (take_over_watched_replay()) return true;
    }
    const TPlayerInput view = watcher_input(v, watcher_keys);
    act_on_controls(v, watcher_keys);
    build_ticks(v, v.due ? due_build_slice_ticks : build_slice_ticks);
    try_due_seek(v);
    if (!v.paused && !v.due) run_due_ticks(v, view);
    show_marks(v);
    return true;
}

void process_watching_tick() {
    TKeyStates keys{};
    if (session.outside.keyboard.source) session.outside.keyboard.source->read(keys);
    if (!watch_replay_tick(keys)) {
        session.viewer->watcher_last = keys;
        close_replay_viewer();
    }
}
