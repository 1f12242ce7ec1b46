/*
 * Restores a state that came from outside, then checks it in a fixed order: the game and puzzle,
 * the front end, the play settings, then the daily game. The first problem found skips the later
 * checks, and any problem puts back the state saved beforehand.
 */
#include "app/restored_state.h"

#include "config/play_settings.h"
#include "core/puzzle_run.h"
#include "core/state_check.h"
#include "frontend/daily_challenge.h"
#include "frontend/front_state_check.h"

std::string restore_checked_state(const std::vector<uint8_t>& bytes, uint16_t layout, TRemovedFields* removed) {
    // Captured first so that a refused state can be undone. The restore at the end writes these
    // bytes back at the current layout, since they came from this build.
    const std::vector<uint8_t> before = state_bytes();
    std::string problem;
    if (!restore_state_bytes(bytes, layout, removed)) {
        problem = "truncated or corrupt (start state)";
    } else {
        problem = game_state_problem(game, puzzle_run);
        if (problem.empty()) problem = front_state_problem(settings, front, message_lines, game);
        if (problem.empty() && !play_settings_problem(play_settings).empty())
            problem = "play settings " + play_settings_problem(play_settings);
        if (problem.empty()) problem = daily_game_problem(daily_game);
        if (!problem.empty()) problem = "damaged (start state: " + problem + ")";
    }
    if (!problem.empty()) restore_state_bytes(before);
    return problem;
}
