// A start state from outside is checked before the game sees it: a hostile one is refused with its
// first bad field named, and the state before stays in place.
#include "app/replay_player.h"
#include "app/restored_state.h"
#include "app/state_bytes.h"
#include "base/random.h"
#include "core/game_setup.h"
#include "core/messages.h"
#include "core/state_check.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {

// Keeps two snapshots for the tests to restore and compare byte for byte: title, taken before any
// game starts, and start, taken after 200 ticks of play.
struct RestoredState : testing::Test {
    RestoredState() : folder(scratch.path) {
        fix_clock_seed(3);
        open_title_screen(scratch.path, 5, 5, 12, 2);
        title = state_bytes();
        EXPECT_TRUE(start_new_game());
        // The drop key goes down on ticks 0, 40, 80, 120 and 160, five presses in all; every other
        // tick passes key 0, so nothing is held.
        for (int32_t tick = 0; tick < 200; ++tick) // a few pieces down, particles in the air
            run_tick(world, {tick % 40 == 0 ? settings.keys[key_drop] : 0});
        // The fixture ends with the game from start in place, which is the state
        // AStartStateThatCannotBeReadIsRefusedToo expects to survive a refused restore.
        start = state_bytes();
    }

    // The start state with one value changed, as its bytes.
    std::vector<uint8_t> poked(const std::function<void()>& poke) {
        // Builds a hostile state by changing the live globals rather than the bytes. It restores
        // start, lets poke change one value, reads the bytes back, then restores title. Every case
        // therefore begins from title, and a refused restore must leave exactly those bytes.
        EXPECT_TRUE(restore_state_bytes(start));
        poke();
        std::vector<uint8_t> bytes = state_bytes();
        EXPECT_TRUE(restore_state_bytes(title));
        return bytes;
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
    // Bytes from state_bytes(): title without a game, start with one in progress.
    std::vector<uint8_t> title, start;
};

// Both snapshots restore with an empty error and come back unchanged. Title is restored second,
// over a running game, so a restore must also clear what the game left.
TEST_F(RestoredState, AGameAndTheTitleBeforeAnyGamePass) {
    EXPECT_EQ(restore_checked_state(start, current_state_layout), "");
    EXPECT_EQ(state_bytes(), start);
    EXPECT_EQ(restore_checked_state(title, current_state_layout), "");
    EXPECT_EQ(state_bytes(), title);
}

TEST_F(RestoredState, HostileValuesAreRefusedByName) {
    // A reference to the global game's current piece. The lambdas that capture it change the piece
    // of whatever state poked has just restored.
    TPiece& piece = game.current_piece;
    const struct {
        const char* field;
        std::function<void()> poke;
    } cases[] = {
        {"game.well_size_x", [] { game.well_size_x = 0; }},
        {"game.well_size_y", [] { game.well_size_y = 255; }},
        {"game.well_size_z", [] { game.well_size_z = -1; }},
        {"game.well",
         [] { // 6 across, the cells 5
             game.well_size_x = 6;
             game.well_centre_x = 3;
         }},
        {"game.well_centre_z", [] { game.well_centre_z = 40; }},
        {"game.layer_full", [] { game.layer_full.pop_back(); }},
        {"game.shadow_top", [] { game.shadow_top[0][0] = game.well_size_y; }},
        {"game.well.colour", [] { game.well[0][0][0].colour = 255; }},
        {"game.well.vanish_kind", [] { game.well[1][2][3].vanish_kind = 7; }},
        {"game.block_set", [] { game.block_set[1].pivot_x = game.block_set[1].size_x; }},
        {"game.block_set", [] { game.block_set[0].size_y = -1; }},
        {"game.block_set.weight", [] { game.block_set[0].weight = INT_MAX; }},
        {"game.draw_table", [] { game.draw_table.back() = static_cast<int32_t>(game.block_set.size()); }},
        {"game.level_look.colour_count", [] { game.level_look.colour_count = 255; }},
        {"game.level_look.palette", [] { game.level_look.palette.pop_back(); }},
        {"game.score", [] { game.score = INT64_MAX; }},
        {"game.shown_score", [] { game.shown_score = game.score + 1; }},
        {"game.level", [] { game.level = INT_MAX; }},
        {"game.tick_count", [] { game.tick_count = INT_MIN; }},
        {"game.play_state", [] { game.play_state = 6; }},
        {"game.reveal_y",
         [] {
             // The play state is set to the slow reveal first, so the value refused is reveal_y,
             // equal to the well height, and not the play state.
             game.play_state = ps_slow_reveal;
             game.reveal_y = game.well_size_y;
         }},
        {"game.shake_ticks", [] { game.shake_ticks = INT_MAX; }},
        {"game.particles", [] { game.particles.resize(12); }},
        {"game.particles.texture",
         [] {
             // The particle is marked in use, so the bad texture sits on a live particle.
             game.particles[5].in_use = true;
             game.particles[5].texture = 255;
         }},
        {"game.current_piece.size_x", [&piece] { piece.size_x = -1; }},
        {"game.current_piece.cubes", [&piece] { piece.size_z += 1; }},
        {"game.current_piece.pivot_y", [&piece] { piece.pivot_y = piece.size_y; }},
        {"game.current_piece.cubes.is_pivot",
         [&piece] { piece.cubes[0][0][0].is_pivot = !piece.cubes[0][0][0].is_pivot; }},
        {"game.current_piece.cubes.colour", [&piece] { piece.cubes[0][0][0].colour = 255; }},
        {"game.current_piece.kind", [&piece] { piece.kind = 3; }},
        {"game.current_piece.pos_y", [&piece] { piece.pos_y = INT_MIN; }},
        {"game.current_piece.pos_x", [&piece] { piece.pos_x = game.well_size_x + 1; }}, // cubes outside
        {"game.current_piece.fall_interval", [&piece] { piece.fall_interval = 0; }},
        {"game.next_piece.turn_axis", [] { game.next_piece.turn_axis = 3; }},
        {"game.well.shown_y", [] { game.well[0][0][0].shown_y = std::nan(""); }},
        {"game.backdrop_angle", [] { game.backdrop_angle = 1e300; }},
        {"settings.view_mode", [] { settings.view_mode = 5; }},
        {"settings.block_grid", [] { settings.block_grid = 255; }},
        {"settings.block_set_index", [] { settings.block_set_index = 1; }},
        {"settings.well_width", [] { settings.well_width = 0; }},
        {"settings.player_name", [] { settings.player_name.assign(300, 'A'); }},
        {"front.well_preset", [] { front.well_preset = -1; }},
        {"front.highlighted_high_score", [] { front.highlighted_high_score = high_score_count; }},
        {"front.menu_selection", [] { front.menu_selection = front.menu_item_count; }},
        {"front.menu_item_count", [] { front.menu_item_count = 99; }},
        {"front.projection_kind", [] { front.projection_kind = 0; }},
        {"front.letter_poses", [] { front.letter_poses.emplace_back(); }},
        {"front.camera_current", [] { front.camera_current[4] = INFINITY; }},
        {"message_lines.message_ticks", [] { message_lines.message_ticks = -1; }},
    };
    // Each case expects the refusal text "damaged (start state: <field>)" naming the first bad
    // field. Because poked left title in place before the attempt, equal bytes afterwards show
    // that nothing of the hostile state was kept.
    for (const auto& c : cases) {
        const std::vector<uint8_t> hostile = poked(c.poke);
        EXPECT_EQ(restore_checked_state(hostile, current_state_layout),
                  std::string("damaged (start state: ") + c.field + ")");
        EXPECT_EQ(state_bytes(), title) << c.field; // nothing of it stays
    }
}

TEST_F(RestoredState, AStartStateThatCannotBeReadIsRefusedToo) {
    // One byte short of a valid state. This is reported as unreadable ("truncated or corrupt")
    // rather than damaged, and the game already running stays in place.
    const std::vector<uint8_t> cut(start.begin(), start.end() - 1);
    EXPECT_EQ(restore_checked_state(cut, current_state_layout), "truncated or corrupt (start state)");
    EXPECT_EQ(state_bytes(), start);
}

TEST_F(RestoredState, AReplayWithAHostileStartDoesNotStart) {
    TReplay replay;
    replay.state_layout = current_state_layout;
    // The call to poked leaves title in place before start_replay runs.
    replay.start_state = poked([] { game.current_piece.pos_x = INT_MIN; });
    // Five polls of the drop key are recorded. The check below expects 0 afterwards, so a refused
    // start applies neither the state nor the replay's key polls.
    replay.start_key_polls[settings.keys[key_drop]] = 5;
    TScriptedKeys keys;
    EXPECT_EQ(start_replay(replay, keys), "damaged (start state: game.current_piece.pos_x)");
    EXPECT_EQ(state_bytes(), title);
    EXPECT_EQ(keyboard.held_polls[settings.keys[key_drop]], 0);
}

} // namespace
