#include "frontend/name_entry.h"

#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/title_menu.h"
#include "input/keyboard.h"

namespace {

constexpr int32_t scan_escape = 1;
constexpr int32_t scan_backspace = 14;
constexpr int32_t scan_enter = 28;
constexpr int32_t scan_left_shift = 42;
constexpr int32_t scan_right_shift = 54;
constexpr int32_t scan_right_alt = 184;

constexpr TNameKeyModifier plain = TNameKeyModifier::none;
constexpr TNameKeyModifier alt = TNameKeyModifier::right_alt;
constexpr TNameKeyModifier shift = TNameKeyModifier::shift;

bool modifier_holds(TNameKeyModifier modifier) {
    const bool alt_held = KeyHeld(scan_right_alt);
    const bool shift_held = KeyHeld(scan_left_shift) || KeyHeld(scan_right_shift);
    switch (modifier) {
    case TNameKeyModifier::right_alt:
        return alt_held;
    case TNameKeyModifier::shift:
        return shift_held;
    default:
        return !alt_held && !shift_held;
    }
}

void edit_player_name() {
    std::string& name = front.settings.player_name;
    if (KeyPressed(scan_backspace) && !name.empty()) name.pop_back();
    for (const TNameKey& key : name_entry_keys) {
        if (static_cast<int32_t>(name.size()) >= player_name_max) break;
        if (KeyPressed(key.scan_code) && modifier_holds(key.modifier)) name += key.character;
    }
}

bool entry_ends() {
    const bool back_to_title = front.menu_activate && front.menu_selection == 0;
    return KeyPressed(scan_escape) || KeyPressed(scan_enter) || back_to_title;
}

void store_new_entry() {
    THighScoreEntry& entry = front.high_scores[high_score_count - 1];
    entry.entry_name = front.settings.player_name;
    entry.entry_score = game.score;
    entry.entry_level = game.level;
    entry.entry_lines = game.layers_cleared;
    entry.entry_width = static_cast<uint8_t>(game.well_size_x);
    entry.entry_depth = static_cast<uint8_t>(game.well_size_z);
    entry.entry_height = static_cast<uint8_t>(game.well_size_y);
}

} // namespace

const std::array<TNameKey, 57> name_entry_keys = {{
    {57, ' ', plain},  {30, 'A', plain},  {48, 'B', plain},  {46, 'C', plain},  {32, 'D', plain},
    {18, 'E', plain},  {33, 'F', plain},  {34, 'G', plain},  {35, 'H', plain},  {23, 'I', plain},
    {36, 'J', plain},  {37, 'K', plain},  {38, 'L', plain},  {50, 'M', plain},  {49, 'N', plain},
    {24, 'O', plain},  {25, 'P', plain},  {16, 'Q', plain},  {19, 'R', plain},  {31, 'S', plain},
    {20, 'T', plain},  {22, 'U', plain},  {47, 'V', plain},  {17, 'W', plain},  {45, 'X', plain},
    {21, 'Y', plain},  {44, 'Z', plain},  {11, '0', plain},  {2, '1', plain},   {3, '2', plain},
    {4, '3', plain},   {5, '4', plain},   {6, '5', plain},   {7, '6', plain},   {8, '7', plain},
    {9, '8', plain},   {10, '9', plain},  {30, '\xA5', alt}, {46, '\xC6', alt}, {18, '\xCA', alt},
    {38, '\xA3', alt}, {49, '\xD1', alt}, {24, '\xD3', alt}, {31, '\x8C', alt}, {45, '\x8F', alt},
    {44, '\xAF', alt}, {52, '.', plain},  {51, ',', plain},  {12, '-', plain},  {2, '!', shift},
    {39, ':', shift},  {39, ';', plain},  {10, '(', shift},  {11, ')', shift},  {40, '\'', plain},
    {26, '[', plain},  {27, ']', plain},
}};

void name_entry_tick() {
    if (front.on_high_score_table) edit_player_name();
    if (!entry_ends()) return;
    if (front.on_high_score_table) store_new_entry();
    sort_high_scores();
    zapiszrekordy();
    // The key that ended the entry must not reach the title menu as a fresh press.
    Update();
    return_to_title();
    front.game_over_screen = false;
}
