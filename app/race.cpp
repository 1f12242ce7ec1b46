#include "app/race.h"

#include "app/game_kind.h"
#include "app/process_tick.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/atomic_file.h"
#include "base/game_folders.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "core/player_input.h"
#include "frontend/front_state.h"
#include "frontend/how_to_play.h"
#include "frontend/pages.h"
#include "frontend/race_marks.h"
#include "input/gamepad.h"
#include "sound/sound.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Replay ticks played a processing tick: a minute of the best game in each second of the game
// under way keeps it far ahead, at a few milliseconds a tick.
constexpr uint64_t race_slice_ticks = 60;

// What playing a slice of the best game changes besides the state's bytes, kept aside and brought
// back after it.
struct TAside {
    std::vector<uint8_t> state = state_bytes();
    TKeyboard keys = keyboard;
    TGamepad pads = gamepad;
    TPlayerInput input = player_input; // the drawing reads the tick's input
    TIniSettings ini = ini_settings;   // the depth aids' keys switch two of them
    THowToPlay page = how_to_play;   // the pause menu opens it
    TCoverPage cover = cover_page;
    uint64_t idle_ticks = session.demo.idle_ticks;
    bool sound_started = sound_state.started;
};

void bring_back(const TAside& aside) {
    restore_state_bytes(aside.state);
    keyboard = aside.keys;
    gamepad = aside.pads;
    player_input = aside.input;
    ini_settings = aside.ini;
    how_to_play = aside.page;
    cover_page = aside.cover;
    session.demo.idle_ticks = aside.idle_ticks;
    sound_state.started = aside.sound_started;
}

// What the game's name of a replay tells (app/replay_folder.h): another well, a practice game or
// a cut one is not read at all, and the others a tick each.
bool may_race_against(const std::string& name, const TReplay& game) {
    const std::string well = "_" + std::to_string(game.well_width) + "x" + std::to_string(game.well_depth) + "x" +
                             std::to_string(game.well_height) + "_";
    return name.ends_with(".qrp") && name.find(well) != std::string::npos &&
           name.find("_practice") == std::string::npos && name.find("_unfinished") == std::string::npos;
}

bool playable_here(const TReplay& replay) {
    return replay.state_layout <= current_state_layout && replay.hash_version <= current_state_hash_version;
}

void note_point(TRace& race) {
    race.built_ticks_played = game.figures.ticks_played;
    const TRacePoint point{game.figures.ticks_played, game.score, game.layers_cleared};
    if (!race.timeline.empty() && race.timeline.back().score == point.score &&
        race.timeline.back().layers == point.layers)
        return;
    race.timeline.push_back(point);
}

// At a recorded hash: a replay that no longer plays as recorded is followed only as far as the
// last hash that matched.
void check_recorded_hash(TRace& race) {
    const uint64_t tick = race.reader.ticks_read();
    const size_t recorded = tick / replay_hash_interval - 1;
    if (tick % replay_hash_interval != 0 || recorded >= race.best.hashes.size()) return;
    if (race.best.hashes[recorded] == replay_state_hash(race.best)) {
        race.checked_ticks_played = game.figures.ticks_played;
        return;
    }
    std::erase_if(race.timeline, [&](const TRacePoint& p) { return p.ticks_played > race.checked_ticks_played; });
    race.built_ticks_played = race.checked_ticks_played;
    race.whole = true;
}

// Plays the best game on from where it stands, in the replay player's record of its own.
void play_best_game(TRace& race, uint64_t ticks) {
    std::swap(session.player, race.player);
    gamepad.source = nullptr; // the best game hears its recorded keys alone
    sound_state.started = false;
    if (race.state.empty()) {
        keyboard = {};
        keyboard.source = &race.feed;
        if (!start_replay(race.best, race.feed).empty()) {
            race.whole = true;
            race.timeline.clear();
        } else {
            note_point(race);
        }
    } else {
        restore_state_bytes(race.state);
        keyboard = race.keyboard;
    }
    for (uint64_t n = 0; n < ticks && !race.whole; ++n) {
        if (!feed_replay_tick(race.reader, race.feed)) {
            race.whole = true;
            break;
        }
        process_tick();
        note_point(race);
        check_recorded_hash(race);
    }
    race.state = state_bytes();
    race.keyboard = keyboard;
    std::swap(session.player, race.player);
}

void play_slice(TRace& race) {
    const TAside aside;
    play_best_game(race, race_slice_ticks);
    bring_back(aside);
}

// The game's names sort by date: of equal scores the first played is kept.
void list_candidates(TRace& race, const TReplay& game) {
    race.looked = true;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(player_file("replays"), error))
        if (may_race_against(entry.path().filename().string(), game)) race.candidates.push_back(entry.path().string());
    std::sort(race.candidates.begin(), race.candidates.end());
}

void weigh_next_candidate(TRace& race, const TReplay& game) {
    const std::string& path = race.candidates[race.weighed++];
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes, largest_replay_bytes)) return;
    TReplayRead read = decode_replay(bytes);
    if (!read.problem.empty() || !playable_here(read.replay) || !races_against(read.replay, game)) return;
    if (!race.best_path.empty() && read.replay.score <= race.best.score) return;
    race.best = std::move(read.replay);
    race.best_path = path;
}

bool chosen(const TRace& race) {
    return race.looked && race.weighed == race.candidates.size();
}

std::string result_line(int64_t score, int64_t best) {
    if (score > best) return "BEST BEATEN BY " + std::to_string(score - best);
    if (score == best) return "YOUR BEST EQUALLED";
    return std::to_string(best - score) + " SHORT OF YOUR BEST";
}

void show_race(const TRace& race) {
    const int64_t played = game.figures.ticks_played;
    race_marks.shown = !race.timeline.empty() && (race.whole || race.built_ticks_played >= played);
    if (!race_marks.shown) return;
    const TRacePoint best = race_point_at(race.timeline, played);
    race_marks.lead = game.score - best.score;
    race_marks.best_layers = best.layers;
}

} // namespace

bool race_shows() {
    return ini_settings.race_best != 0 && game_rules().race;
}

bool races_against(const TReplay& replay, const TReplay& game) {
    return replay.finished && replay.taken_from.empty() && replay.block_set == game.block_set &&
           replay.block_set_crc == game.block_set_crc && replay.well_width == game.well_width &&
           replay.well_depth == game.well_depth && replay.well_height == game.well_height;
}

std::string best_game_path(const TReplay& game) {
    TRace race;
    list_candidates(race, game);
    while (!chosen(race))
        weigh_next_candidate(race, game);
    return race.best_path;
}

TRacePoint race_point_at(const std::vector<TRacePoint>& timeline, int64_t ticks_played) {
    const auto after = std::upper_bound(timeline.begin(), timeline.end(), ticks_played,
                                        [](int64_t t, const TRacePoint& p) { return t < p.ticks_played; });
    return after == timeline.begin() ? timeline.front() : *std::prev(after);
}

void race_tick() {
    if (replay_playing()) return; // a watched replay's ticks, or the best game's own
    if (!race_shows() || (!game.game_in_progress && !front.game_over_screen)) {
        session.race.reset();
        race_marks = {};
        return;
    }
    if (!game.game_in_progress) { // game over: how it went against the best game raced
        race_marks.shown = false;
        if (!session.race || !chosen(*session.race) || session.race->timeline.empty()) return;
        // The header's score is the file's word: kept within what a game can score.
        const int64_t best = std::clamp<int64_t>(session.race->best.score, 0, int64_t{1} << 50);
        race_marks.lead = game.score - best;
        race_marks.result_line = result_line(game.score, best);
        return;
    }
    if (!session.recorder.recording) return; // its header names the block set and the well
    if (!session.race) session.race = std::make_unique<TRace>();
    TRace& race = *session.race;
    const TReplay& header = session.recorder.replay;
    if (!race.looked) list_candidates(race, header);
    if (!chosen(race)) {
        weigh_next_candidate(race, header);
        if (!chosen(race)) return;
        race.reader = TReplayTickReader(race.best.tick_bytes, race.best.tick_count);
    }
    if (race.best_path.empty()) return;
    if (!race.whole) play_slice(race);
    show_race(race);
}
