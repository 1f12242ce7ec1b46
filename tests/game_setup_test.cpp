/*
 * Tests how a game starts and how levels advance: fall speeds, level quotas and announcements, the
 * reset done by `start_new_game`, refusal of unusable block sets, prefilling of the well, the
 * palette, and clamping of out-of-range settings. The `GameSetup` fixture loads default keys and
 * sounds and allocates a particle pool. It fixes the clock seed at 7 so random draws repeat, and
 * supplies a two-piece "small" set for a 3 x 3 x 7 well. Tests adjust `settings` before calling
 * `start_new_game`, which reads them.
 */
#include "base/random.h"
#include "core/game_setup.h"
#include "core/messages.h"
#include "core/particles.h"
#include "core_fixtures.h"

#include <gtest/gtest.h>

namespace {

class GameSetup : public ::testing::Test {
  protected:
    TTestWorld world;
    TGameFolder folder;
    void SetUp() override {
        use_default_keys_and_sounds();
        // The pool must exist before a test emits a particle, as the new-game test does.
        allocate_particle_pool();
        fix_clock_seed(7);
        game.block_set_names = {"small"};
        // Two pieces: three cells in an L with the pivot at (1, 0, 0), and two cells along z. Both
        // fit a 3 x 3 floor.
        folder.add_block_set("small",
                             block_set_bytes({make_piece({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 0, 0}),
                                              make_piece({{0, 0, 0}, {0, 0, 1}}, {0, 0, 0})}));
        settings.well_width = 3;
        settings.well_depth = 3;
        settings.well_height = 7;
    }
};

// Each `level_up` call adds level + 9 layers to the quota, so the running total goes 10, 21, 33
// and onward. Backdrop spin is (2 × level − 1) / 150, for example 5/150 at level 3, capped at 0.2.
// Only the calls passed true, at levels 7 and 12, announce anything, which is why exactly two
// sounds play.
TEST_F(GameSetup, LevelSpeedsQuotasAndAnnouncements) {
    const int32_t intervals[] = {130, 95, 75, 60, 49, 40, 32, 26, 20, 14, 10, 5, 5, 5};
    game.level = 0;
    int32_t quota = 0;
    for (int32_t level = 1; level <= 14; ++level) {
        level_up(level == 7 || level == 12);
        quota += level + 9;
        EXPECT_EQ(game.level_look.fall_interval, intervals[level - 1]) << level;
        EXPECT_EQ(game.layers_to_next_level, quota);
        EXPECT_DOUBLE_EQ(game.backdrop_spin, std::min(0.2, (2.0 * level - 1) / 150));
        const TColour light = game.level_look.light_target;
        EXPECT_GE(light[0] + light[1] + light[2], 1.2);
        if (level == 7) {
            EXPECT_EQ(message_lines.message_text, "LEVEL 07");
        }
    }
    EXPECT_EQ(message_lines.message_text, "LEVEL 12");
    ASSERT_EQ(world.sound.plays.size(), 2u);
    EXPECT_EQ(world.sound.plays[0].number, 7);
    EXPECT_TRUE(world.sound.plays[0].positioned);
}

// At starting level 3 the fall interval is 75, the third entry of the table above. The quota is 12
// (3 + 9), the level's own share rather than a running total. Score, particles and the well are
// all cleared, and unlike a `level_up` announcement no sound plays.
TEST_F(GameSetup, NewGameStartsFallingAtTheStartingLevel) {
    settings.starting_level = 3;
    front.menu_items.resize(2);
    emit_blast_particle(0, 0, 0, 1, 1, 1, 1);
    game.score = 99;
    ASSERT_TRUE(start_new_game());
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_EQ(game.play_state, ps_falling);
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.level_look.fall_interval, 75);
    EXPECT_EQ(game.layers_to_next_level, 12);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.backdrop_angle, -9999);
    EXPECT_EQ(game.current_piece.fall_interval, 75);
    EXPECT_EQ(pivot_marks(game.current_piece), 1);
    EXPECT_EQ(pivot_marks(game.next_piece), 1);
    EXPECT_EQ(message_lines.message_text, "NEW GAME STARTED");
    EXPECT_FALSE(game.particles[0].in_use);
    EXPECT_EQ(filled_count(), 0);
    EXPECT_EQ(game.level_look.palette.size(), 8u);
    EXPECT_TRUE(world.sound.plays.empty()); // the first level comes silently
}

// A full 3 x 3 x 3 next piece left over from an earlier game would collide with any prefilled
// debris in this well. The game must still start, so that stale piece cannot be what ends it.
TEST_F(GameSetup, NextPieceOfAnEarlierGameDoesNotMeetTheNewDebris) {
    settings.well_filling = 3;
    std::vector<TCell> block;
    for (int32_t i = 0; i < 27; ++i)
        block.push_back({i % 3, i / 3 % 3, i / 9});
    game.next_piece = make_piece(block, {1, 1, 1});
    game.next_piece.pos_x = game.next_piece.pos_y = game.next_piece.pos_z = 1;
    ASSERT_TRUE(start_new_game());
    ASSERT_GT(filled_count(), 0);
    EXPECT_TRUE(game.game_in_progress);
}

// A 4 x 4 square cannot fit a 3-wide well, a set whose only piece has weight 0 gives nothing to
// draw, and five stray bytes cannot be read. Each case overwrites the "small" file. The final call
// checks the empty list of set names.
TEST_F(GameSetup, SetsThatCannotBeUsedAreRefused) {
    std::vector<TCell> square;
    for (int32_t i = 0; i < 16; ++i)
        square.push_back({i % 4, 0, i / 4});
    TPiece unweighted = make_piece({{0, 0, 0}}, {0, 0, 0});
    unweighted.weight = 0;
    struct TCase {
        const char* what;
        std::vector<uint8_t> bytes;
    } const cases[] = {
        {"too wide for the well", block_set_bytes({make_piece(square, {0, 0, 0})})},
        {"nothing to draw", block_set_bytes({unweighted})},
        {"damaged", {1, 0, 0, 0, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        folder.add_block_set("small", c.bytes);
        EXPECT_FALSE(start_new_game());
        EXPECT_FALSE(game.game_in_progress);
    }
    game.block_set_names.clear();
    EXPECT_FALSE(start_new_game());
}

// Each layer here holds 225 cells, and a filling of 4 puts between 71 and 154 cubes in each of
// layers 0..3, with none higher. The appear bound falls by 0.1 per layer: at most 0.4 at layer 0
// and at most 0.1 at layer 3.
TEST_F(GameSetup, PrefillingFillsAboutHalfOfTheLowestLayers) {
    settings.well_width = 15;
    settings.well_depth = 15;
    settings.well_height = 20;
    settings.well_filling = 4;
    ASSERT_TRUE(start_new_game());
    for (int32_t y = 0; y < 20; ++y) {
        int32_t filled = 0;
        for (int32_t z = 0; z < 15; ++z)
            for (int32_t x = 0; x < 15; ++x) {
                const TWellCell& c = cell(x, y, z);
                if (!c.filled) continue;
                ++filled;
                EXPECT_LT(c.colour, 8);
                EXPECT_LE(c.appear, 0.4 - y / 10.0);
                EXPECT_EQ(c.spin_a % 90, 0);
                EXPECT_EQ(c.shown_y, y);
            }
        if (y < 4) {
            EXPECT_GT(filled, 70);
            EXPECT_LT(filled, 155);
        } else {
            EXPECT_EQ(filled, 0);
        }
    }
}

// The palette has 21 entries here and 8 in the 3 x 3 x 7 well, in both cases one more than the
// height. Every pair of colours differs by 0.2 in some channel, and neighbours by 0.4. Shades
// follow from the base: base 0.2 gives bright min(1, 0.4 × 2) = 0.8 and soft (0.5 × 1.3) = 0.65.
TEST_F(GameSetup, PaletteColoursStandApartAndDeriveTheirShades) {
    settings.well_width = 1;
    settings.well_depth = 3;
    settings.well_height = 20;
    ASSERT_TRUE(start_new_game());
    const std::vector<TPaletteEntry>& palette = game.level_look.palette;
    ASSERT_EQ(palette.size(), 21u);
    auto apart = [](const TColour& a, const TColour& b, double by) {
        return std::abs(a[0] - b[0]) >= by || std::abs(a[1] - b[1]) >= by || std::abs(a[2] - b[2]) >= by;
    };
    for (size_t i = 0; i < palette.size(); ++i) {
        const TColour& base = palette[i].base;
        EXPECT_FALSE(base[0] < 0.3 && base[1] < 0.3 && base[2] < 0.3);
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(apart(base, palette[j].base, 0.2));
        if (i > 0) {
            EXPECT_TRUE(apart(base, palette[i - 1].base, 0.4));
        }
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GE(base[k], 0.2);
            EXPECT_DOUBLE_EQ(palette[i].bright[k], std::min(1.0, (base[k] + 0.2) * 2));
            EXPECT_DOUBLE_EQ(palette[i].soft[k], std::min(1.0, (base[k] + 0.3) * 1.3));
        }
    }
}

// Each bad value is clamped: width 0 becomes 1, depth 900 becomes 15, height −5 becomes 7, and
// level −3 becomes 1. The filling of 1000 is written back into `settings` as 3, not only used in
// this game.
TEST_F(GameSetup, OutOfRangeSettingsFromADamagedFileStillGiveAPlayableWell) {
    settings.well_width = 0;
    settings.well_depth = 900;
    settings.well_height = -5;
    settings.well_filling = 1000;
    settings.starting_level = -3;
    ASSERT_TRUE(start_new_game());
    EXPECT_EQ(game.well_size_x, 1);
    EXPECT_EQ(game.well_size_z, 15);
    EXPECT_EQ(game.well_size_y, 7);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(settings.well_filling, 3);
}

} // namespace
