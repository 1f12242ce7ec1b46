// The program's icon: the Q of the title logo built of the logo's cubes, on a plate of the night
// blue behind the title, at each size a desktop's icon theme asks for.
#pragma once

#include "tools/datagen/picture.h"

#include <cstdint>

constexpr int32_t icon_sizes[] = {16, 32, 48, 64, 128, 256, 512};

TPicture paint_icon(int32_t size);
