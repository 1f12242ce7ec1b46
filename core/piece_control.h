#pragma once

// The player's half of the falling step: shift, display slide, turn and turn animation.
void control_piece();
