// The tables the renderer draws the well's walls, layer bar, shadows and overhangs from,
// recomputed from scratch whenever the well or the falling piece may have changed.
#pragma once

void update_well_views();
