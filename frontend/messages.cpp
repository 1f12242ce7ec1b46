/*
 * Sets the two pop-up lines in the shared front state, each with a fresh countdown, and turns
 * numbers into zero-padded text.
 */
#include "frontend/messages.h"

#include "frontend/front_state.h"

void show_message(const std::string& text) {
    front.message_text = text;
    front.message_ticks = message_duration;
}

void show_message_low(const std::string& text) {
    front.message_low_text = text;
    front.message_low_ticks = message_duration;
}

std::string format_number(int32_t width, int64_t value) {
    std::string text = std::to_string(value);
    // Example: width 4 and value 42 give "0042"; a text already as long as width or longer, such
    // as 12345, stays whole.
    if (width > 0 && static_cast<int32_t>(text.size()) < width) text.insert(0, width - text.size(), '0');
    return text;
}
