/*
 * Runs the game-over name entry each tick. While the game is on the high-score table, keyboard and
 * pad presses edit settings.player_name. Escape, Enter or the menu's first item end the entry,
 * which is then recorded when the rules score the game. After that the keyboard is polled once
 * more, the title returns, and the new place is highlighted. front.name_entry_ticks counts up from
 * the opening and gates every press until name_entry_deaf_ticks have passed.
 */
#include "frontend/name_entry.h"

#include "base/key_codes.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/game_kinds.h"
#include "frontend/high_scores.h"
#include "frontend/title_menu.h"
#include "input/gamepad.h"
#include "input/keyboard.h"

#include <string_view>

namespace {


constexpr TNameKeyModifier plain = TNameKeyModifier::none;
constexpr TNameKeyModifier letter = TNameKeyModifier::letter;
constexpr TNameKeyModifier alt = TNameKeyModifier::right_alt;
constexpr TNameKeyModifier shift = TNameKeyModifier::shift;

// letter rows accept either shift state but not Right Alt. right_alt rows need Right Alt, shift
// rows need either Shift, and plain rows need neither.
bool modifier_holds(TNameKeyModifier modifier) {
    const bool alt_held = key_held(scan_right_alt);
    const bool shift_held = key_held(scan_left_shift) || key_held(scan_right_shift);
    switch (modifier) {
    case TNameKeyModifier::right_alt:
        return alt_held;
    case TNameKeyModifier::shift:
        return shift_held;
    case TNameKeyModifier::letter:
        return !alt_held;
    default:
        return !alt_held && !shift_held;
    }
}

// A press counts once the entry has listened for a while. A key already down when it opened
// shows no press until it has been released and pressed again.
bool entry_key_pressed(int32_t code) {
    return front.name_entry_ticks >= name_entry_deaf_ticks && key_pressed(code);
}

bool entry_pad_pressed(int32_t control) {
    return front.name_entry_ticks >= name_entry_deaf_ticks && pad_pressed(control);
}

// The character a step away in name_entry_pad_characters; one not among them turns into the first.
char turned_character(char current, int32_t step) {
    const std::string_view all = name_entry_pad_characters;
    const size_t at = all.find(current);
    // With the 39 characters: '.' at index 37 stepped by +1 gives '-'. 'A' stepped by -1 gives (0
    // - 1 + 39) % 39 = 38, also '-'; adding count keeps the index non-negative.
    if (at == std::string_view::npos) return all.front();
    const auto count = static_cast<int32_t>(all.size());
    return all[(static_cast<int32_t>(at) + step + count) % count];
}

void edit_player_name_with_pad() {
    std::string& name = settings.player_name;
    // Up wins over down in one tick. On an empty name a turn first adds an "A" rather than
    // changing a character.
    const int32_t step = entry_pad_pressed(pad_dpup) ? 1 : entry_pad_pressed(pad_dpdown) ? -1 : 0;
    if (step != 0 && name.empty())
        name += name_entry_pad_characters[0];
    else if (step != 0)
        name.back() = turned_character(name.back(), step);
    const bool add = entry_pad_pressed(pad_dpright) || entry_pad_pressed(pad_a);
    // Add and remove may both happen in one tick. Adding stops at player_name_max, but turning the
    // last character still works at the cap.
    if (add && static_cast<int32_t>(name.size()) < player_name_max) name += name_entry_pad_characters[0];
    const bool remove = entry_pad_pressed(pad_dpleft) || entry_pad_pressed(pad_b);
    if (remove && !name.empty()) name.pop_back();
}

void edit_player_name() {
    std::string& name = settings.player_name;
    // Backspace comes before typing, so in one tick it deletes from the old name. The size check
    // in the loop stops typing as soon as the name is full.
    if (entry_key_pressed(scan_backspace) && !name.empty()) name.pop_back();
    for (const TNameKey& key : name_entry_keys) {
        if (static_cast<int32_t>(name.size()) >= player_name_max) break;
        if (entry_key_pressed(key.scan_code) && modifier_holds(key.modifier)) name += key.character;
    }
}

bool entry_ends() {
    // The menu acts on what the previous tick saw, so its choice counts one tick later.
    const bool back_to_title =
        front.menu_activate && front.menu_selection == 0 && front.name_entry_ticks > name_entry_deaf_ticks;
    return entry_key_pressed(scan_escape) || entry_key_pressed(scan_enter) || back_to_title;
}

// The well's x, z and y sizes are stored as width, depth and height, each narrowed to a byte.
THighScoreEntry new_entry() {
    THighScoreEntry entry;
    entry.entry_name = settings.player_name;
    entry.entry_score = game.score;
    entry.entry_level = game.level;
    entry.entry_lines = game.layers_cleared;
    entry.entry_width = static_cast<uint8_t>(game.well_size_x);
    entry.entry_depth = static_cast<uint8_t>(game.well_size_z);
    entry.entry_height = static_cast<uint8_t>(game.well_size_y);
    return entry;
}

// Writes the table with the game's entry when it qualified; its place on the table, or -1.
int32_t save_entry() {
    // An unscored game leaves the table's file as it was.
    if (!recorded_rules().high_scores) return -1;
    // A game off the table still calls record_high_score, with no entry, and that call's result is
    // returned as the place.
    if (!front.on_high_score_table) return record_high_score(nullptr);
    const THighScoreEntry entry = new_entry();
    return record_high_score(&entry);
}

} // namespace

// Several rows share a scan code and differ only by modifier. Example: code 2 types '1' plain and
// '!' with Shift; code 30 types 'A' as a letter and another character with Right Alt.
const std::array<TNameKey, 57> name_entry_keys = {{
    {57, ' ', plain},  {30, 'A', letter}, {48, 'B', letter}, {46, 'C', letter}, {32, 'D', letter},
    {18, 'E', letter}, {33, 'F', letter}, {34, 'G', letter}, {35, 'H', letter}, {23, 'I', letter},
    {36, 'J', letter}, {37, 'K', letter}, {38, 'L', letter}, {50, 'M', letter}, {49, 'N', letter},
    {24, 'O', letter}, {25, 'P', letter}, {16, 'Q', letter}, {19, 'R', letter}, {31, 'S', letter},
    {20, 'T', letter}, {22, 'U', letter}, {47, 'V', letter}, {17, 'W', letter}, {45, 'X', letter},
    {21, 'Y', letter}, {44, 'Z', letter}, {11, '0', plain},  {2, '1', plain},   {3, '2', plain},
    {4, '3', plain},   {5, '4', plain},   {6, '5', plain},   {7, '6', plain},   {8, '7', plain},
    {9, '8', plain},   {10, '9', plain},  {30, '\xA5', alt}, {46, '\xC6', alt}, {18, '\xCA', alt},
    {38, '\xA3', alt}, {49, '\xD1', alt}, {24, '\xD3', alt}, {31, '\x8C', alt}, {45, '\x8F', alt},
    {44, '\xAF', alt}, {52, '.', plain},  {51, ',', plain},  {12, '-', plain},  {2, '!', shift},
    {39, ':', shift},  {39, ';', plain},  {10, '(', shift},  {11, ')', shift},  {40, '\'', plain},
    {26, '[', plain},  {27, ']', plain},
}};

void name_entry_tick() {
    if (front.on_high_score_table) {
        edit_player_name();
        edit_player_name_with_pad();
    }
    if (!entry_ends()) {
        // Counting stops at name_entry_deaf_ticks + 1. That is the first value at which
        // entry_ends' strict test for the menu's choice holds.
        if (front.name_entry_ticks <= name_entry_deaf_ticks) front.name_entry_ticks += 1;
        return;
    }
    const int32_t place = save_entry();
    // The key that ended the entry must not reach the title menu as a fresh press.
    poll_keyboard();
    return_to_title();
    // Cleared after saving, so finish_name_entry_on_close cannot save this game a second time.
    front.game_over_screen = false;
    front.highlighted_high_score = place;
}

void finish_name_entry_on_close() {
    // Only while the game-over screen is up; clearing the flag afterwards keeps a repeated call
    // from saving again.
    if (!front.game_over_screen) return;
    save_entry();
    front.game_over_screen = false;
}
