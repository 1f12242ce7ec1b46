// Which page is up. The pages opened over the menus (the replays, the lesson's steps, HOW TO PLAY
// over the title or the pause menu, statistics, puzzles, the daily challenge) are one value kept here, so two cannot be open at
// once; the options pages, the controls page and the game-over screen are the front end's, as a
// replay's state carries them. page_up() reads both, and everything that asks which page is up
// asks it.
#pragma once

#include <cstdint>

enum class TPage : uint8_t {
    title_menu,
    options,
    more_options,
    controls,
    replays,
    lesson,
    how_to_play,
    statistics,
    puzzles,
    daily,
    game,
    paused,
    game_over,
};

// A page opened over the menus, or none.
enum class TCoverPage : uint8_t { none, replays, lesson, how_to_play, statistics, puzzles, daily };

extern TCoverPage cover_page;

TPage page_up();
void open_cover_page(TCoverPage page);
void close_cover_page();
// The title screen with its menus (options included), where no page covers them.
bool on_title_menus();
