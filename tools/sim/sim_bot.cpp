/*
 * Drives the bot through whole games around the tick loop. bot_before_tick chooses the keys before
 * each tick, bot_after_tick records the figures after it, and TSimBotGames carries the state
 * between the two calls. During a game, the bot's wanted actions become held scan codes. Outside a
 * game, Enter is toggled and the clock seed is fixed so that game n gets first_seed + n. Game
 * starts and ends are found by game.game_in_progress changing between ticks. Finished figures
 * collect in games, and bot_games_json sums them up.
 */
#include "tools/sim/sim_bot.h"

#include "app/camera_relative_moves.h"
#include "base/key_codes.h"
#include "base/random.h"
#include "config/ini_settings.h"
#include "core/messages.h"
#include "core/pieces.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The key that gives the slot: with moves that follow the camera, the one the view turns into it.
TKeyAction key_for_slot(TKeyAction slot) {
    // Without camera-relative moves, each slot presses its own key.
    if (!ini_settings.camera_relative_moves) return slot;
    const TSeenAxes axes = seen_axes();
    // Each move or turn key is tried in turn through the same mapping the game applies for the
    // current view. The first one that comes out as the wanted slot is used; if none does, the
    // slot is used unchanged.
    for (int32_t from = key_move_up; from <= key_turn_depth_b; ++from) {
        TPlayerInput input;
        input.held[from] = input.pressed[from] = true;
        follow_seen_axes(input, axes);
        if (input.held[slot] || input.pressed[slot]) return static_cast<TKeyAction>(from);
    }
    return slot;
}

void hold_bot_keys(const TBotKeys& wanted, TScriptedKeys& keys) {
    // Every bot slot is released first and only the wanted ones are pressed again. A key dropped
    // this tick therefore goes up, and when two slots share a scan code, the press wins.
    for (int32_t slot = key_move_up; slot <= key_turn_modifier; ++slot)
        keys.set(settings.keys[slot], false);
    for (int32_t slot = key_move_up; slot <= key_turn_modifier; ++slot)
        if (wanted[slot]) keys.set(settings.keys[key_for_slot(static_cast<TKeyAction>(slot))], true);
}

void count_event(TBotEvents& events) {
    // Only the single tick on which message_ticks equals message_duration - 1 counts. A message
    // that stays up for many ticks is therefore counted once.
    if (message_lines.message_ticks != message_duration - 1) return;
    const std::string& text = message_lines.message_text;
    if (text == "WARNING! FALLING BLOCKS!!") ++events.falling_blocks;
    if (text == "WARNING! DISAPPEARING!!") ++events.disappearing;
    if (text == "WARNING! EARTHQUAKE!!") ++events.earthquake;
}

void end_game(TSimBotGames& games, bool finished) {
    // The score, level and layers are taken from the game state at this moment. finished is false
    // only when bot_run_ends cuts the game off.
    games.current.finished = finished;
    games.current.score = game.score;
    games.current.level = game.level;
    games.current.layers = game.layers_cleared;
    games.games.push_back(games.current);
    games.in_game = false;
}

std::string game_json(const TBotGameFigures& g) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"seed\":%llu,\"ticks\":%lld,\"score\":%lld,\"level\":%d,\"layers\":%d,\"pieces\":%lld,"
                  "\"events\":{\"falling_blocks\":%d,\"disappearing\":%d,\"earthquake\":%d,\"bomb\":%d,"
                  "\"big_bomb\":%d},\"finished\":%s}\n",
                  static_cast<unsigned long long>(g.seed), static_cast<long long>(g.ticks),
                  static_cast<long long>(g.score), g.level, g.layers, static_cast<long long>(g.pieces),
                  g.events.falling_blocks, g.events.disappearing, g.events.earthquake, g.events.bomb,
                  g.events.big_bomb, g.finished ? "true" : "false");
    return line;
}

// "name":{"median":..,"min":..,"max":..} of one figure over the games; the median of an even
// count is the lower middle one.
std::string spread_json(const char* name, const std::vector<TBotGameFigures>& games,
                        const std::function<int64_t(const TBotGameFigures&)>& figure) {
    std::vector<int64_t> values;
    for (const TBotGameFigures& g : games)
        values.push_back(figure(g));
    std::sort(values.begin(), values.end());
    char text[160];
    // The values are sorted, so front and back are the least and most. Index (size - 1) / 2 picks
    // the median: with 4 games it is index 1 (the lower middle), with 5 it is index 2.
    std::snprintf(text, sizeof text, "\"%s\":{\"median\":%lld,\"min\":%lld,\"max\":%lld}", name,
                  static_cast<long long>(values[(values.size() - 1) / 2]), static_cast<long long>(values.front()),
                  static_cast<long long>(values.back()));
    return text;
}

} // namespace

void bot_before_tick(TSimBotGames& games, TScriptedKeys& keys) {
    if (game.game_in_progress) {
        hold_bot_keys(bot_keys(games.bot, game), keys);
        return;
    }
    // Whichever tick starts the next game seeds it from this.
    fix_clock_seed(games.first_seed + games.games.size());
    // Enter alternates between down and up on every tick outside a game. The game therefore sees
    // it go down every other tick instead of one key held throughout.
    games.enter_down = !games.enter_down;
    keys.set(scan_enter, games.enter_down);
}

void bot_after_tick(TSimBotGames& games) {
    // The first tick that finds a game under way starts new figures. games.size() still counts
    // only the recorded games, so the seed matches the one fixed before this tick.
    if (!games.in_game && game.game_in_progress) {
        games.in_game = true;
        games.current = {};
        games.current.seed = games.first_seed + games.games.size();
        // The piece already in the well counts as the first. piece_seen is set so that this piece
        // is not counted again.
        games.current.pieces = 1;
        games.piece_seen = game.falling_pieces;
        games.bot = {};
    }
    if (!games.in_game) return;
    games.current.ticks += 1;
    count_event(games.current.events);
    // A change in falling_pieces means a new piece came in. Its kind 1 or 2 adds to bomb or
    // big_bomb.
    if (game.falling_pieces != games.piece_seen) {
        games.piece_seen = game.falling_pieces;
        games.current.pieces += 1;
        games.current.events.bomb += game.current_piece.kind == 1 ? 1 : 0;
        games.current.events.big_bomb += game.current_piece.kind == 2 ? 1 : 0;
    }
    // The game ended during this tick, so it is recorded as finished.
    if (!game.game_in_progress) end_game(games, true);
}

bool bot_games_done(const TSimBotGames& games) {
    // Games cut short by bot_run_ends also count here, but that call only comes after the loop.
    return static_cast<int32_t>(games.games.size()) >= games.games_wanted;
}

void bot_run_ends(TSimBotGames& games) {
    // A game still under way when the ticks run out is recorded with finished false.
    if (games.in_game) end_game(games, false);
}

std::string bot_games_json(const TSimBotGames& games) {
    std::string json;
    for (const TBotGameFigures& g : games.games)
        json += game_json(g);
    // spread_json indexes its sorted values, so with no games only the count is written.
    if (games.games.empty()) return json + "{\"games\":0}\n";
    json += "{\"games\":" + std::to_string(games.games.size()) + "," +
            spread_json("layers", games.games, [](const TBotGameFigures& g) { return int64_t{g.layers}; }) + "," +
            spread_json("score", games.games, [](const TBotGameFigures& g) { return g.score; }) + "," +
            spread_json("level", games.games, [](const TBotGameFigures& g) { return int64_t{g.level}; }) + "," +
            spread_json("ticks", games.games, [](const TBotGameFigures& g) { return g.ticks; }) + "}\n";
    return json;
}
