// Moves that follow the camera (Quadrelon.ini's camera_relative_moves): the move keys and the
// turn keys are read as the player sees the well, and the player input record gets the slots
// that do that in the well's own directions, so the game core never knows about the view.
#pragma once

#include "core/player_input.h"

#include <cstdint>

// One cell along the width (dx) or along the depth (dz).
struct TFlatStep {
    int32_t dx = 0, dz = 0;
    bool operator==(const TFlatStep&) const = default;
};

// The well's directions the picture shows as right and as toward the player.
struct TSeenAxes {
    TFlatStep right{1, 0}, toward{0, 1};
};

// Of the running game's view as last drawn: the 3-D side, isometric and flat side views by the
// quarter turn nearest to their parameter (an eighth turn goes to the next quarter), the top view
// as it stands, the view over the block by the camera's heading.
TSeenAxes seen_axes();

// Moves the move and turn slots of the keys to the slots that act as seen. While the turn
// modifier is held, Up and Down stand for the turns about the width axis they make then.
void follow_seen_axes(TPlayerInput& input, const TSeenAxes& axes);
