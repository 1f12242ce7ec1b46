// The HOW TO PLAY page drawn in the 800 x 480 units of the flat screen: the goal and a small
// picture of each move and turn with its key.
#pragma once

void draw_how_to_play_page();
