// The turn and move preview drawn: six small outlines beside the well, each the piece as a turn
// key would leave it, seen from the game's camera and labelled with the key; on the well's floor
// an arrow for each move key.
#pragma once

// Under the game's camera, after the well.
void draw_move_arrows();
// Its own small viewports at the main view's right edge.
void turn_preview_pass();
