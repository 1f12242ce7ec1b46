/*
 * Chooses which key each pad control stands for from the game's state: the paused case is checked
 * first, then play, then the game-over table, and menus otherwise.
 */
#include "app/pad_keys.h"

#include "base/key_codes.h"
#include "core/game_state.h"
#include "frontend/front_state.h"

namespace {

TPadKeyFeed menu_feed(uint8_t b_key, uint8_t start_key) {
    // Value-initialised: every pad control not set below stays 0.
    TPadKeyFeed feed{};
    feed[pad_dpup] = scan_up;
    feed[pad_dpdown] = scan_down;
    feed[pad_dpleft] = scan_left;
    feed[pad_dpright] = scan_right;
    feed[pad_a] = scan_enter;
    feed[pad_b] = b_key;
    feed[pad_start] = start_key;
    return feed;
}

TPadKeyFeed start_only_feed(uint8_t start_key) {
    TPadKeyFeed feed{};
    feed[pad_start] = start_key;
    return feed;
}

} // namespace

TPadKeyFeed pad_key_feed_now() {
    // Checked before the plain in-progress case, which would otherwise catch a paused game too.
    if (game.game_in_progress && game.game_paused) return menu_feed(scan_escape, scan_escape);
    if (game.game_in_progress) return start_only_feed(scan_escape);
    if (front.game_over_screen && front.on_high_score_table) return start_only_feed(scan_enter);
    return menu_feed(scan_left, scan_enter);
}
