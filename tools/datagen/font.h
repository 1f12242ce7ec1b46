// The bitmap font: 64 glyphs in an 8 x 8 grid, white with a thin dark rim, alpha for coverage.
#pragma once

#include "tools/datagen/picture.h"

TPicture paint_font();
