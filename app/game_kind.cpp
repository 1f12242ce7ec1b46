/*
 * Picks the current game kind in a fixed order: demo, then a replay being viewed or played, then
 * the lesson, then the player's game or its game-over screen by its recorded kind, else none.
 */
#include "app/game_kind.h"

#include "app/demo.h"
#include "app/replay_player.h"
#include "app/replay_viewer.h"
#include "app/session.h"
#include "core/game_state.h"
#include "frontend/front_state.h"

TGameKind game_kind() {
    if (demo_running()) return TGameKind::demo;
    if (replay_viewing() || replay_playing()) return TGameKind::watching;
    if (session.lesson.running) return TGameKind::lesson;
    if (game.game_in_progress || front.game_over_screen) return recorded_kind();
    return TGameKind::none;
}

const TGameKindRules& game_rules() {
    return rules_of(game_kind());
}
