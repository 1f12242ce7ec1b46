// The two pop-up message lines of a game and the rule that turns every on-screen number into text.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t message_duration = 150; // ticks

// The upper line (announcements) and the lower one (points), each shown while its countdown runs.
struct TMessageLines {
    std::string message_text;
    int32_t message_ticks = 0;
    std::string message_low_text;
    int32_t message_low_ticks = 0;
};

extern TMessageLines message_lines;

void show_message(const std::string& text);
void show_message_low(const std::string& text);
// One tick of both countdowns.
void count_down_messages();

// Decimal text of value, zero-padded in front to at least width characters (width 0: plain).
std::string format_number(int32_t width, int64_t value);
