/*
 * Turns a piece's cube array into offsets from its pivot and collects every orientation the six
 * quarter turns reach, with a table of where each turn leads. piece_shapes works through the shape
 * list as it grows. It sorts each turned shape into array order and matches it against the list,
 * adding it when new, so equal orientations compare equal.
 */
#include "bot/bot_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A quarter turn about the pivot, as transform_cubes moves each cube of the array.
TBotOffset turn_offset(TBotOffset c, int32_t operation) {
    // Operations 1 and 2 turn about x and undo each other, 3 and 4 about y, 5 and any other value
    // about z; for example operation 1 takes (0, 1, 0) to (0, 0, -1).
    switch (operation) {
    case 1:
        return {c.x, c.z, -c.y};
    case 2:
        return {c.x, -c.z, c.y};
    case 3:
        return {-c.z, c.y, c.x};
    case 4:
        return {c.z, c.y, -c.x};
    case 5:
        return {c.y, -c.x, c.z};
    default:
        return {-c.y, c.x, c.z};
    }
}

// z first, then y, then x: the order of shape_of's loops, so a sorted turned shape lists its cubes
// as the game's array would and compares equal to the same orientation element by element.
bool test_order(const TBotOffset& a, const TBotOffset& b) {
    if (a.z != b.z) return a.z < b.z;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
}

TBotShape turn_shape(const TBotShape& shape, int32_t operation) {
    TBotShape turned;
    turned.reserve(shape.size());
    for (const TBotOffset& c : shape)
        turned.push_back(turn_offset(c, operation));
    std::sort(turned.begin(), turned.end(), test_order);
    return turned;
}

} // namespace

// Offsets are array index minus pivot; a piece with no filled cubes gives an empty shape.
TBotShape shape_of(const TPiece& piece) {
    TBotShape shape;
    for (int32_t z = 0; z < piece.size_z; ++z)
        for (int32_t y = 0; y < piece.size_y; ++y)
            for (int32_t x = 0; x < piece.size_x; ++x)
                if (piece.cubes[z][y][x].filled)
                    shape.push_back({x - piece.pivot_x, y - piece.pivot_y, z - piece.pivot_z});
    return shape;
}

int32_t find_shape(const TBotShapes& shapes, const TBotShape& shape) {
    const auto found = std::find(shapes.shapes.begin(), shapes.shapes.end(), shape);
    return found == shapes.shapes.end() ? -1 : static_cast<int32_t>(found - shapes.shapes.begin());
}

TBotShapes piece_shapes(const TPiece& piece) {
    TBotShapes result;
    result.shapes.push_back(shape_of(piece));
    // The list grows inside this loop, so every newly found orientation also gets its six turns
    // worked out; row s of turned always belongs to shape s.
    for (size_t s = 0; s < result.shapes.size(); ++s) {
        std::array<int32_t, bot_turn_count> turned{};
        for (int32_t operation = 1; operation <= bot_turn_count; ++operation) {
            TBotShape next = turn_shape(result.shapes[s], operation);
            // A linear search over the orientations found so far.
            int32_t index = find_shape(result, next);
            if (index < 0) {
                index = static_cast<int32_t>(result.shapes.size());
                result.shapes.push_back(std::move(next));
            }
            turned[operation - 1] = index;
        }
        result.turned.push_back(turned);
    }
    // A turn only swaps axes and flips signs, so the largest offset of shape 0 is the same for
    // every orientation.
    for (const TBotOffset& c : result.shapes[0])
        result.reach = std::max({result.reach, std::abs(c.x), std::abs(c.y), std::abs(c.z)});
    return result;
}
