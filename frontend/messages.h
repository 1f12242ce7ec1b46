// The two pop-up message lines and the rule that turns every on-screen number into text.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t message_duration = 150; // ticks

void show_message(const std::string& text);
void show_message_low(const std::string& text);

// Decimal text of value, zero-padded in front to at least width characters (width 0: plain).
std::string format_number(int32_t width, int64_t value);
