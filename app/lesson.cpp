#include "app/lesson.h"
#include "app/session.h"

#include "app/lesson_page.h"
#include "app/lesson_steps.h"
#include "base/key_codes.h"
#include "base/pad_codes.h"
#include "config/ini_settings.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/pieces.h"
#include "core/player_input.h"
#include "core/well_views.h"
#include "frontend/camera.h"
#include "frontend/controls_page.h"
#include "frontend/front_state.h"
#include "frontend/lesson_marks.h"
#include "frontend/menu.h"
#include "frontend/title_menu.h"
#include "input/gamepad.h"
#include "input/keyboard.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

// Long enough to see a layer vanish or a bomb go off before WELL DONE covers the prompt.
constexpr int32_t result_ticks_least = 60;

// The one borrow: the records as they are when the lesson begins.
void borrow_player_settings() {
    session.lesson.loan = {true, settings, ini_settings, front.view_scale, front.view_tilt};
}

// A keypad key reads "KEYPAD -", not "KP_MINUS"; the font has no other minus than '-'.
std::string key_text(int32_t code) {
    const std::string name = controls_key_text(code);
    if (!name.starts_with("KP_")) return name;
    static constexpr std::pair<const char*, const char*> marks[] = {
        {"MINUS", "-"}, {"PLUS", "+"}, {"DIVIDE", "/"}, {"PERIOD", "."}, {"EQUALS", "="}, {"COMMA", ","}};
    std::string rest = name.substr(3);
    for (const auto& [word, mark] : marks)
        if (rest == word) rest = mark;
    return "KEYPAD " + rest;
}

// The pad's controls by the labels on its buttons (SDL's own words for a pad it cannot tell), by
// TPadFamily, then by TPadControl.
std::string pad_label(int32_t control) {
    using TLabels = std::array<const char*, pad_control_count>;
    constexpr const char *up = "D-PAD UP", *down = "D-PAD DOWN", *left = "D-PAD LEFT", *right = "D-PAD RIGHT";
    static constexpr TLabels by_family[] = {
        {"", "A", "B", "X", "Y", "BACK", "START", up, down, left, right, "LEFTSHOULDER", "RIGHTSHOULDER",
         "LEFTTRIGGER", "RIGHTTRIGGER"},
        {"", "A", "B", "X", "Y", "BACK", "START", up, down, left, right, "LB", "RB", "LT", "RT"},
        {"", "A", "B", "X", "Y", "VIEW", "MENU", up, down, left, right, "LB", "RB", "LT", "RT"},
        {"", "CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "SELECT", "START", up, down, left, right, "L1", "R1",
         "L2", "R2"},
        {"", "CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "SHARE", "OPTIONS", up, down, left, right, "L1", "R1",
         "L2", "R2"},
        {"", "CROSS", "CIRCLE", "SQUARE", "TRIANGLE", "CREATE", "OPTIONS", up, down, left, right, "L1", "R1",
         "L2", "R2"},
        {"", "A", "B", "X", "Y", "MINUS", "PLUS", up, down, left, right, "L", "R", "ZL", "ZR"},
    };
    constexpr int32_t families = static_cast<int32_t>(std::size(by_family));
    if (control <= pad_none || control >= pad_control_count) return "";
    return by_family[std::clamp(gamepad.family, 0, families - 1)][control];
}

// The keys of one action or of a pair ("Q / A", "KEYPAD - / +"), then, while a pad is
// connected, its controls bound to them ("(PAD: A / B)").
std::string bound_text(const std::vector<int32_t>& actions) {
    std::string keys, pads;
    bool all_keypad = true;
    for (int32_t action : actions) {
        const std::string key = key_text(controls_action_key(action));
        all_keypad = all_keypad && key.starts_with("KEYPAD ");
        keys += (keys.empty() ? "" : " / ") + key;
        const int32_t pad = controls_action_pad(action);
        if (pad != pad_none) pads += (pads.empty() ? "" : " / ") + pad_label(pad);
    }
    // "KEYPAD - / KEYPAD +" says the keypad once.
    if (all_keypad && actions.size() > 1)
        for (size_t at = keys.find(" / KEYPAD "); at != std::string::npos; at = keys.find(" / KEYPAD "))
            keys.erase(at + 3, 7);
    if (gamepad.connected > 0 && !pads.empty()) keys += " (PAD: " + pads + ")";
    return keys;
}

int32_t action_named(const std::string& name) {
    if (name == "xray") return action_xray;
    if (name == "layer_fill") return action_layer_fill;
    const auto found = std::find(key_action_names.begin(), key_action_names.end(), name);
    return found == key_action_names.end() ? -1 : static_cast<int32_t>(found - key_action_names.begin());
}

// "{slot}" or "{slot|slot}" as the keys bound to them now.
std::string slot_text(const std::string& slots) {
    std::vector<int32_t> actions;
    for (size_t from = 0; from <= slots.size();) {
        const size_t bar = std::min(slots.find('|', from), slots.size());
        const int32_t action = action_named(slots.substr(from, bar - from));
        if (action < 0) return "?";
        actions.push_back(action);
        from = bar + 1;
    }
    return bound_text(actions);
}

std::string prompt_text(const char* line) {
    std::string text = line;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string keys = slot_text(text.substr(open + 1, close - open - 1));
        text.replace(open, close - open + 1, keys);
        open += keys.size();
    }
    return text;
}

std::string progress_text(uint32_t needs, uint32_t deeds) {
    std::string text;
    for (int32_t bit = 0; bit < lesson_deed_count; ++bit) {
        const uint32_t deed = 1u << bit;
        if (!(needs & deed)) continue;
        if (!text.empty()) text += "   ";
        text += std::string(lesson_deed_name(deed)) + (deeds & deed ? ": DONE" : ": -");
    }
    return text;
}

// Again each tick: a pad plugged in or out shows at once.
void show_step_prompt() {
    const TLessonStep& step = lesson_steps[session.lesson.step];
    lesson_marks.prompt.clear();
    for (const char* line : step.prompt)
        if (line) lesson_marks.prompt.push_back(prompt_text(line));
    lesson_marks.progress = progress_text(step.needs, session.lesson.deeds);
}

void show_step_marks() {
    const TLessonStep& step = lesson_steps[session.lesson.step];
    lesson_marks.well_done = false;
    lesson_marks.heading = "STEP " + std::to_string(session.lesson.step + 1) + " OF " +
                           std::to_string(lesson_step_count) + ": " + step.name;
    lesson_marks.turn_preview = step.turn_preview;
    show_step_prompt();
}

TLessonLook look_now() {
    const TPiece& piece = game.current_piece;
    return {game.falling_pieces,
            piece.pos_x,
            piece.pos_y,
            piece.pos_z,
            piece.turn_angle,
            piece.kind,
            game.layers_cleared,
            settings.view_mode,
            front.view_scale,
            front.view_tilt,
            settings.show_small_well,
            ini_settings.xray,
            ini_settings.layer_fill};
}

// The filled bottom layer but for its back row (z = 0, furthest from the player), so one row of
// pieces clears it.
void leave_one_row_missing() {
    for (int32_t z = 1; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            TWellCell& cell = game.well[z][0][x];
            cell.filled = true;
            cell.colour = static_cast<uint8_t>((x + z) % game.level_look.colour_count);
            cell.shown_x = x;
            cell.shown_z = z;
        }
    update_well_views();
}

// The falling piece becomes a row as long as the gap, lying along it where the piece entered:
// one move toward the front and a drop fill it.
void give_the_piece_that_fits() {
    TPiece& piece = game.current_piece;
    const int32_t length = game.well_size_x;
    piece.cubes = make_grid3<TPieceCube>(1, 1, length);
    for (TPieceCube& cube : piece.cubes[0][0]) {
        cube.filled = true;
        cube.colour = 2;
    }
    piece.size_x = length;
    piece.size_y = piece.size_z = 1;
    piece.pivot_x = length / 2;
    piece.pivot_y = piece.pivot_z = 0;
    piece.cubes[0][0][piece.pivot_x].is_pivot = true;
    piece.shown_x = piece.pos_x = piece.pivot_x;
    piece.pos_y = game.well_size_y - 1;
    compute_edges(piece);
}

// The gap's cells still empty, marked in the well while the step waits for them.
void mark_the_gap() {
    lesson_marks.gap.clear();
    if (lesson_steps[session.lesson.step].well != TLessonWell::one_row_missing) return;
    if (session.lesson.phase != TLessonPhase::playing) return;
    for (int32_t x = 0; x < game.well_size_x; ++x)
        if (!game.well[0][0][x].filled) lesson_marks.gap.push_back({x, 0, 0});
}

void ready_the_well(TLessonWell well) {
    if (well == TLessonWell::one_row_missing) {
        leave_one_row_missing();
        give_the_piece_that_fits();
    }
    if (well == TLessonWell::bomb_falling) {
        spawn_piece(1); // the next piece becomes the bomb, which then falls at once
        spawn_piece(0);
    }
}

int32_t block_set_named(const char* name) {
    const auto& names = game.block_set_names;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

void end_lesson() {
    give_back_lesson_settings();
    session.lesson = {};
    lesson_marks.well_done = false;
    lesson_marks.turn_preview = false;
    lesson_marks.gap.clear();
    // A quit from the pause menu opened the game-over screen's table for a moment.
    front.on_high_score_table = false;
    return_to_title();
}

// Back to the title with a message: the lesson could not go on.
void stop_lesson_with(const std::string& message) {
    end_lesson();
    front.menu_message = message;
    front.menu_message_ticks = message_duration;
}

std::string steps_done_note() {
    int32_t done = 0;
    for (int32_t step = 0; step < lesson_step_count; ++step)
        if (ini_settings.lesson_steps_done & (1 << step)) ++done;
    if (done == lesson_step_count) return "THE LESSON IS DONE: START A NEW GAME FROM THE TITLE MENU";
    return std::to_string(done) + " OF " + std::to_string(lesson_step_count) + " STEPS DONE";
}

void leave_lesson(bool with_count) {
    end_lesson();
    open_lesson_page(with_count ? steps_done_note() : "");
}

// Turns wind down by a step each tick, so a turn angle as large as the last tick's (or
// larger, or of the other sign) is a new turn.
bool turned_this_tick(const TLessonLook& now) {
    return now.turn_angle != 0 && std::abs(now.turn_angle) >= std::abs(session.lesson.last.turn_angle) &&
           now.pieces == session.lesson.last.pieces;
}

uint32_t deeds_of_tick(const TLessonLook& now) {
    const TLessonLook& last = session.lesson.last;
    const TPiece& piece = game.current_piece;
    const bool same_piece = now.pieces == last.pieces;
    uint32_t deeds = 0;
    if (turned_this_tick(now)) {
        constexpr uint32_t by_axis[3] = {deed_turned_width, deed_turned_vertical, deed_turned_depth};
        deeds |= by_axis[std::clamp(piece.turn_axis, 0, 2)];
    } else if (same_piece) {
        // A turn may nudge the piece: only moves without one count.
        if (now.pos_x != last.pos_x) deeds |= deed_moved_width;
        if (now.pos_z != last.pos_z) deeds |= deed_moved_depth;
    }
    const bool falls_faster = !piece.dropping && piece.fall_interval < game.level_look.fall_interval;
    if (same_piece && now.pos_y < last.pos_y && falls_faster) deeds |= deed_fell_faster;
    if (piece.dropping) deeds |= deed_dropped;
    if (now.layers_cleared > last.layers_cleared) deeds |= deed_cleared_layer;
    if (now.view_mode != last.view_mode || now.view_scale != last.view_scale ||
        now.view_tilt != last.view_tilt)
        deeds |= deed_changed_view;
    if (now.show_small_well != last.show_small_well) deeds |= deed_switched_small_well;
    if (now.xray != last.xray) deeds |= deed_switched_xray;
    if (now.layer_fill != last.layer_fill) deeds |= deed_switched_layer_fill;
    if (last.kind != 0 && !same_piece) deeds |= deed_exploded_bomb;
    return deeds;
}

bool game_ended() {
    return session.lesson.deeds & deed_played_to_end;
}

// Nothing still falling, vanishing, settling or shaking: what the step did has been seen.
bool well_at_rest() {
    return game_ended() ||
           (game.play_state == ps_falling && !game.current_piece.dropping && game.shake_ticks == 0);
}

void step_done() {
    ini_settings.lesson_steps_done |= 1 << session.lesson.step;
    session.lesson.phase = TLessonPhase::result;
    session.lesson.result_ticks = 0;
    lesson_marks.gap.clear();
    if (game_ended()) show_message("GAME OVER");
}

bool last_step() {
    return session.lesson.step + 1 >= lesson_step_count;
}

void show_well_done() {
    session.lesson.phase = TLessonPhase::well_done;
    const std::string go_on = last_step() ? "BACK TO THE STEPS" : "NEXT STEP";
    const std::string pad = gamepad.connected > 0 ? " (PAD: " + pad_label(pad_a) + ")" : "";
    lesson_marks.well_done = true;
    lesson_marks.result = lesson_steps[session.lesson.step].result;
    lesson_marks.go_on = "ENTER" + pad + ": " + go_on + "   ESC: LEAVE";
}

bool go_on_pressed() {
    return key_pressed(scan_enter) || (gamepad.connected > 0 && pad_pressed(pad_a));
}

void go_on() {
    if (last_step()) {
        leave_lesson(true);
        return;
    }
    start_lesson_step(session.lesson.step + 1);
}

// A step that does not fill the gap begins again: the piece that fits comes once more.
bool missed_the_gap() {
    const bool gap_step = lesson_steps[session.lesson.step].well == TLessonWell::one_row_missing;
    return gap_step && game.falling_pieces != session.lesson.first_pieces && game.play_state == ps_falling;
}

void playing_tick() {
    const TLessonStep& step = lesson_steps[session.lesson.step];
    const TLessonLook now = look_now();
    if (!game_ended()) session.lesson.deeds |= deeds_of_tick(now);
    session.lesson.last = now;
    if ((session.lesson.deeds & step.needs) == step.needs) {
        step_done();
        lesson_marks.progress = progress_text(step.needs, session.lesson.deeds);
    } else if (game_ended()) {
        // The well filled up before the step was done: the step begins again.
        if (start_lesson_step(session.lesson.step)) show_message("THE WELL IS FULL: ONCE MORE");
    } else if (missed_the_gap()) {
        if (start_lesson_step(session.lesson.step)) show_message("NOT IN THE GAP: ONCE MORE");
    } else {
        show_step_prompt();
        mark_the_gap();
    }
}

} // namespace

bool start_lesson_step(int32_t step) {
    if (step < 0 || step >= lesson_step_count) return false;
    if (!session.lesson.running) borrow_player_settings();
    session.lesson.running = true; // from here on the player's settings are given back however it ends
    const TLessonStep& s = lesson_steps[step];
    const int32_t set_index = block_set_named(s.block_set);
    if (set_index < 0) {
        stop_lesson_with(std::string("THE LESSON NEEDS THE BLOCKS SET ") + s.block_set);
        return false;
    }
    settings.block_set_index = set_index;
    settings.well_width = s.width;
    settings.well_depth = s.depth;
    settings.well_height = s.height;
    settings.starting_level = 1;
    settings.well_filling = s.filling;
    settings.bonuses = s.bonuses ? 1 : 0;
    const TGameStart start = start_new_game();
    if (!start) {
        stop_lesson_with(block_set_refusal_text(start.refusal));
        return false;
    }
    front.game_over_screen = false;
    reset_camera_for_game();
    clear_menu();
    ready_the_well(s.well);
    session.lesson.step = step;
    session.lesson.deeds = 0;
    session.lesson.phase = TLessonPhase::playing;
    session.lesson.result_ticks = 0;
    session.lesson.first_pieces = game.falling_pieces;
    session.lesson.last = look_now();
    show_step_marks();
    mark_the_gap();
    show_message("STEP " + std::to_string(step + 1) + ": " + s.name);
    return true;
}

bool lesson_takes_tick() {
    if (!session.lesson.running || game.game_paused) return false;
    if (key_pressed(scan_escape)) {
        leave_lesson(false);
        return true;
    }
    switch (session.lesson.phase) {
    case TLessonPhase::playing:
        return false;
    case TLessonPhase::result:
        player_input = {};
        return game_ended(); // the last game's end stands as it ended
    case TLessonPhase::well_done:
        return true;
    }
    return false;
}

bool lesson_takes_game_over() {
    if (!session.lesson.running) return false;
    game.game_over_pending = false;
    // The well stays on screen: the lesson, not the game-over screen, says what comes next.
    game.game_in_progress = true;
    session.lesson.deeds |= deed_played_to_end;
    return true;
}

void lesson_tick_end() {
    if (!session.lesson.running) return;
    if (!game.game_in_progress) {
        leave_lesson(false); // quit from the pause menu
        return;
    }
    if (game.game_paused) return;
    switch (session.lesson.phase) {
    case TLessonPhase::playing:
        playing_tick();
        break;
    case TLessonPhase::result:
        ++session.lesson.result_ticks;
        if (session.lesson.result_ticks >= result_ticks_least && well_at_rest()) show_well_done();
        break;
    case TLessonPhase::well_done:
        // Here, after the menus' step: the Enter that goes on chooses nothing on the page it opens.
        if (go_on_pressed()) go_on();
        break;
    }
}

void give_back_lesson_settings() {
    TLessonLoan& loan = session.lesson.loan;
    if (!loan.held) return;
    const TGameSettings& s = loan.settings;
    settings.view_mode = s.view_mode;
    settings.view_param = s.view_param;
    settings.show_small_well = s.show_small_well;
    settings.show_rotate_axis = s.show_rotate_axis;
    settings.slow_well_display = s.slow_well_display;
    settings.block_grid = s.block_grid;
    settings.level_coloring = s.level_coloring;
    settings.block_set_index = s.block_set_index;
    settings.well_width = s.well_width;
    settings.well_depth = s.well_depth;
    settings.well_height = s.well_height;
    settings.starting_level = s.starting_level;
    settings.well_filling = s.well_filling;
    settings.bonuses = s.bonuses;
    for (int32_t TIniSettings::*field : {&TIniSettings::xray, &TIniSettings::layer_fill, &TIniSettings::turn_preview})
        set_ini_setting(field, loan.ini.*field);
    front.view_scale = loan.view_scale;
    front.view_tilt = loan.view_tilt;
    loan.held = false;
}
