#include "tools/sim/state_json.h"

#include "core/game_state.h"
#include "core/messages.h"
#include "base/cp1250.h"
#include "frontend/front_state.h"
#include "tools/json/json_writer.h"

namespace {

void text_member(TJsonWriter& json, const char* name, const std::string& cp1250_text) {
    json.key(name);
    json.value(cp1250_to_utf8(cp1250_text));
}

template <typename T> void number_member(TJsonWriter& json, const char* name, T number) {
    json.key(name);
    json.value(number);
}

void write_game_flags(TJsonWriter& json) {
    number_member(json, "tick_count", game.tick_count);
    number_member(json, "game_in_progress", game.game_in_progress);
    number_member(json, "game_paused", game.game_paused);
    number_member(json, "game_over_screen", front.game_over_screen);
    number_member(json, "on_high_score_table", front.on_high_score_table);
    number_member(json, "options_shown", front.options_shown);
    number_member(json, "play_state", game.play_state);
    number_member(json, "score", game.score);
    number_member(json, "shown_score", game.shown_score);
    number_member(json, "level", game.level);
    number_member(json, "layers_cleared", game.layers_cleared);
    number_member(json, "layers_to_next_level", game.layers_to_next_level);
    number_member(json, "well_size_x", game.well_size_x);
    number_member(json, "well_size_y", game.well_size_y);
    number_member(json, "well_size_z", game.well_size_z);
    number_member(json, "reveal_x", game.reveal_x);
    number_member(json, "reveal_y", game.reveal_y);
    number_member(json, "reveal_z", game.reveal_z);
    json.key("light_colour");
    json.begin_array();
    for (double component : game.light_colour)
        json.value(component);
    json.end_array();
}

void cell_array(TJsonWriter& json, int32_t x, int32_t y, int32_t z, int32_t colour) {
    json.begin_array();
    json.value(x);
    json.value(y);
    json.value(z);
    json.value(colour);
    json.end_array();
}

// Walks the array as it is, so a well smaller than its recorded size cannot be overrun.
void write_cells(TJsonWriter& json) {
    json.key("cells");
    json.begin_array();
    for (size_t z = 0; z < game.well.size(); ++z)
        for (size_t y = 0; y < game.well[z].size(); ++y)
            for (size_t x = 0; x < game.well[z][y].size(); ++x) {
                const TWellCell& cell = game.well[z][y][x];
                if (cell.filled)
                    cell_array(json, static_cast<int32_t>(x), static_cast<int32_t>(y),
                               static_cast<int32_t>(z), cell.colour);
            }
    json.end_array();
}

void write_piece(TJsonWriter& json, const char* name, const TPiece& piece) {
    json.key(name);
    json.begin_object();
    number_member(json, "kind", int32_t{piece.kind});
    number_member(json, "pos_x", piece.pos_x);
    number_member(json, "pos_y", piece.pos_y);
    number_member(json, "pos_z", piece.pos_z);
    number_member(json, "size_x", piece.size_x);
    number_member(json, "size_y", piece.size_y);
    number_member(json, "size_z", piece.size_z);
    json.key("cells"); // the well cells of its cubes, with their colours
    json.begin_array();
    for (size_t z = 0; z < piece.cubes.size(); ++z)
        for (size_t y = 0; y < piece.cubes[z].size(); ++y)
            for (size_t x = 0; x < piece.cubes[z][y].size(); ++x) {
                const TPieceCube& cube = piece.cubes[z][y][x];
                if (cube.filled)
                    cell_array(json, cube_well_x(piece, static_cast<int32_t>(x)),
                               cube_well_y(piece, static_cast<int32_t>(y)),
                               cube_well_z(piece, static_cast<int32_t>(z)), cube.colour);
            }
    json.end_array();
    json.end_object();
}

void write_messages_and_menu(TJsonWriter& json) {
    text_member(json, "message_text", message_lines.message_text);
    number_member(json, "message_ticks", message_lines.message_ticks);
    text_member(json, "message_low_text", message_lines.message_low_text);
    number_member(json, "message_low_ticks", message_lines.message_low_ticks);
    text_member(json, "menu_message", front.menu_message);
    number_member(json, "menu_message_ticks", front.menu_message_ticks);
    json.key("menu_items");
    json.begin_array();
    for (int32_t i = 0; i < front.menu_item_count && i < static_cast<int32_t>(front.menu_items.size()); ++i)
        json.value(cp1250_to_utf8(front.menu_items[i].text));
    json.end_array();
    number_member(json, "menu_selection", front.menu_selection);
    number_member(json, "well_preset", front.well_preset);
}

void write_settings(TJsonWriter& json) {
    const TGameSettings& s = settings;
    json.key("settings");
    json.begin_object();
    number_member(json, "screen_width", s.screen_width);
    number_member(json, "screen_height", s.screen_height);
    number_member(json, "color_depth", s.color_depth);
    number_member(json, "refresh_rate", s.refresh_rate);
    number_member(json, "fullscreen", int32_t{s.fullscreen});
    number_member(json, "brightness", int32_t{s.brightness});
    number_member(json, "sound_output", s.sound_output);
    number_member(json, "sound_volume", s.sound_volume);
    number_member(json, "music_volume", s.music_volume);
    number_member(json, "blocks_look", s.blocks_look);
    number_member(json, "view_mode", s.view_mode);
    json.key("view_param");
    json.begin_array();
    for (double value : s.view_param)
        json.value(value);
    json.end_array();
    number_member(json, "show_small_well", int32_t{s.show_small_well});
    number_member(json, "show_rotate_axis", int32_t{s.show_rotate_axis});
    number_member(json, "slow_well_display", int32_t{s.slow_well_display});
    number_member(json, "block_grid", int32_t{s.block_grid});
    number_member(json, "level_coloring", int32_t{s.level_coloring});
    number_member(json, "block_set_index", s.block_set_index);
    number_member(json, "starting_level", s.starting_level);
    number_member(json, "well_width", s.well_width);
    number_member(json, "well_depth", s.well_depth);
    number_member(json, "well_height", s.well_height);
    number_member(json, "well_filling", s.well_filling);
    number_member(json, "bonuses", int32_t{s.bonuses});
    text_member(json, "player_name", s.player_name);
    json.key("keys");
    json.begin_array();
    for (uint8_t key : s.keys)
        json.value(int32_t{key});
    json.end_array();
    json.end_object();
}

void write_high_scores(TJsonWriter& json) {
    json.key("high_scores");
    json.begin_array();
    for (const THighScoreEntry& entry : front.high_scores) {
        json.begin_object();
        text_member(json, "entry_name", entry.entry_name);
        number_member(json, "entry_score", entry.entry_score);
        number_member(json, "entry_level", entry.entry_level);
        number_member(json, "entry_lines", entry.entry_lines);
        number_member(json, "entry_width", int32_t{entry.entry_width});
        number_member(json, "entry_depth", int32_t{entry.entry_depth});
        number_member(json, "entry_height", int32_t{entry.entry_height});
        json.end_object();
    }
    json.end_array();
}

void write_text_list(TJsonWriter& json, const char* name, const std::vector<std::string>& texts) {
    json.key(name);
    json.begin_array();
    for (const std::string& text : texts)
        json.value(cp1250_to_utf8(text));
    json.end_array();
}

void write_page(TJsonWriter& json) {
    // File names, written with the letters the game shows for them.
    std::vector<std::string> names;
    for (const std::string& name : game.block_set_names)
        names.push_back(utf8_to_cp1250_for_display(name));
    write_text_list(json, "block_set_names", names);
    std::vector<std::string> lines;
    for (const TScrollLine& line : front.scroll_lines)
        lines.push_back(line.text);
    write_text_list(json, "scroll_lines", lines);
    number_member(json, "scroll_offset", front.scroll_offset);
}

void write_sounds(TJsonWriter& json, const TSimRun& run) {
    json.key("sounds");
    json.begin_array();
    const size_t count = run.sound ? run.sound->plays.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const TSoundPlay& play = run.sound->plays[i];
        json.begin_object();
        number_member(json, "tick", i < run.sound_ticks.size() ? run.sound_ticks[i] : -1);
        number_member(json, "number", play.number);
        number_member(json, "positioned", play.positioned);
        number_member(json, "x", play.x);
        number_member(json, "y", play.y);
        number_member(json, "z", play.z);
        number_member(json, "frequency", play.frequency);
        json.end_object();
    }
    json.end_array();
}

void write_boxes(TJsonWriter& json, const TSimRun& run) {
    json.key("message_boxes");
    json.begin_array();
    for (const TSimBox& box : run.boxes) {
        json.begin_object();
        text_member(json, "caption", box.caption);
        text_member(json, "text", box.text);
        json.end_object();
    }
    json.end_array();
}

} // namespace

std::string state_json(const TSimRun& run) {
    TJsonWriter json;
    json.begin_object();
    number_member(json, "ticks_run", run.ticks_run);
    number_member(json, "window_closed", run.window_closed);
    write_game_flags(json);
    write_cells(json);
    write_piece(json, "current_piece", game.current_piece);
    write_piece(json, "next_piece", game.next_piece);
    write_messages_and_menu(json);
    write_settings(json);
    write_high_scores(json);
    write_page(json);
    write_sounds(json, run);
    write_boxes(json, run);
    json.end_object();
    return json.text();
}
