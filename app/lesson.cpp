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
#include "core/well_views.h"
#include "frontend/camera.h"
#include "frontend/controls_page.h"
#include "frontend/front_state.h"
#include "frontend/lesson_marks.h"
#include "frontend/menu.h"
#include "frontend/title_menu.h"
#include "input/keyboard.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

void keep_player_settings() {
    const TGameSettings& s = settings;
    session.lesson.player = {s.block_set_index, s.well_width,   s.well_depth, s.well_height,
                             s.starting_level,  s.well_filling, s.bonuses};
}

// The key and the pad control bound to the action, as the controls page names them.
std::string bound_text(int32_t action) {
    std::string text = controls_key_text(controls_action_key(action));
    const int32_t pad = controls_action_pad(action);
    if (pad != pad_none) text += " (" + controls_pad_text(pad) + ")";
    return text;
}

int32_t action_named(const std::string& name) {
    if (name == "xray") return action_xray;
    if (name == "layer_fill") return action_layer_fill;
    const auto found = std::find(key_action_names.begin(), key_action_names.end(), name);
    return found == key_action_names.end() ? -1 : static_cast<int32_t>(found - key_action_names.begin());
}

// Every "{slot}" of the line becomes the keys bound to it now.
std::string prompt_text(const char* line) {
    std::string text = line;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const int32_t action = action_named(text.substr(open + 1, close - open - 1));
        const std::string keys = action < 0 ? "?" : bound_text(action);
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

void show_step_marks() {
    const TLessonStep& step = lesson_steps[session.lesson.step];
    lesson_marks.shown = true;
    lesson_marks.heading = "STEP " + std::to_string(session.lesson.step + 1) + " OF " +
                           std::to_string(lesson_step_count) + ": " + step.name;
    lesson_marks.prompt.clear();
    for (const char* line : step.prompt)
        if (line) lesson_marks.prompt.push_back(prompt_text(line));
    lesson_marks.progress = progress_text(step.needs, session.lesson.deeds);
    lesson_marks.turn_preview = step.turn_preview;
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

// The filled bottom layer but for the row nearest the player, so one row of pieces clears it.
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

void ready_the_well(TLessonWell well) {
    if (well == TLessonWell::one_row_missing) leave_one_row_missing();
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
    lesson_marks.shown = false;
    lesson_marks.turn_preview = false;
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

void leave_lesson(const std::string& note) {
    end_lesson();
    open_lesson_page(note);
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

void step_done() {
    ini_settings.lesson_steps_done |= 1 << session.lesson.step;
    if (session.lesson.step + 1 >= lesson_step_count) {
        leave_lesson("THE LESSON IS DONE: START A NEW GAME FROM THE TITLE MENU");
        return;
    }
    if (start_lesson_step(session.lesson.step + 1)) show_message("WELL DONE!");
}

} // namespace

bool start_lesson_step(int32_t step) {
    if (step < 0 || step >= lesson_step_count) return false;
    if (!session.lesson.running) keep_player_settings();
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
    session.lesson.last = look_now();
    show_step_marks();
    show_message("STEP " + std::to_string(step + 1) + ": " + s.name);
    return true;
}

bool lesson_escape() {
    if (!session.lesson.running || game.game_paused || !key_pressed(scan_escape)) return false;
    leave_lesson("");
    return true;
}

bool lesson_takes_game_over() {
    if (!session.lesson.running) return false;
    game.game_over_pending = false;
    session.lesson.deeds |= deed_played_to_end;
    return true;
}

void lesson_tick_end() {
    if (!session.lesson.running) return;
    const TLessonStep& step = lesson_steps[session.lesson.step];
    const bool ended = session.lesson.deeds & deed_played_to_end;
    if (!game.game_in_progress && !ended) {
        leave_lesson(""); // quit from the pause menu
        return;
    }
    const TLessonLook now = look_now();
    if (!ended) session.lesson.deeds |= deeds_of_tick(now);
    session.lesson.last = now;
    if ((session.lesson.deeds & step.needs) == step.needs) {
        step_done();
    } else if (ended) {
        // The well filled up before the step was done: the step begins again.
        if (start_lesson_step(session.lesson.step)) show_message("THE WELL IS FULL: ONCE MORE");
    } else {
        lesson_marks.progress = progress_text(step.needs, session.lesson.deeds);
    }
}

void give_back_lesson_settings() {
    if (!session.lesson.running) return;
    const TLessonKeptSettings& p = session.lesson.player;
    settings.block_set_index = p.block_set_index;
    settings.well_width = p.well_width;
    settings.well_depth = p.well_depth;
    settings.well_height = p.well_height;
    settings.starting_level = p.starting_level;
    settings.well_filling = p.well_filling;
    settings.bonuses = p.bonuses;
}
