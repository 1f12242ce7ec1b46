// What the pads are as keys on each screen: the key feed of input/gamepad.h.
#pragma once

#include "input/gamepad.h"

// Menus: the d-pad (and the stick) are the arrows, a chooses like Enter and b steps a value down
// like Left, Start is Enter. The pause menu: b and Start leave it like Escape. Play: Start pauses
// like Escape. The name entry of a new high score reads the pad itself; Start there ends it like
// Enter.
TPadKeyFeed pad_key_feed_now();
