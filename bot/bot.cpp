/*
 * Steers the falling piece for a bot player. plan_piece takes every place the piece can reach at
 * its current height, drops it from each, scores the landing and keeps the best. It then traces
 * the way back to the start as places and actions. Each tick, bot_keys turns the plan into keys.
 * It replans when a new piece comes, when the piece leaves the plan, or when the next action no
 * longer works. TBot carries the plan, which piece it is for, the step reached and the last tick's
 * keys between calls.
 */
#include "bot/bot.h"

#include "core/pieces.h"

#include <algorithm>

namespace {

// A plan's turn numbers 1 to 6 index this as turn - 1; turn 0 means a move.
constexpr std::array<TKeyAction, bot_turn_count> turn_slots = {key_turn_width_a,    key_turn_width_b,
                                                                key_turn_vertical_a, key_turn_vertical_b,
                                                                key_turn_depth_a,    key_turn_depth_b};

// A move with no dz is sideways; dx picks left or right.
TKeyAction move_slot(const TBotAction& action) {
    if (action.dz < 0) return key_move_up;
    if (action.dz > 0) return key_move_down;
    return action.dx < 0 ? key_move_left : key_move_right;
}

std::vector<TBotCell> cells_at(const TBotShape& shape, const TBotPlace& at) {
    std::vector<TBotCell> cells;
    cells.reserve(shape.size());
    for (const TBotOffset& c : shape)
        cells.push_back({at.x + c.x, at.y + c.y, at.z + c.z});
    return cells;
}

// The lowest cube's layer: how high the piece comes to rest.
int32_t lowest_layer(const std::vector<TBotCell>& cells) {
    // cells must not be empty; element 1 is the layer.
    int32_t lowest = cells.front()[1];
    for (const TBotCell& c : cells)
        lowest = std::min(lowest, c[1]);
    return lowest;
}

double score_landing(const TBotScorer& scorer, const TPiece& piece, const std::vector<TBotCell>& cells) {
    // Kind 0 is scored as a placement; other kinds are scored as explosions, with 1 for kind 1 and
    // 2 otherwise.
    if (piece.kind == 0) return score_placement(scorer, cells, lowest_layer(cells));
    return score_explosion(scorer, cells.front(), piece.kind == 1 ? 1 : 2);
}

// The way from the start to the reached placement, in order.
void trace_way(const std::vector<TBotReached>& reached, int32_t best, TBotPlan& plan) {
    // Follows the from links back to the start, whose from is negative. Inserting at the front
    // yields start-first order, with one action fewer than places. A best of -1 leaves the plan
    // empty.
    for (int32_t at = best; at >= 0; at = reached[at].from) {
        plan.places.insert(plan.places.begin(), reached[at].place);
        if (reached[at].from >= 0) plan.actions.insert(plan.actions.begin(), reached[at].action);
    }
}

bool same_column_and_shape(const TBotPlace& a, const TBotPlace& b) {
    // Height is left out because the piece falls between ticks.
    return a.shape == b.shape && a.x == b.x && a.z == b.z;
}

void replan(TBot& bot, const TGame& state) {
    bot.plan = plan_piece(state);
    // falling_pieces is recorded to tell when a different piece is falling.
    bot.piece = state.falling_pieces;
    bot.step = 0;
}

// Where the plan stands the piece now, from its last step on; false when the piece is off it.
bool find_step(TBot& bot, const TBotPlace& now) {
    // The search starts at the current step, so the bot never goes back along its way.
    for (size_t i = bot.step; i < bot.plan.places.size(); ++i)
        if (same_column_and_shape(bot.plan.places[i], now)) {
            bot.step = i;
            return true;
        }
    return false;
}

// The next action still works where the piece is now (it may have fallen into a narrower place).
bool next_action_works(const TBot& bot, const TBotWell& well, const TBotPlace& now) {
    // At the last place nothing is left to check.
    if (bot.step + 1 >= bot.plan.places.size()) return true;
    TBotPlace to;
    return apply_action(well, bot.plan.shapes, now, bot.plan.actions[bot.step], to) &&
           same_column_and_shape(to, bot.plan.places[bot.step + 1]);
}

// A press needs the key up in the tick before.
void press(TBotKeys& keys, const TBotKeys& last, TKeyAction slot) {
    // Held over two ticks, a key is one press; turns and drops therefore come at most every other
    // tick.
    if (!last[slot]) keys[slot] = true;
}

} // namespace

TBotPlan plan_piece(const TGame& state) {
    TBotPlan plan;
    const TPiece& piece = state.current_piece;
    plan.shapes = piece_shapes(piece);
    // A piece without cubes gets an empty plan.
    if (plan.shapes.shapes[0].empty()) return plan;
    const TBotWell well = bot_well_of(state);
    const TBotScorer scorer = make_scorer(well);
    const TBotPlace start{0, piece.pos_x, piece.pos_y, piece.pos_z};
    const std::vector<TBotReached> reached = reachable_places(well, plan.shapes, start);
    int32_t best = -1;
    for (size_t i = 0; i < reached.size(); ++i) {
        TBotPlace landed = reached[i].place;
        const TBotShape& shape = plan.shapes.shapes[landed.shape];
        // Reached places keep the start height; the landing height comes from dropping the piece
        // there.
        landed.y = bot_landing_y(well, shape, landed);
        std::vector<TBotCell> cells = cells_at(shape, landed);
        const double score = score_landing(scorer, piece, cells);
        // Only a strictly higher score replaces the best, so ties keep the earliest reached place.
        if (best >= 0 && score <= plan.score) continue;
        best = static_cast<int32_t>(i);
        plan.score = score;
        plan.cells = std::move(cells);
    }
    trace_way(reached, best, plan);
    return plan;
}

TBotKeys bot_keys(TBot& bot, const TGame& state) {
    TBotKeys keys{};
    const TPiece& piece = state.current_piece;
    const bool playing = state.game_in_progress && !state.game_paused && state.play_state == ps_falling;
    // Idle ticks also become last, so the next press finds its key up.
    if (!playing || piece.dropping || piece.cubes.empty()) {
        bot.last = keys;
        return keys;
    }
    if (bot.piece != state.falling_pieces) replan(bot, state);
    const TBotWell well = bot_well_of(state);
    // A shape not among the plan's shapes gives a negative index, which forces a replan.
    TBotPlace now{find_shape(bot.plan.shapes, shape_of(piece)), piece.pos_x, piece.pos_y, piece.pos_z};
    if (now.shape < 0 || !find_step(bot, now) || !next_action_works(bot, well, now)) {
        replan(bot, state);
        // A fresh plan starts at the piece's current place in shape 0, at step 0.
        now.shape = 0;
    }
    if (bot.plan.places.empty()) {
        bot.last = keys;
        return keys;
    }
    // At the plan's last place, the piece drops.
    if (bot.step + 1 >= bot.plan.places.size()) {
        press(keys, bot.last, key_drop);
    } else {
        const TBotAction& action = bot.plan.actions[bot.step];
        if (action.turn != 0)
            press(keys, bot.last, turn_slots[action.turn - 1]);
        else
            keys[move_slot(action)] = true;
    }
    bot.last = keys;
    return keys;
}
