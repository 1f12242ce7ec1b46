/*
 * Decides which page is up from the front state, the game state and at most one open cover page.
 * The priority is fixed: the game-over screen, then the cover page, controls, the game or its
 * pause, the options pages, and last the title menu.
 */
#include "frontend/pages.h"

#include "core/game_state.h"
#include "frontend/front_state.h"

// Holds one cover page at a time; opening another replaces it, and none leaves the other pages to
// decide.
TCoverPage cover_page = TCoverPage::none;

TPage page_up() {
    if (front.game_over_screen) return TPage::game_over;
    switch (cover_page) {
    case TCoverPage::replays:
        return TPage::replays;
    case TCoverPage::lesson:
        return TPage::lesson;
    case TCoverPage::how_to_play:
        return TPage::how_to_play;
    case TCoverPage::statistics:
        return TPage::statistics;
    case TCoverPage::puzzles:
        return TPage::puzzles;
    case TCoverPage::daily:
        return TPage::daily;
    case TCoverPage::none:
        break;
    }
    if (front.controls_shown) return TPage::controls;
    // A game in progress is checked before the options flags, so those flags are not consulted
    // while a game runs.
    if (game.game_in_progress) return game.game_paused ? TPage::paused : TPage::game;
    if (front.options_shown) return front.more_options_shown ? TPage::more_options : TPage::options;
    return TPage::title_menu;
}

void open_cover_page(TCoverPage page) {
    cover_page = page;
}

void close_cover_page() {
    cover_page = TCoverPage::none;
}

// True on the title menu and both options pages. False under a cover page, controls, a game or
// game over.
bool on_title_menus() {
    const TPage page = page_up();
    return page == TPage::title_menu || page == TPage::options || page == TPage::more_options;
}
