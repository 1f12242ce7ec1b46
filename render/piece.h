// The falling piece with its outline, grid and axes, and the spinning next-piece preview.
#pragma once

void draw_piece();
void draw_next_piece(double x, double y, double z);
