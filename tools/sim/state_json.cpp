/*
 * Writes the program's state after a headless run as one JSON object. It reads the global game,
 * front, message_lines, settings, puzzle_run and daily_game records, together with the TSimRun
 * passed in, and writes the top-level keys in a fixed order. Most values go through the field
 * descriptions: shown_fields picks named fields in the order they are named, and the field_value
 * overloads turn texts, numbers, arrays, vectors and described records into JSON recursively.
 * Field names are checked against the descriptions at compile time through TShownField.
 */
#include "tools/sim/state_json.h"

#include "base/calendar.h"
#include "base/cp1250.h"
#include "core/game_state_fields.h"
#include "core/messages_fields.h"
#include "core/puzzle_run_fields.h"
#include "frontend/daily_challenge.h"
#include "frontend/front_state_fields.h"
#include "tools/json/json_writer.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace {

// The name of a field of TRecord that the JSON shows; a name its description lacks does not compile.
template <typename TRecord> struct TShownField {
    std::string_view name;
    // Being consteval, the constructor runs during compilation, and reaching the throw makes the
    // call not a constant expression, so a misspelt name stops the build. It is implicit, so a
    // brace list of string literals converts to these.
    consteval TShownField(const char* shown) : name(shown) {
        if (!has_field<TRecord>(name)) throw "not a field of the record's description";
    }
};

// std::type_identity_t keeps the list out of template argument deduction, so TRecord comes from
// the record argument alone and a braced list of literals still converts.
template <typename TRecord>
using TShownFields = std::initializer_list<TShownField<std::type_identity_t<TRecord>>>;

// Takes Windows-1250 text and writes it as UTF-8 under the given name.
void text_member(TJsonWriter& json, const char* name, const std::string& cp1250_text) {
    json.key(name);
    json.value(cp1250_to_utf8(cp1250_text));
}

template <typename T> void number_member(TJsonWriter& json, const char* name, T number) {
    json.key(name);
    json.value(number);
}

// A field's value: texts converted from Windows-1250, small codes as numbers, records as objects.
void field_value(TJsonWriter& json, const std::string& cp1250_text) {
    json.value(cp1250_to_utf8(cp1250_text));
}
template <typename T>
requires std::is_arithmetic_v<T>
void field_value(TJsonWriter& json, T number) {
    // uint8_t is widened to int32_t so a small code is written as a number.
    if constexpr (std::is_same_v<T, uint8_t>)
        json.value(int32_t{number});
    else
        json.value(number);
}
// Declared ahead so that each overload can reach the others, as a record holding a vector of
// records needs.
template <typename T, size_t N> void field_value(TJsonWriter& json, const std::array<T, N>& items);
template <typename T> void field_value(TJsonWriter& json, const std::vector<T>& items);
template <described_record TRecord> void field_value(TJsonWriter& json, const TRecord& record);

template <typename TItems> void items_value(TJsonWriter& json, const TItems& items) {
    json.begin_array();
    for (const auto& item : items)
        field_value(json, item);
    json.end_array();
}
template <typename T, size_t N> void field_value(TJsonWriter& json, const std::array<T, N>& items) {
    items_value(json, items);
}
template <typename T> void field_value(TJsonWriter& json, const std::vector<T>& items) {
    items_value(json, items);
}

template <described_record TRecord> void field_value(TJsonWriter& json, const TRecord& record) {
    json.begin_object();
    // Every described field is written under its description's name, in description order.
    for_each_field<TRecord>([&](const auto& f) {
        json.key(f.name);
        field_value(json, record.*f.member);
    });
    json.end_object();
}

// The named fields of the record, in the order named.
template <typename TRecord>
void shown_fields(TJsonWriter& json, const TRecord& record, TShownFields<TRecord> names) {
    // Each name scans all fields and writes only the one whose name matches, so the output follows
    // the list's order; a name listed twice is written twice.
    for (TShownField<TRecord> name : names)
        for_each_field<TRecord>([&](const auto& f) {
            if (name.name != f.name) return;
            json.key(f.name);
            field_value(json, record.*f.member);
        });
}

// The key of a field that the JSON shows in a form of its own.
template <typename TRecord> void field_key(TJsonWriter& json, TShownField<TRecord> name) {
    json.key(std::string(name.name));
}

void write_game_flags(TJsonWriter& json) {
    shown_fields(json, game, {"tick_count", "game_in_progress", "game_paused"});
    shown_fields(json, front, {"game_over_screen", "on_high_score_table", "options_shown"});
    shown_fields(json, game,
                 {"play_state", "score", "shown_score", "level", "layers_cleared", "layers_to_next_level",
                  "well_size_x", "well_size_y", "well_size_z", "reveal_x", "reveal_y", "reveal_z",
                  "light_colour", "figures"});
    // The daily challenge's date as the player reads it; empty for any other game.
    text_member(json, "daily_date", daily_game.day != 0 ? date_text(daily_game.day) : "");
    shown_fields(json, front, {"practice_game"});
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
    // Each filled cell becomes [x, y, z, colour], with z outermost, so cells come out layer by
    // layer; empty cells are left out.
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

void write_piece(TJsonWriter& json, TShownField<TGame> name, const TPiece& piece) {
    field_key(json, name);
    json.begin_object();
    shown_fields(json, piece, {"kind", "pos_x", "pos_y", "pos_z", "size_x", "size_y", "size_z"});
    json.key("cells"); // the well cells of its cubes, with their colours
    json.begin_array();
    for (size_t z = 0; z < piece.cubes.size(); ++z)
        for (size_t y = 0; y < piece.cubes[z].size(); ++y)
            for (size_t x = 0; x < piece.cubes[z][y].size(); ++x) {
                const TPieceCube& cube = piece.cubes[z][y][x];
                // Only filled cubes are listed, each as [x, y, z, colour], with its indices passed
                // through cube_well_x, cube_well_y and cube_well_z.
                if (cube.filled)
                    cell_array(json, cube_well_x(piece, static_cast<int32_t>(x)),
                               cube_well_y(piece, static_cast<int32_t>(y)),
                               cube_well_z(piece, static_cast<int32_t>(z)), cube.colour);
            }
    json.end_array();
    json.end_object();
}

void write_text_list(TJsonWriter& json, const std::vector<std::string>& texts) {
    json.begin_array();
    for (const std::string& text : texts)
        json.value(cp1250_to_utf8(text));
    json.end_array();
}

void write_messages_and_menu(TJsonWriter& json) {
    shown_fields(json, message_lines,
                 {"message_text", "message_ticks", "message_low_text", "message_low_ticks"});
    shown_fields(json, front, {"menu_message", "menu_message_ticks"});
    std::vector<std::string> texts; // of the items in use
    // Bounded by both menu_item_count and the vector's size, so a count larger than the vector
    // stops at its end and a negative count gives an empty list.
    for (int32_t i = 0; i < front.menu_item_count && i < static_cast<int32_t>(front.menu_items.size()); ++i)
        texts.push_back(front.menu_items[i].text);
    // Written through field_key so the key is still checked against TFrontEnd's description,
    // although the value is built here.
    field_key<TFrontEnd>(json, "menu_items");
    write_text_list(json, texts);
    shown_fields(json, front, {"menu_selection", "well_preset"});
    json.key("settings");
    field_value(json, settings);
    shown_fields(json, front, {"high_scores"});
}

void write_page(TJsonWriter& json) {
    // File names, written with the letters the game shows for them.
    std::vector<std::string> names;
    for (const std::string& name : game.block_set_names)
        names.push_back(utf8_to_cp1250_for_display(name));
    field_key<TGame>(json, "block_set_names");
    write_text_list(json, names);
    std::vector<std::string> lines;
    for (const TScrollLine& line : front.scroll_lines)
        lines.push_back(line.text);
    field_key<TFrontEnd>(json, "scroll_lines");
    write_text_list(json, lines);
    shown_fields(json, front, {"scroll_offset"});
}

void write_sounds(TJsonWriter& json, const TSimRun& run) {
    json.key("sounds");
    json.begin_array();
    // With no recording sound, the array is empty.
    const size_t count = run.sound ? run.sound->plays.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const TSoundPlay& play = run.sound->plays[i];
        json.begin_object();
        // A play with no matching entry in sound_ticks gets tick -1, the same value that marks a
        // play made while loading.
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
    json.key("puzzle");
    // puzzle_run is a described record, so all its fields are written in description order.
    field_value(json, puzzle_run);
    write_messages_and_menu(json);
    write_page(json);
    write_sounds(json, run);
    write_boxes(json, run);
    json.end_object();
    return json.text();
}
