/*
 * Builds the content of the HOW TO PLAY page from the current bindings and the game's own move and
 * turn code, so the pictures and key names follow what the player has set. The ten pictures are
 * four moves from move_of_slot, then six turns computed by running transform_cubes on a two-cube
 * piece. open_how_to_play sets up one BACK item, and how_to_play_step is polled to close the page.
 */
#include "frontend/how_to_play.h"

#include "base/key_codes.h"
#include "config/ini_settings.h"
#include "core/piece_control.h"
#include "core/pieces.h"
#include "frontend/controls_page.h"
#include "frontend/daily_page.h"
#include "frontend/front_state.h"
#include "frontend/menu.h"
#include "frontend/pages.h"
#include "input/keyboard.h"

THowToPlay how_to_play;

const char* const how_to_play_hint_text = "H: HOW TO PLAY";
const char* const first_start_invitation_text = "NEW HERE? PRESS H FOR HOW TO PLAY, L TO LEARN TO PLAY";
const std::array<const char*, 2> how_to_play_goal = {
    "PIECES FALL INTO A WELL: MOVE AND TURN EACH ONE BEFORE IT LANDS.",
    "FILL A WHOLE LAYER AND IT VANISHES; THE GAME ENDS WHEN THE WELL FILLS UP.",
};

namespace {

constexpr std::array<TKeyAction, 4> move_slots = {key_move_left, key_move_right, key_move_up, key_move_down};
constexpr std::array<TKeyAction, 6> turn_slots = {key_turn_vertical_a, key_turn_vertical_b, key_turn_width_a,
                                                  key_turn_width_b,    key_turn_depth_a,    key_turn_depth_b};

// A cube one step from the pivot, across the turn's axis: the turn moves it a quarter round.
std::array<int32_t, 3> across_axis(int32_t operation) {
    // Operations 0 to 2 get the step along y, and every other operation gets the step along x; for
    // example, operation 3 gives {1,0,0}.
    return operation <= 2 ? std::array<int32_t, 3>{0, 1, 0} : std::array<int32_t, 3>{1, 0, 0};
}

// Where the game's own turn takes that cube, as an offset from the pivot.
std::array<int32_t, 3> turned_offset(int32_t operation, const std::array<int32_t, 3>& from) {
    // A 3x3x3 piece with its pivot in the centre, so any one-step offset fits inside it.
    TPiece pair;
    pair.size_x = pair.size_y = pair.size_z = 3;
    pair.pivot_x = pair.pivot_y = pair.pivot_z = 1;
    pair.cubes = make_grid3<TPieceCube>(3, 3, 3);
    pair.cubes[1][1][1] = {true, 0, 0, 0, true, {}};
    // The grid is indexed z, y, x, so the offset goes in reversed: from {1,0,0} fills
    // cubes[1][1][2].
    pair.cubes[1 + from[2]][1 + from[1]][1 + from[0]].filled = true;
    // The turned array may have its own size and pivot, so offsets are measured from turned.pivot,
    // not from 1.
    const TCubeArray turned = transform_cubes(pair, operation);
    // The first filled cell that is not the pivot is the moved cube; its position minus the pivot
    // is the answer.
    for (int32_t z = 0; z < turned.size_z; ++z)
        for (int32_t y = 0; y < turned.size_y; ++y)
            for (int32_t x = 0; x < turned.size_x; ++x)
                if (turned.cubes[z][y][x].filled && !turned.cubes[z][y][x].is_pivot)
                    return {x - turned.pivot_x, y - turned.pivot_y, z - turned.pivot_z};
    // If no such cube is found, the offset comes back unchanged and the picture shows no motion.
    return from;
}

} // namespace

std::array<THowToPicture, 10> how_to_play_pictures() {
    std::array<THowToPicture, 10> pictures{};
    // Moves fill slots 0 to 3; move_of_slot writes the step into dx and dz, and turn stays false
    // from the value-initialized array.
    for (size_t k = 0; k < move_slots.size(); ++k) {
        THowToPicture& picture = pictures[k];
        picture.key = move_slots[k];
        move_of_slot(picture.key, picture.dx, picture.dz);
    }
    for (size_t k = 0; k < turn_slots.size(); ++k) {
        // Turns follow the moves at 4 to 9, and their dx and dz stay zero.
        THowToPicture& picture = pictures[move_slots.size() + k];
        picture.key = turn_slots[k];
        picture.turn = true;
        const int32_t operation = turn_of_slot(picture.key);
        picture.from = across_axis(operation);
        picture.to = turned_offset(operation, picture.from);
    }
    return pictures;
}

std::array<std::string, 2> how_to_play_key_label(TKeyAction key) {
    const int32_t pad = controls_action_pad(key);
    // The second label is empty when no pad button is bound, otherwise "PAD " and the button's
    // text.
    return {controls_key_text(controls_action_key(key)), pad == pad_none ? "" : "PAD " + controls_pad_text(pad)};
}

std::vector<std::string> how_to_play_key_lines() {
    // Each line looks up the binding when it is built, so a rebound key shows at once.
    const auto key_of = [](int32_t action) { return controls_key_text(controls_action_key(action)); };
    // Escape and Print Screen cannot be bound: they keep these two for good.
    return {
        "DROP: " + key_of(key_drop),
        "FALL FASTER: " + key_of(key_fall_faster),
        "PAUSE: " + controls_key_text(scan_escape),
        "NEXT VIEW: " + key_of(key_next_view),
        "VIEW - / +: " + key_of(key_view_minus) + " / " + key_of(key_view_plus),
        "SMALL WELL: " + key_of(key_toggle_small_well),
        "PRACTICE HINT: " + key_of(action_hint),
        "X-RAY: " + key_of(action_xray),
        "LAYER FILL: " + key_of(action_layer_fill),
        "SCREENSHOT: " + controls_key_text(scan_print_screen),
        "PUZZLES: " + controls_key_text(scan_p) + " ON THE TITLE",
        "DAILY CHALLENGE (TITLE): " + controls_key_text(daily_page_key),
    };
}

void open_how_to_play() {
    // A single BACK item with the selection already on it, so Enter leaves straight away.
    open_cover_page(TCoverPage::how_to_play);
    size_menu(1);
    set_menu_item(0, "BACK", 1, 400, 45, 7, false);
    front.menu_selection = 0;
}

bool how_to_play_step() {
    // Only Escape or activating item 0 leaves; otherwise the page stays and false is returned.
    if (!key_pressed(scan_escape) && !(front.menu_activate && front.menu_selection == 0)) return false;
    close_cover_page();
    return true;
}
