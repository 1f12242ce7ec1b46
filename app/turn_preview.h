// The turn and move preview (Quadrelon.ini's turn_preview): the falling piece as each of the six
// turn keys would leave it, and where each move key takes it, both as the keys act in this view.
// Worked out by the game's own turn and move code on a copy; the game never sees it.
#pragma once

#include "config/settings.h"
#include "core/game_state.h"

#include <array>
#include <cstdint>

struct TTurnOutline {
    TKeyAction key;  // the key the player presses
    TPiece piece;    // the piece as that key would leave it (as it is when refused)
    bool refused;    // the walls or the blocks would not let it turn
};

struct TMoveArrow {
    TKeyAction key;
    int32_t dx, dz; // the cell the key moves the piece toward, in the well's directions
};

// The option or the lesson (lesson_marks.turn_preview) asks for it, and an ordinary piece is falling.
bool turn_preview_shown();

// In the order vertical a, b; width a, b; depth a, b.
std::array<TTurnOutline, 6> turn_outlines();
// In the order up, down, left, right.
std::array<TMoveArrow, 4> move_arrows();
