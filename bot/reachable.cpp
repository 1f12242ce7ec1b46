/*
 * Finds every placement reachable at the piece's present height by a breadth-first search over
 * orientation and pivot x and z; the height never changes because shifts move only in x and z and
 * turns keep the pivot. Each entry keeps the action and the index it came from, so following from
 * back to -1 gives a way with the fewest actions.
 */
#include "bot/reachable.h"

#include <array>

namespace {

// Four shifts then the six turns; breadth first visits them in this order, which decides which of
// several equally short ways is kept.
constexpr std::array<TBotAction, 4 + bot_turn_count> actions = {{{0, 0, -1},
                                                               {0, 0, 1},
                                                               {0, -1, 0},
                                                               {0, 1, 0},
                                                               {1, 0, 0},
                                                               {2, 0, 0},
                                                               {3, 0, 0},
                                                               {4, 0, 0},
                                                               {5, 0, 0},
                                                               {6, 0, 0}}};

} // namespace

bool apply_action(const TBotWell& well, const TBotShapes& shapes, const TBotPlace& at, const TBotAction& action,
                  TBotPlace& result) {
    // A turn replaces the whole move with the game's turn and nudges; a shift is tested with the
    // current orientation.
    if (action.turn != 0) return bot_turn(well, shapes, at, action.turn, result);
    if (bot_shift_blocked(well, shapes.shapes[at.shape], at, action.dx, action.dz)) return false;
    result = {at.shape, at.x + action.dx, at.y, at.z + action.dz};
    return true;
}

std::vector<TBotReached> reachable_places(const TBotWell& well, const TBotShapes& shapes, const TBotPlace& start) {
    // A pivot with every cube inside lies within the reach of the walls; a nudge keeps it so.
    const int32_t margin = shapes.reach + 1;
    const int32_t span_x = well.size_x + 2 * margin, span_z = well.size_z + 2 * margin;
    // Flattens orientation, z and x into one index, each pivot coordinate offset by margin so
    // pivots from -margin to size + margin - 1 fit.
    const auto slot = [&](const TBotPlace& p) {
        return (p.shape * span_z + (p.z + margin)) * span_x + (p.x + margin);
    };
    std::vector<bool> seen(static_cast<size_t>(shapes.shapes.size()) * span_x * span_z, false);
    std::vector<TBotReached> reached;
    // The start is always returned, alone when its pivot lies outside the indexed span.
    reached.push_back({start, {}, -1});
    if (start.x + margin < 0 || start.x + margin >= span_x || start.z + margin < 0 || start.z + margin >= span_z)
        return reached;
    seen[slot(start)] = true;
    for (size_t next = 0; next < reached.size(); ++next) {
        const TBotPlace at = reached[next].place;
        for (const TBotAction& action : actions) {
            TBotPlace to;
            if (!apply_action(well, shapes, at, action, to)) continue;
            // Skipping pivots outside the span keeps slot within seen.
            if (to.x + margin < 0 || to.x + margin >= span_x || to.z + margin < 0 || to.z + margin >= span_z)
                continue;
            const int32_t s = slot(to);
            // The first visit wins, so the recorded way is a shortest one.
            if (seen[s]) continue;
            seen[s] = true;
            reached.push_back({to, action, static_cast<int32_t>(next)});
        }
    }
    return reached;
}
