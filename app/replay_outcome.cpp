/*
 * Checks a replay's header against the game its ticks actually play to, and can rewrite the header
 * with the played figures. played_figures reads the game state after the last tick.
 * header_disagreement compares those figures with the header and reports the first mismatch.
 * with_played_figures returns a copy of the replay carrying the played figures instead.
 */
#include "app/replay_outcome.h"

#include "config/settings.h"
#include "core/game_state.h"

namespace {

// The cut case breaks out of the switch to the final return, so any value outside the three named
// endings also reads as "cut".
const char* ending_name(TReplayEnding ending) {
    switch (ending) {
    case TReplayEnding::game_over:
        return "game over";
    case TReplayEnding::quit:
        return "quit";
    case TReplayEnding::cut:
        break;
    }
    return "cut";
}

std::string differs(const std::string& field, const std::string& header, const std::string& played) {
    return "the header's " + field + " " + header + " is not the " + played + " it plays to";
}

} // namespace

TPlayedFigures played_figures(bool paused_then) {
    TPlayedFigures played;
    played.score = game.score;
    played.layers = game.layers_cleared;
    played.starting_level = settings.starting_level;
    played.finished = !game.game_in_progress;
    // A game still in progress was cut. One that ended in a tick begun paused was quit. Any other
    // ending is a game over.
    played.ending = game.game_in_progress ? TReplayEnding::cut
                    : paused_then         ? TReplayEnding::quit
                                          : TReplayEnding::game_over;
    return played;
}

// Checks run in this order: score, starting level, layers, finished, ending. Only the first
// mismatch is returned. For example, header score 120 played to 80 gives "the header's score 120
// is not the 80 it plays to".
std::string header_disagreement(const TReplay& replay, const TPlayedFigures& played) {
    if (replay.score != played.score)
        return differs("score", std::to_string(replay.score), std::to_string(played.score));
    if (replay.starting_level != played.starting_level)
        return differs("starting level", std::to_string(replay.starting_level),
                       std::to_string(played.starting_level));
    // Files before format 3 tell neither the layers nor a quit from a game over.
    if (replay.layers >= 0 && replay.layers != played.layers)
        return differs("layers", std::to_string(replay.layers), std::to_string(played.layers));
    if (replay.finished != played.finished)
        return differs("ending", replay.finished ? "finished" : "cut", played.finished ? "finished" : "cut");
    if (replay.format_version >= 3 && replay.ending != played.ending)
        return differs("ending", ending_name(replay.ending), ending_name(played.ending));
    return "";
}

TReplay with_played_figures(TReplay replay, const TPlayedFigures& played) {
    replay.score = played.score;
    replay.starting_level = played.starting_level;
    // A negative layers count in the header is left as it is, so an older file keeps its marker.
    if (replay.layers >= 0) replay.layers = played.layers;
    replay.finished = played.finished;
    // Before format 3 a finished game reads as a game over, quit or not.
    replay.ending = replay.format_version >= 3 || !played.finished ? played.ending : TReplayEnding::game_over;
    return replay;
}
