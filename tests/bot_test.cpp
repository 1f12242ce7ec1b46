// The bot: every placement it can plan is where its keys bring the piece through the keyboard,
// the player input record and the play loop; walls and blocks bound what it reaches; it never
// draws from the generator nor changes the game.
#include "app/process_tick.h"
#include "app/state_hash.h"
#include "base/random.h"
#include "bot/bot.h"
#include "core/pieces.h"
#include "core/play_loop.h"
#include "core_fixtures.h"
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// One scenario: well size, the cells filled beforehand, and the piece's cubes with its pivot.
struct TBotCase {
    const char* what;
    int32_t width, height, depth;
    std::vector<TCell> filled;
    std::vector<TCell> cubes;
    TCell pivot;
};

// Four wells: open space, a ledge with a tower by the walls, a shaft one cell wide, and a wall two
// layers high across all of z at x = 3 in the top layers.
const TBotCase cases[] = {
    {"open well, a piece in three dimensions", 4, 7, 4, {}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}},
    {"a ledge and a tower by the walls", 5, 8, 3,
     {{0, 3, 0}, {1, 3, 0}, {1, 3, 1}, {4, 0, 2}, {4, 1, 2}, {4, 2, 2}, {4, 3, 2}},
     {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}},
     {1, 0, 0}},
    {"a narrow shaft one cell wide", 1, 9, 3, {{0, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, {0, 1, 0}},
    {"a barrier near the top", 5, 8, 5,
     {{3, 7, 0}, {3, 7, 1}, {3, 7, 2}, {3, 7, 3}, {3, 7, 4}, {3, 6, 0}, {3, 6, 1}, {3, 6, 2}, {3, 6, 3}, {3, 6, 4}},
     {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}},
     {1, 0, 0}},
};

// The case's well and its piece falling from where a new piece enters, at level 1's speed.
void set_up(const TBotCase& c) {
    // Resets the whole game and turns bonuses off so no event changes the well between locks.
    game = TGame{};
    settings.bonuses = 0;
    make_test_well(c.width, c.height, c.depth);
    for (const TCell& f : c.filled)
        fill_cell(f[0], f[1], f[2]);
    const TPiece piece = make_piece(c.cubes, c.pivot);
    game.block_set = {piece};
    game.draw_table = {0};
    // The next piece is the same piece, since the set holds only this one.
    game.next_piece = piece;
    game.game_in_progress = true;
    game.play_state = ps_falling;
    // The piece starts at the well's centre in x and z, with its y raised by the pivot's y above
    // the top layer index.
    place_falling(piece, game.well_centre_x, c.height - 1 + c.pivot[1], game.well_centre_z);
}

// Plays the bot's keys through the keyboard and the play loop until the piece locks.
bool play_until_lock(TTestWorld& world, TBot& bot) {
    // Any change of falling_pieces is taken as the lock; after 5000 ticks the loop gives up and
    // reports failure.
    const int64_t piece = game.falling_pieces;
    for (int32_t tick = 0; tick < 5000; ++tick) {
        const TBotKeys keys = bot_keys(bot, game);
        // All keys are released each tick, then only the slots the bot asks for are pressed,
        // through the bindings in settings.
        world.keys.release_all();
        for (int32_t slot = 0; slot < key_action_count; ++slot)
            if (keys[slot]) world.keys.set(settings.keys[slot], true);
        // Keyboard, player input, play loop, then the tick count, in the same order random_games
        // uses.
        poll_keyboard();
        read_player_input();
        play_loop();
        ++game.tick_count;
        if (game.falling_pieces != piece) return true;
    }
    return false;
}

// A plan to the reached placement, as the bot makes one for its best.
TBotPlan plan_to(const TBotShapes& shapes, const TBotWell& well, const std::vector<TBotReached>& reached,
                 int32_t target) {
    TBotPlan plan;
    plan.shapes = shapes;
    // Follows the from links from the target back to the start, whose from is negative. It
    // prepends each place, and each action except the start's, so the plan runs forward.
    for (int32_t at = target; at >= 0; at = reached[at].from) {
        plan.places.insert(plan.places.begin(), reached[at].place);
        if (reached[at].from >= 0) plan.actions.insert(plan.actions.begin(), reached[at].action);
    }
    TBotPlace landed = reached[target].place;
    // The reached place has not landed; bot_landing_y drops it to where it rests, and the cells
    // come from that shape's offsets.
    landed.y = bot_landing_y(well, shapes.shapes[landed.shape], landed);
    for (const TBotOffset& o : shapes.shapes[landed.shape])
        plan.cells.push_back({landed.x + o.x, landed.y + o.y, landed.z + o.z});
    return plan;
}

std::vector<TCell> filled_cells() {
    std::vector<TCell> cells;
    // Cells are listed z, y, x; results are sorted before comparing since the plan's cells come in
    // another order.
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t y = 0; y < game.well_size_y; ++y)
            for (int32_t x = 0; x < game.well_size_x; ++x)
                if (cell(x, y, z).filled) cells.push_back({x, y, z});
    return cells;
}

std::vector<TCell> sorted(std::vector<TCell> cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

struct Bot : testing::Test {
    TTestWorld world;
    void SetUp() override { use_default_keys_and_sounds(); }
};

TEST_F(Bot, EveryPlacementItFindsIsWhereItsKeysBringThePiece) {
    for (const TBotCase& c : cases) {
        SCOPED_TRACE(c.what);
        set_up(c);
        const TBotShapes shapes = piece_shapes(game.current_piece);
        const TBotWell well = bot_well_of(game);
        const TPiece& piece = game.current_piece;
        const std::vector<TBotReached> reached =
            reachable_places(well, shapes, {0, piece.pos_x, piece.pos_y, piece.pos_z});
        // More than one reached place shows the search moved the piece at all.
        EXPECT_GT(reached.size(), 1u);
        for (size_t target = 0; target < reached.size(); ++target) {
            // Each placement starts from a fresh copy of the case, since the previous one locked a
            // piece.
            set_up(c);
            TBot bot;
            bot.plan = plan_to(shapes, well, reached, static_cast<int32_t>(target));
            // Records the falling_pieces count of the piece this plan is for.
            bot.piece = game.falling_pieces;
            if (std::any_of(bot.plan.cells.begin(), bot.plan.cells.end(),
                            [&](const TBotCell& cell) { return cell[1] >= c.height; }))
                continue; // it would lock above the top and end the game
            std::vector<TCell> expected = filled_cells();
            for (const TBotCell& cell : bot.plan.cells)
                expected.push_back({cell[0], cell[1], cell[2]});
            ASSERT_TRUE(play_until_lock(world, bot)) << "placement " << target;
            // The locked well must equal the old fills plus exactly the planned cells, so keys and
            // planning agree on every move and turn.
            ASSERT_EQ(sorted(filled_cells()), sorted(expected)) << "placement " << target;
        }
    }
}

TEST_F(Bot, ItsOwnChoiceLocksWhereItPlanned) {
    for (const TBotCase& c : cases) {
        SCOPED_TRACE(c.what);
        set_up(c);
        // A bot without a plan makes its own during play, and bot.plan is read after the lock for
        // the cells it chose.
        TBot bot;
        std::vector<TCell> expected = filled_cells();
        ASSERT_TRUE(play_until_lock(world, bot));
        for (const TBotCell& cell : bot.plan.cells)
            expected.push_back({cell[0], cell[1], cell[2]});
        EXPECT_EQ(sorted(filled_cells()), sorted(expected));
    }
}

TEST_F(Bot, WallsAndBlocksBoundWhatItReaches) {
    // Beyond the barrier and under the ledge lie no placements.
    for (const TBotCase& c : {cases[1], cases[3]}) {
        SCOPED_TRACE(c.what);
        set_up(c);
        const TBotShapes shapes = piece_shapes(game.current_piece);
        const TBotWell well = bot_well_of(game);
        const TPiece& piece = game.current_piece;
        for (const TBotReached& r : reachable_places(well, shapes, {0, piece.pos_x, piece.pos_y, piece.pos_z})) {
            TBotPlace landed = r.place;
            landed.y = bot_landing_y(well, shapes.shapes[landed.shape], landed);
            for (const TBotOffset& o : shapes.shapes[landed.shape]) {
                const int32_t x = landed.x + o.x, y = landed.y + o.y, z = landed.z + o.z;
                // Depth tells the cases apart: depth 5 is the barrier case, where x = 4 lies
                // beyond the wall at x = 3; depth 3 is the ledge case, whose ledge at y = 3 covers
                // x 0 to 1 at z = 0.
                const bool past_barrier = c.depth == 5 && x == 4 && y < c.height;
                const bool under_ledge = c.depth == 3 && y < 3 && x <= 1 && z == 0;
                EXPECT_FALSE(past_barrier || under_ledge) << x << " " << y << " " << z;
            }
        }
    }
}

// Random keys through whole games; the bot looks at every tick and its keys are thrown away.
uint64_t random_games(bool bot_watching) {
    // A complete fresh run: a set file with two three-cube pieces, bonuses on, a 3 by 3 by 8 well
    // and a fixed clock seed, so two runs differ only in whether the bot watches.
    TTestWorld world;
    use_default_keys_and_sounds();
    TGameFolder folder;
    folder.add_block_set("soak", block_set_bytes({make_piece({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 0, 0}, false),
                                                  make_piece({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0}, false)}));
    game.block_set_names = {"soak"};
    settings.bonuses = 1;
    settings.well_width = 3;
    settings.well_depth = 3;
    settings.well_height = 8;
    fix_clock_seed(5);
    // Keys come from a separate std::mt19937, so they never draw from the game's generator.
    std::mt19937 keys_random(11);
    TBot bot;
    uint64_t hash = 0;
    for (int32_t tick = 0; tick < 6000; ++tick) {
        if (!game.game_in_progress) {
            EXPECT_TRUE(start_new_game());
        }
        // The bot's keys are discarded; only its effect on the game and generator matters.
        if (bot_watching) bot_keys(bot, game);
        world.keys.release_all();
        // Each slot from key_move_up to key_drop is pressed with a chance of one in five per tick.
        for (int32_t slot = key_move_up; slot <= key_drop; ++slot)
            if (keys_random() % 5 == 0) world.keys.set(settings.keys[slot], true);
        poll_keyboard();
        read_player_input();
        play_loop();
        ++game.tick_count;
        // Folding every tick's state_hash in order catches a change at any tick, and the final XOR
        // with rng.state catches extra draws.
        hash = hash * 31 + state_hash();
    }
    return hash ^ rng.state;
}

TEST_F(Bot, FillsTheLastCellOfALayer) {
    set_up({"one cell open", 5, 12, 5, {}, {{0, 0, 0}}, {0, 0, 0}});
    // Layer 0 is filled except (3, 0, 3), and the one-cube piece should go there to complete it.
    fill_layer(0, {{3, 0, 3}});
    const TBotPlan plan = plan_piece(game);
    EXPECT_EQ(plan.cells, (std::vector<TBotCell>{{3, 0, 3}}));
}

// Random wells: the few columns a placement touches give the score of the whole well it leaves.
TEST(BotScore, APlacementScoresAsTheWellItLeaves) {
    std::mt19937 random(3);
    for (int32_t n = 0; n < 200; ++n) {
        // A 5 by 12 by 5 well with one bit per layer in each column, column index z * 5 + x.
        TBotWell well{5, 12, 5, std::vector<uint32_t>(25)};
        for (uint32_t& column : well.columns)
            column = random() & 0xff; // layers 0 .. 7, none of them full
        const TBotScorer scorer = make_scorer(well);
        // x and z up to 3 keep the +1 offsets inside the well; y from 8 to 10 keeps all four cells
        // above the random layers 0 to 7 and y + 1 below 12.
        const int32_t x = random() % 4, y = 8 + random() % 3, z = random() % 4;
        const std::vector<TBotCell> cells = {{x, y, z}, {x + 1, y, z}, {x, y, z + 1}, {x, y + 1, z}};
        TBotWell after = well;
        for (const TBotCell& c : cells)
            after.columns[c[2] * 5 + c[0]] |= 1u << c[1];
        // The scorer built once from the old well must match scoring the whole new well from
        // scratch, to within 1e-9.
        EXPECT_NEAR(score_placement(scorer, cells, 0), score_well(after), 1e-9) << n;
    }
}

TEST(BotWatching, NeverTouchesTheGameNorItsGenerator) {
    // Equal results mean watching left every game state and the generator unchanged.
    EXPECT_EQ(random_games(true), random_games(false));
}

} // namespace
