/*
 * Keeps the two message lines. Each show call replaces its line's text and restarts that line's
 * 150-tick countdown, and count_down_messages, called once per tick, lowers both countdowns and
 * stops them at zero.
 */
#include "core/messages.h"

TMessageLines message_lines;

void show_message(const std::string& text) {
    message_lines.message_text = text;
    message_lines.message_ticks = message_duration;
}

void show_message_low(const std::string& text) {
    message_lines.message_low_text = text;
    message_lines.message_low_ticks = message_duration;
}

void count_down_messages() {
    if (message_lines.message_ticks > 0) message_lines.message_ticks -= 1;
    if (message_lines.message_low_ticks > 0) message_lines.message_low_ticks -= 1;
}

std::string format_number(int32_t width, int64_t value) {
    std::string text = std::to_string(value);
    // With width 5, value 42 becomes 00042; text already as wide as width or wider is returned
    // uncut.
    if (width > 0 && static_cast<int32_t>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}
