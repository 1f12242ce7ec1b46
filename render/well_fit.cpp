#include "render/well_fit.h"

#include <algorithm>
#include <cmath>

double well_reach(const TMatrix4& m, double w, double h, double d) {
    double reach = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // Cells are centred on whole coordinates, so the well spans -0.5 .. size - 0.5; above it,
        // one row more, where a new piece is drawn as it sinks into the top layer.
        const double x = (corner & 1 ? w : 0) - 0.5, y = (corner & 2 ? h + 1 : 0) - 0.5,
                     z = (corner & 4 ? d : 0) - 0.5;
        const double clip_x = m[0] * x + m[4] * y + m[8] * z + m[12];
        const double clip_y = m[1] * x + m[5] * y + m[9] * z + m[13];
        const double clip_w = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (clip_w <= 1e-9) continue;
        reach = std::max({reach, std::abs(clip_x / clip_w), std::abs(clip_y / clip_w)});
    }
    return reach;
}
