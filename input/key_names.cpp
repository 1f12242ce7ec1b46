/*
 * Maps scan codes to names and back through one fixed table, searched row by row in both
 * directions. Codes the table lacks come out as decimal text, and key_code_from_name accepts that
 * text, so a code from 1 to 255 goes through key_name and back unchanged.
 */
#include "input/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace {

// One table row. The rows are not sorted by code, so both lookups scan the whole table.
struct TKeyName {
    int32_t code;
    const char* name;
};

// clang-format off
constexpr TKeyName key_names[] = {
    {1, "ESCAPE"}, {2, "DIGIT1"}, {3, "DIGIT2"}, {4, "DIGIT3"}, {5, "DIGIT4"},
    {6, "DIGIT5"}, {7, "DIGIT6"}, {8, "DIGIT7"}, {9, "DIGIT8"}, {10, "DIGIT9"},
    {11, "DIGIT0"}, {12, "MINUS"}, {13, "EQUALS"}, {14, "BACKSPACE"}, {15, "TAB"},
    {16, "Q"}, {17, "W"}, {18, "E"}, {19, "R"}, {20, "T"},
    {21, "Y"}, {22, "U"}, {23, "I"}, {24, "O"}, {25, "P"},
    {26, "LBRACKET"}, {27, "RBRACKET"}, {28, "ENTER"}, {29, "LCTRL"}, {30, "A"},
    {31, "S"}, {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"},
    {36, "J"}, {37, "K"}, {38, "L"}, {39, "SEMICOLON"}, {40, "APOSTROPHE"},
    {41, "GRAVE"}, {42, "LSHIFT"}, {43, "BACKSLASH"}, {44, "Z"}, {45, "X"},
    {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"}, {50, "M"},
    {51, "COMMA"}, {52, "PERIOD"}, {53, "SLASH"}, {54, "RSHIFT"}, {55, "KP_MULTIPLY"},
    {56, "LALT"}, {57, "SPACE"}, {58, "CAPSLOCK"}, {59, "F1"}, {60, "F2"},
    {61, "F3"}, {62, "F4"}, {63, "F5"}, {64, "F6"}, {65, "F7"},
    {66, "F8"}, {67, "F9"}, {68, "F10"}, {69, "NUMLOCK"}, {70, "SCROLLLOCK"},
    {71, "KP_7"}, {72, "KP_8"}, {73, "KP_9"}, {74, "KP_MINUS"}, {75, "KP_4"},
    {76, "KP_5"}, {77, "KP_6"}, {78, "KP_PLUS"}, {79, "KP_1"}, {80, "KP_2"},
    {81, "KP_3"}, {82, "KP_0"}, {83, "KP_PERIOD"}, {86, "NONUSBACKSLASH"}, {87, "F11"},
    {88, "F12"}, {100, "F13"}, {101, "F14"}, {102, "F15"}, {156, "KP_ENTER"},
    {157, "RCTRL"}, {181, "KP_DIVIDE"}, {183, "PRINTSCREEN"}, {184, "RALT"}, {197, "PAUSE"},
    {199, "HOME"}, {200, "UP"}, {201, "PAGEUP"}, {203, "LEFT"}, {205, "RIGHT"},
    {207, "END"}, {208, "DOWN"}, {209, "PAGEDOWN"}, {210, "INSERT"}, {211, "DELETE"},
    {219, "LWIN"}, {220, "RWIN"}, {221, "MENU"},
    // Japanese and Brazilian keys
    {112, "KANA"}, {115, "ABNT_C1"}, {121, "CONVERT"}, {123, "NOCONVERT"}, {125, "YEN"},
    {141, "KP_EQUALS"}, {179, "KP_COMMA"},
    // media, browser and power keys
    {144, "PREVTRACK"}, {153, "NEXTTRACK"}, {160, "MUTE"}, {161, "CALCULATOR"}, {162, "PLAYPAUSE"},
    {164, "MEDIASTOP"}, {174, "VOLUMEDOWN"}, {176, "VOLUMEUP"}, {178, "WEBHOME"}, {222, "POWER"},
    {223, "SLEEP"}, {229, "WEBSEARCH"}, {230, "WEBFAVORITES"}, {231, "WEBREFRESH"}, {232, "WEBSTOP"},
    {233, "WEBFORWARD"}, {234, "WEBBACK"}, {235, "MYCOMPUTER"}, {236, "MAIL"}, {237, "MEDIASELECT"},
};
// clang-format on

std::string upper(std::string text) {
    // The cast to unsigned char is needed because passing a negative char to std::toupper is
    // undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

std::string key_name(int32_t code) {
    for (const TKeyName& key : key_names)
        if (key.code == code) return key.name;
    // Codes missing from the table, including 0 and values outside 1 .. 255, come back as their
    // number: 84 gives "84".
    return std::to_string(code);
}

std::optional<int32_t> key_code_from_name(const std::string& name) {
    int32_t code = 0;
    // from_chars accepts no leading '+' or spaces. "-5" does parse, but is then refused by the
    // range check.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The text counts as a number only when all of it parses. "12" gives 12, while "12a" stops
    // early and falls through to the name search, where it matches no row; a number too large for
    // int32_t fails the same way.
    if (error == std::errc() && end == name.data() + name.size()) {
        // Numbers in range are taken even when the table has a name for them, so "28" gives the
        // same code as "ENTER".
        if (code >= 1 && code <= 255) return code;
        return std::nullopt;
    }
    // Uppercasing first lets any case match: "kp_minus" becomes "KP_MINUS" and gives 74.
    std::string wanted = upper(name);
    for (const TKeyName& key : key_names)
        if (wanted == key.name) return key.code;
    return std::nullopt;
}
