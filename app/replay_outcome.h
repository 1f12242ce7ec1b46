// What a replay's game came to when played, beside what its header says: the header is written
// by whoever wrote the file, the game is played by the game's own rules.
#pragma once

#include "replay/replay_file.h"

#include <string>

// The figures of a header, as the game played from the replay gives them.
struct TPlayedFigures {
    int64_t score = 0, layers = 0;
    int32_t starting_level = 0;
    bool finished = false;
    TReplayEnding ending = TReplayEnding::cut;
};

// The figures of the state after a replay's last tick; paused_then: the game sat paused when that
// tick began (a game that ends in such a tick was quit from the pause menu).
TPlayedFigures played_figures(bool paused_then);
// The first figure of the header that is not the one played, both named ("the header's score
// 120 is not the 80 it plays to"), or empty.
std::string header_disagreement(const TReplay& replay, const TPlayedFigures& played);
// The replay as listings show it: the played figures in place of the header's.
TReplay with_played_figures(TReplay replay, const TPlayedFigures& played);
