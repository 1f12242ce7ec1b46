// Whole games with the bot at the keys: it starts each game from the title with a seed of its
// own, plays it through the keyboard as a player would, gets past the game-over screen, and
// keeps one line of figures per game.
#pragma once

#include "bot/bot.h"
#include "input/scripted_keys.h"

#include <cstdint>
#include <string>
#include <vector>

// The bonus events a game saw, by the announcement each makes.
struct TBotEvents {
    int32_t falling_blocks = 0, disappearing = 0, earthquake = 0, bomb = 0, big_bomb = 0;
};

struct TBotGameFigures {
    uint64_t seed = 0;
    int64_t ticks = 0;
    int64_t score = 0;
    int32_t level = 0;
    int32_t layers = 0;
    int64_t pieces = 0; // pieces that came into the well
    TBotEvents events;
    bool finished = false; // false: the run's ticks ran out during it
};

struct TSimBotGames {
    uint64_t first_seed = 0; // game n is started with first_seed + n
    int32_t games_wanted = 1;
    TBot bot;
    std::vector<TBotGameFigures> games;
    TBotGameFigures current;
    bool in_game = false;
    int64_t piece_seen = 0;
    bool enter_down = false;
};

// Before a tick the bot has the keys: in a game the bot's, elsewhere Enter now and then to start
// the next game or leave the game-over screen.
void bot_before_tick(TSimBotGames& games, TScriptedKeys& keys);
// After the tick: the figures of the game under way and of a game that has just ended.
void bot_after_tick(TSimBotGames& games);
bool bot_games_done(const TSimBotGames& games);
// Ends the figures of a game cut short by the end of the run.
void bot_run_ends(TSimBotGames& games);
// One JSON line per game and one of the median, the least and the most.
std::string bot_games_json(const TSimBotGames& games);
