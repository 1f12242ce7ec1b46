/*
 * These tests pin the keyboard translation in both directions. An SDL scancode goes through
 * dik_from_sdl_scancode to an integer key code, key_name turns that code into a text name, and
 * key_code_from_name must give the same code back. The tests cover the default binding of every
 * action slot, the keys the name entry reads, a sweep over all scancodes for shared codes and
 * names no key reaches, and scancodes that must give zero.
 */
#include "config/settings.h"
#include "input/key_names.h"
#include "input/sdl_keyboard.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// One key as the three layers see it: its SDL scancode, the code it must map to, and the name that
// code must print as and parse back from.
struct TKeyCase {
    SDL_Scancode sdl;
    int dik;
    const char* name;
};

// Checks the whole chain for one key: scancode to code, code to name, name to code. The scancode's
// SDL name is streamed on the first check so a failure says which physical key broke.
void expect_mapped(const TKeyCase& key) {
    EXPECT_EQ(dik_from_sdl_scancode(key.sdl), key.dik) << SDL_GetScancodeName(key.sdl);
    EXPECT_EQ(key_name(key.dik), key.name);
    EXPECT_EQ(key_code_from_name(key.name), key.dik) << key.name;
}

TEST(SdlKeyMapping, DefaultBindingsComeFromTheKeysTheirSlotsName) {
    const std::map<TKeyAction, TKeyCase> bindings = {
        {key_move_up, {SDL_SCANCODE_UP, 200, "UP"}},
        {key_move_down, {SDL_SCANCODE_DOWN, 208, "DOWN"}},
        {key_move_left, {SDL_SCANCODE_LEFT, 203, "LEFT"}},
        {key_move_right, {SDL_SCANCODE_RIGHT, 205, "RIGHT"}},
        {key_turn_vertical_a, {SDL_SCANCODE_Q, 16, "Q"}},
        {key_turn_vertical_b, {SDL_SCANCODE_A, 30, "A"}},
        {key_turn_width_a, {SDL_SCANCODE_W, 17, "W"}},
        {key_turn_width_b, {SDL_SCANCODE_S, 31, "S"}},
        {key_turn_depth_a, {SDL_SCANCODE_E, 18, "E"}},
        {key_turn_depth_b, {SDL_SCANCODE_D, 32, "D"}},
        {key_drop, {SDL_SCANCODE_SPACE, 57, "SPACE"}},
        {key_fall_faster, {SDL_SCANCODE_Z, 44, "Z"}},
        {key_turn_modifier, {SDL_SCANCODE_LCTRL, 29, "LCTRL"}},
        {key_view_minus, {SDL_SCANCODE_KP_MINUS, 74, "KP_MINUS"}},
        {key_view_plus, {SDL_SCANCODE_KP_PLUS, 78, "KP_PLUS"}},
        {key_view_reset, {SDL_SCANCODE_KP_MULTIPLY, 55, "KP_MULTIPLY"}},
        {key_view_tilt, {SDL_SCANCODE_TAB, 15, "TAB"}},
        {key_next_view, {SDL_SCANCODE_F1, 59, "F1"}},
        {key_toggle_small_well, {SDL_SCANCODE_F2, 60, "F2"}},
        {key_toggle_rotate_axis, {SDL_SCANCODE_F3, 61, "F3"}},
        {key_toggle_slow_display, {SDL_SCANCODE_F4, 62, "F4"}},
        {key_cycle_block_grid, {SDL_SCANCODE_F5, 63, "F5"}},
        {key_toggle_level_coloring, {SDL_SCANCODE_F6, 64, "F6"}},
    };
    // Ties the table to key_action_count, so an action slot added without a row here fails at
    // once. A std::map also keeps only one row per slot, so a slot listed twice shows up as a
    // smaller size.
    ASSERT_EQ(bindings.size(), static_cast<size_t>(key_action_count));
    for (const auto& [slot, key] : bindings) {
        // Tags every failure in the checks below with the slot's name, since expect_mapped itself
        // knows nothing of slots.
        SCOPED_TRACE(key_action_names[slot]);
        // The slot's starting code must be the code its key maps to; key_drop, for example, must
        // start at 57, the code SPACE gives.
        EXPECT_EQ(default_keys[slot], key.dik);
        expect_mapped(key);
    }
}

TEST(SdlKeyMapping, NameEntryKeys) {
    const TKeyCase keys[] = {
        {SDL_SCANCODE_LSHIFT, 42, "LSHIFT"},        {SDL_SCANCODE_RSHIFT, 54, "RSHIFT"},
        {SDL_SCANCODE_RALT, 184, "RALT"},           {SDL_SCANCODE_BACKSPACE, 14, "BACKSPACE"},
        {SDL_SCANCODE_RETURN, 28, "ENTER"},         {SDL_SCANCODE_ESCAPE, 1, "ESCAPE"},
        {SDL_SCANCODE_SPACE, 57, "SPACE"},          {SDL_SCANCODE_PERIOD, 52, "PERIOD"},
        {SDL_SCANCODE_COMMA, 51, "COMMA"},          {SDL_SCANCODE_MINUS, 12, "MINUS"},
        {SDL_SCANCODE_SEMICOLON, 39, "SEMICOLON"},  {SDL_SCANCODE_APOSTROPHE, 40, "APOSTROPHE"},
        {SDL_SCANCODE_LEFTBRACKET, 26, "LBRACKET"}, {SDL_SCANCODE_RIGHTBRACKET, 27, "RBRACKET"},
    };
    for (const TKeyCase& key : keys)
        expect_mapped(key);

    // The letters as the name entry reads them, A to Z.
    const int letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    // SDL_SCANCODE_A to Z are consecutive, so A + i is letter i. The codes cannot be computed the
    // same way and come from letters[]: Q gives 16 while A gives 30.
    for (int i = 0; i < 26; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        expect_mapped({static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), letters[i], name.c_str()});
    }
    // SDL counts the digit row from 1 to 0, as the scan codes do (2 .. 11).
    for (int i = 0; i < 10; ++i) {
        // (i + 1) % 10 names the keys DIGIT1 to DIGIT9 and then DIGIT0 for i = 9, following SDL's
        // order from 1 to 0. Their codes run 2 + i, so DIGIT1 is 2 and DIGIT0 is 11.
        const std::string name = "DIGIT" + std::to_string((i + 1) % 10);
        expect_mapped({static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i), 2 + i, name.c_str()});
    }
}

TEST(SdlKeyMapping, EveryMappedKeyHasItsOwnCodeAndAName) {
    // Keys that are one key to the game: the ISO hash key sits where the US backslash does,
    // SysRq is Print Screen with Alt, and the two menu keys.
    const std::set<std::set<SDL_Scancode>> shared = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
        {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_SYSREQ},
        {SDL_SCANCODE_APPLICATION, SDL_SCANCODE_MENU},
    };
    // Inverts the mapping: each nonzero code maps to the set of scancodes that produce it. Zero
    // means the scancode has no code and is skipped.
    std::map<int, std::set<SDL_Scancode>> keys_of_code;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const int code = dik_from_sdl_scancode(static_cast<SDL_Scancode>(scancode));
        if (code != 0) keys_of_code[code].insert(static_cast<SDL_Scancode>(scancode));
    }
    EXPECT_GE(keys_of_code.size(), 104u); // a full PC keyboard
    for (const auto& [code, keys] : keys_of_code) {
        // A code produced by several scancodes passes only when that exact set is one of the
        // shared groups. std::set compares by content, so the order does not matter.
        if (keys.size() > 1) {
            EXPECT_TRUE(shared.count(keys)) << "code " << code << " shared by several keys";
        }
        const std::string name = key_name(code);
        // An unnamed code prints as its decimal number, so a name equal to std::to_string(code)
        // marks a code with no name.
        EXPECT_NE(name, std::to_string(code)) << "code " << code << " has no name";
        EXPECT_EQ(key_code_from_name(name), code) << name;
    }
    // ... and no name stands for a code that no key gives.
    for (int code = 1; code <= 255; ++code)
        if (key_name(code) != std::to_string(code)) {
            // The reverse direction: any code from 1 to 255 that has a real name must be produced
            // by at least one scancode.
            EXPECT_TRUE(keys_of_code.count(code)) << key_name(code);
        }
}

TEST(SdlKeyMapping, KeysWithoutACodeAndOutOfRangeScancodesGiveZero) {
    // SDL_NUM_SCANCODES and 1000 lie past every valid scancode, and the other three are keys with
    // no code. Every one of them must come back as 0.
    for (int scancode : {static_cast<int>(SDL_SCANCODE_UNKNOWN), static_cast<int>(SDL_SCANCODE_F16),
                         static_cast<int>(SDL_SCANCODE_MODE), static_cast<int>(SDL_NUM_SCANCODES), 1000})
        EXPECT_EQ(dik_from_sdl_scancode(static_cast<SDL_Scancode>(scancode)), 0) << scancode;
}

} // namespace
