/*
 * Tests the play states after a piece lands. check_layers finds full layers, scores them and marks
 * their cells to vanish; vanish_and_remove counts the cells down, empties them and shifts the
 * layers above and the level palette down; settle_blocks moves each block's shown height to its
 * cell with knocks and shake, then leads on to level-up, slow reveal or the next check. The
 * fixture builds a 3-wide, 7-high, 3-deep well at level 1, and run_until steps play_state_step as
 * the game does.
 */
#include "core/layer_clearing.h"
#include "core/messages.h"
#include "core/particles.h"
#include "core/play_loop.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Keyboard scan code pressed to cut the slow reveal short.
constexpr int key_left = 203;

class LayerClearing : public ::testing::Test {
  protected:
    TTestWorld world;
    // Slow well display and level colouring start off so each test turns on only what it checks.
    void SetUp() override {
        use_default_keys_and_sounds();
        allocate_particle_pool();
        make_test_well(3, 7, 3);
        game.level = 1;
        game.layers_to_next_level = 10;
        settings.slow_well_display = 0;
        settings.level_coloring = 0;
    }
    // Runs the clearing states until the falling step would take over again.
    int32_t run_until(int32_t state, int32_t limit = 1000) {
        // Stops at the wanted state, at ps_falling, or after limit ticks; tick_count is raised
        // each step because timed states such as slow_reveal read it.
        int32_t ticks = 0;
        while (game.play_state != state && game.play_state != ps_falling && ticks < limit) {
            play_state_step();
            ++game.tick_count;
            ++ticks;
        }
        return ticks;
    }
    // Only the recorded plays of one sample number, so each test checks its own sound.
    std::vector<TSoundPlay> plays_of(int32_t number) const { return plays_of_sample(world.sound, number); }
};

// Layers 0 and 2 are full and layer 1 has one gap: the score is 18 + 72, two layers come off the
// ten to the next level, and only layer-2 cells get a vanish countdown in 21..40.
TEST_F(LayerClearing, FullLayersScoreBySquaresCountedFromTheLowest) {
    fill_layer(0);
    fill_layer(1, {{1, 0, 1}});
    fill_layer(2);
    check_layers();
    EXPECT_EQ(game.score, 18 + 72);
    EXPECT_EQ(message_lines.message_low_text, "72 PTS!");
    EXPECT_EQ(game.layers_to_next_level, 8);
    EXPECT_EQ(game.layers_cleared, 2);
    EXPECT_EQ(game.layer_full, (std::vector<bool>{true, false, true, false, false, false, false}));
    EXPECT_EQ(game.play_state, ps_vanishing);
    for (int32_t x = 0; x < 3; ++x) {
        EXPECT_GE(cell(x, 2, 1).vanish_countdown, 21);
        EXPECT_LE(cell(x, 2, 1).vanish_countdown, 40);
        EXPECT_EQ(cell(x, 2, 1).vanish_kind, 1);
        EXPECT_EQ(cell(x, 1, 0).vanish_countdown, 0);
    }
    ASSERT_EQ(plays_of(8).size(), 1u);
    EXPECT_TRUE(plays_of(8)[0].positioned);
}

// Layers 0 and 2 go, so the old layer 1 drops to 0 and the colour-6 cell at height 3 drops two to
// height 1, still shown at 3 until it sinks; palette entries shift the same way, entry 0 taking
// old 1 and entry 1 old 3.
TEST_F(LayerClearing, RemovalShiftsLayersAndPaletteDown) {
    settings.level_coloring = 1;
    const std::vector<TPaletteEntry> palette = game.level_look.palette;
    fill_layer(0);
    fill_layer(1, {{0, 0, 0}});
    cell(2, 1, 2).colour = 5;
    fill_layer(2);
    fill_cell(1, 3, 1, 6);
    check_layers();
    const int32_t ticks = run_until(ps_settling);
    EXPECT_LE(ticks, 41);
    EXPECT_EQ(filled_count(), 9);
    EXPECT_EQ(cell(2, 0, 2).colour, 5);
    EXPECT_EQ(cell(2, 0, 2).shown_y, 1); // sinks during settling
    EXPECT_FALSE(cell(0, 0, 0).filled);
    EXPECT_TRUE(cell(1, 1, 1).filled);
    EXPECT_EQ(cell(1, 1, 1).colour, 6);
    EXPECT_EQ(cell(1, 1, 1).shown_y, 3);
    EXPECT_FALSE(cell(1, 3, 1).filled);
    EXPECT_EQ(game.level_look.palette[0].base, palette[1].base);
    EXPECT_EQ(game.level_look.palette[1].base, palette[3].base);
    EXPECT_EQ(game.level_look.palette[7].base, palette[7].base); // the extra entry never changes
    EXPECT_TRUE(plays_of(7).empty());
    int32_t live = 0;
    for (const TParticle& particle : game.particles)
        live += particle.in_use ? 1 : 0;
    // 18 cells were emptied, each giving at least 14 particles.
    EXPECT_GE(live, 18 * 14); // 14 .. 23 for each emptied cell
}

// Clearing the only filled layer empties the well, so the bonus of 63 comes after the 18 layer
// points, with sample 7 played unpositioned.
TEST_F(LayerClearing, EmptyingTheWellPaysTheBonusAfterTheLayerPoints) {
    fill_layer(0);
    check_layers();
    run_until(ps_settling);
    EXPECT_EQ(game.score, 18 + 63);
    EXPECT_EQ(message_lines.message_text, "THE WELL IS EMPTY!! BONUS 63 PTS.");
    const std::vector<TSoundPlay> bonus = plays_of(7);
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_FALSE(bonus[0].positioned);
    EXPECT_EQ(bonus[0].frequency, 32000);
}

// With nothing filled, the check still finds an empty well and pays the bonus of 63 alone.
TEST_F(LayerClearing, EmptyWellAfterABombAlsoPays) {
    game.play_state = ps_check_layers;
    run_until(ps_falling);
    EXPECT_EQ(game.score, 63);
}

// With one cell and no full layer, the check, vanish and settle states take a tick each, with no
// score and no sound.
TEST_F(LayerClearing, LockWithoutAFullLayerPassesEachStateInOneTick) {
    fill_cell(0, 0, 0);
    game.play_state = ps_check_layers;
    EXPECT_EQ(run_until(ps_falling), 3);
    EXPECT_EQ(game.score, 0);
    EXPECT_TRUE(world.sound.plays.empty());
}

// A block shown one layer above its cell takes ten moving ticks and one tick at rest, then knocks
// once at height 0 and shakes the well for one tick.
TEST_F(LayerClearing, ABlockSinksOneLayerInTenTicksAndKnocks) {
    fill_cell(1, 0, 1, 2);
    cell(1, 0, 1).shown_y = 1;
    game.play_state = ps_settling;
    EXPECT_EQ(run_until(ps_falling), 11); // ten moving ticks, one at rest
    EXPECT_EQ(cell(1, 0, 1).shown_y, 0);
    EXPECT_EQ(cell(1, 0, 1).fall_speed, 0);
    const std::vector<TSoundPlay> knocks = plays_of(0);
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0].frequency, 21000); // impact 0.2, colour 2
    EXPECT_EQ(knocks[0].y, 0);
    EXPECT_DOUBLE_EQ(game.shake_amount, 0.2);
    EXPECT_EQ(game.shake_ticks, 1);
}

// Upward speed 0.3 carries the block above height 4 before it falls back to exactly its cell at 2;
// the loop is capped at 100 steps.
TEST_F(LayerClearing, ABlockThrownUpwardFliesOnTurnsAndComesBack) {
    fill_cell(1, 2, 1);
    cell(1, 2, 1).shown_y = 2.1;
    cell(1, 2, 1).fall_speed = 0.3;
    game.play_state = ps_settling;
    double highest = 0;
    for (int32_t i = 0; i < 100 && game.play_state == ps_settling; ++i) {
        settle_blocks();
        highest = std::max(highest, cell(1, 2, 1).shown_y);
    }
    EXPECT_GT(highest, 4);
    EXPECT_EQ(game.play_state, ps_falling);
    EXPECT_EQ(cell(1, 2, 1).shown_y, 2);
}

// Six blocks land in the same tick but only five knocks play; the shake of 1.2 is still six times
// the 0.2 of one block.
TEST_F(LayerClearing, AtMostFiveKnocksATick) {
    fill_layer(0, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    for (int32_t z = 1; z < 3; ++z)
        for (int32_t x = 0; x < 3; ++x)
            cell(x, 0, z).shown_y = 1;
    game.play_state = ps_settling;
    run_until(ps_falling);
    EXPECT_EQ(plays_of(0).size(), 5u);
    EXPECT_DOUBLE_EQ(game.shake_amount, 1.2);
}

// With layers cleared and layers_to_next_level at -2, settling raises the level to 2, sets 9
// layers to go, plays sample 7 and, with slow display on, moves to the slow reveal; from
// ps_settling_event it goes back to checking layers instead.
TEST_F(LayerClearing, SettlingEndsIntoLevelUpAndSlowReveal) {
    settings.slow_well_display = 1;
    game.layers_were_cleared = true;
    game.layers_to_next_level = -2;
    game.play_state = ps_settling;
    settle_blocks();
    EXPECT_EQ(game.play_state, ps_slow_reveal);
    EXPECT_FALSE(game.layers_were_cleared);
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.layers_to_next_level, 9);
    EXPECT_EQ(message_lines.message_text, "LEVEL 02");
    EXPECT_EQ(plays_of(7).size(), 1u);

    game.play_state = ps_settling_event;
    settle_blocks();
    EXPECT_EQ(game.play_state, ps_check_layers);
}

// The reveal moves to the next filled cell on its own timing: (2,0,0) at tick 5, still there at 6,
// (1,0,2) at 10, past the top and falling at 15; a key pressed in the reveal ends it at once.
TEST_F(LayerClearing, SlowRevealStepsToFilledCellsAndAKeyEndsIt) {
    fill_cell(2, 0, 0);
    fill_cell(1, 0, 2);
    game.play_state = ps_slow_reveal;
    game.tick_count = 5;
    slow_reveal();
    EXPECT_EQ((TCell{game.reveal_x, game.reveal_y, game.reveal_z}), (TCell{2, 0, 0}));
    EXPECT_EQ(cell(2, 0, 0).appear, 0);
    game.tick_count = 6;
    slow_reveal();
    EXPECT_EQ(game.reveal_x, 2);
    game.tick_count = 10;
    slow_reveal();
    EXPECT_EQ((TCell{game.reveal_x, game.reveal_y, game.reveal_z}), (TCell{1, 0, 2}));
    game.tick_count = 15;
    slow_reveal();
    EXPECT_EQ(game.play_state, ps_falling); // passed the top

    game.play_state = ps_slow_reveal;
    game.tick_count = 16;
    world.poll({key_left});
    slow_reveal();
    EXPECT_EQ(game.play_state, ps_falling);
}

// A countdown of 2 empties the cell on the second call and plays sample 4 then; the state moves to
// settling only on the following call.
TEST_F(LayerClearing, DisappearingCellsPopWhenTheyEmpty) {
    fill_cell(1, 3, 1);
    cell(1, 3, 1).vanish_countdown = 2;
    cell(1, 3, 1).vanish_kind = 2;
    game.play_state = ps_vanishing;
    vanish_and_remove();
    EXPECT_TRUE(plays_of(4).empty());
    vanish_and_remove();
    EXPECT_FALSE(cell(1, 3, 1).filled);
    EXPECT_EQ(cell(1, 3, 1).vanish_countdown, 0);
    ASSERT_EQ(plays_of(4).size(), 1u);
    EXPECT_EQ(plays_of(4)[0].y, 6);
    EXPECT_EQ(game.play_state, ps_vanishing);
    vanish_and_remove();
    EXPECT_EQ(game.play_state, ps_settling);
}

} // namespace
