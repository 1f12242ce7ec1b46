// The turn and move preview drawn: six small outlines beside the well, each the piece as a turn
// key would leave it, seen from the game's camera and labelled with the key; on the well's floor
// an arrow for each move key.
#pragma once

#include <cstdint>

// Under the game's camera, after the well.
void draw_move_arrows();
// Its own small viewports at the main view's right edge.
void turn_preview_pass();
// The pixels its two columns take at the main view's right edge; 0 when it is not shown.
int32_t turn_preview_width();
