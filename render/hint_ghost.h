// The hint's ghost piece: the cells where the bot would lock the falling piece, drawn as dark
// see-through faces in the shadows' style inside a bright pulsing outline.
#pragma once

void draw_hint_ghost();
