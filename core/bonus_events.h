// Random events after a lock (blocks rain in, blocks disappear, a bomb, a big bomb, an
// earthquake) and the explosion of a bomb.
#pragma once

#include <cstdint>

void bonus_event();
// Empties the cube of cells within radius of the centre and throws the blocks around it.
void explode(int32_t centre_x, int32_t centre_y, int32_t centre_z, int32_t radius);
