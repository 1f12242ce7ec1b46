// The 2-D overlay of every screen (HUD, pause, game over, title and options) and the title logo.
#pragma once

void draw_overlay();
void draw_title_logo();
