/*
 * Packs the game's cells into one bit mask per column, with bit y for layer y, and replays the
 * game's shift, turn-with-nudge and fall rules on those masks. A well taller than 32 layers does
 * not fit the masks. Shifts refuse walls, the floor and filled cells. Turns look up the turned
 * orientation and nudge it, and the fall lowers the pivot until the landing test holds.
 */
#include "bot/bot_well.h"

TBotWell bot_well_of(const TGame& state) {
    TBotWell well;
    well.size_x = state.well_size_x;
    well.size_y = state.well_size_y;
    well.size_z = state.well_size_z;
    // One mask per column, indexed z * size_x + x, all empty until the loop fills them.
    well.columns.assign(static_cast<size_t>(well.size_x) * well.size_z, 0);
    for (int32_t z = 0; z < well.size_z; ++z)
        for (int32_t y = 0; y < well.size_y; ++y)
            for (int32_t x = 0; x < well.size_x; ++x)
                if (state.well[z][y][x].filled) well.columns[z * well.size_x + x] |= 1u << y;
    return well;
}

bool bot_shift_blocked(const TBotWell& well, const TBotShape& shape, const TBotPlace& at, int32_t dx,
                       int32_t dz) {
    for (const TBotOffset& c : shape) {
        const int32_t x = at.x + c.x + dx, y = at.y + c.y, z = at.z + c.z + dz;
        // Cubes above the top are not refused, since filled reports them empty.
        if (!well.inside(x, z) || y < 0 || well.filled(x, y, z)) return true;
    }
    return false;
}

// dx and dz add up over the tries, and each try steps in only from the first cube found outside. A
// cube at x = -2 passes on the third try with dx = 2, while one at x = -3 still fails it, so at
// most two cells are made up. A cube below the floor fails every try without moving the piece.
bool bot_nudge_off_walls(const TBotWell& well, const TBotShape& shape, TBotPlace& at, bool cells_block) {
    int32_t dx = 0, dz = 0;
    for (int32_t attempt = 0; attempt < 3; ++attempt) {
        bool failed = false;
        for (const TBotOffset& c : shape) {
            const int32_t x = at.x + c.x + dx, y = at.y + c.y, z = at.z + c.z + dz;
            const bool outside_x = x < 0 || x > well.size_x - 1;
            const bool outside_z = z < 0 || z > well.size_z - 1;
            if (outside_x || outside_z || y < 0) {
                dx += x < 0 ? 1 : outside_x ? -1 : 0;
                dz += z < 0 ? 1 : outside_z ? -1 : 0;
                failed = true;
            } else {
                // Overwriting failed is safe because any true breaks out at once.
                failed = cells_block && well.filled(x, y, z);
            }
            if (failed) break;
        }
        if (!failed) {
            at.x += dx;
            at.z += dz;
            return true;
        }
    }
    return false;
}

bool bot_turn(const TBotWell& well, const TBotShapes& shapes, const TBotPlace& at, int32_t operation,
              TBotPlace& result) {
    // The pivot stays where it was; only the orientation changes before the nudge, and result is
    // left untouched when the turn is refused.
    const int32_t turned = shapes.turned[at.shape][operation - 1];
    TBotPlace place{turned, at.x, at.y, at.z};
    if (!bot_nudge_off_walls(well, shapes.shapes[turned], place, true)) return false;
    result = place;
    return true;
}

namespace {

// The game's landing test: a cube on the floor or on a filled cell; cubes two or more layers
// above the top are not tested.
bool lands(const TBotWell& well, const TBotShape& shape, int32_t x, int32_t y, int32_t z) {
    for (const TBotOffset& c : shape) {
        const int32_t cy = y + c.y;
        // A cube exactly one layer above the top is still tested against the top layer below it.
        if (cy > well.size_y) continue;
        if (cy <= 0) return true;
        const int32_t cx = x + c.x, cz = z + c.z;
        if (well.inside(cx, cz) && well.filled(cx, cy - 1, cz)) return true;
    }
    return false;
}

} // namespace

int32_t bot_landing_y(const TBotWell& well, const TBotShape& shape, const TBotPlace& at) {
    int32_t y = at.y;
    // Each step lowers the pivot by one, so for a shape with cubes the floor test stops the loop
    // at the latest when the lowest cube reaches layer 0.
    while (!lands(well, shape, at.x, y, at.z))
        --y;
    return y;
}
