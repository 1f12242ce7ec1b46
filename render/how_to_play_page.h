// The HOW TO PLAY page drawn in the 800 x 480 units of the flat screen: the goal and a small
// picture of each move and turn with its key.
#pragma once

#include "frontend/mouse.h"

// Larger text (scale above 1) spreads the pictures across the extent and drops the key labels
// under them as they grow.
void draw_how_to_play_page(const TScreenExtent& extent, double scale);
