// The camera: eased look-at, the sound listener at the eye, the projection of each view mode.
#pragma once

void update_camera();
void set_title_camera(bool game_over);
// Game start: the camera swoops in from below toward the well.
void reset_camera_for_game();
// End of a game and return to the title: eye and centre at the origin, plain projection.
void reset_camera_to_origin();
