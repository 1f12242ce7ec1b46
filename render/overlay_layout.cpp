#include "render/overlay_layout.h"

#include "core/messages.h"

namespace {

constexpr double message_size = 6;
constexpr double band_fade_ticks = 25;
constexpr int32_t message_start = 150;

} // namespace

const char* const footer_text = "COPYRIGHT 2026 PALE ORCHARD (WWW.PALEORCHARD.NET)";
const char* const controls_hint_text = "KEYS: OPTIONS";
const char* const replays_hint_text = "R: REPLAYS";
const char* const lesson_hint_text = "L: LEARN TO PLAY";

TMessageLook message_zoom(int32_t ticks) {
    const double t = ticks;
    if (ticks >= 130) return {(message_start - t) / 20, (t - 130) / 10 + message_size};
    if (ticks >= 40) return {1.0, message_size};
    return {t / 40, 9 - 3 * t / 40};
}

TMessageLook message_low_look(int32_t ticks) {
    const double t = ticks;
    return {ticks < 100 ? t / 100 : 1.0, ticks < 130 ? message_size : (t - 130) / 5 + message_size};
}

double message_band_alpha(int32_t ticks, double full_alpha) {
    if (ticks >= message_start - band_fade_ticks)
        return full_alpha * (message_start - ticks) / band_fade_ticks;
    return full_alpha;
}

std::string game_summary_line(int64_t score, int32_t level, int32_t layers_cleared) {
    return "SCORE: " + format_number(0, score) + "   LEVEL: " + format_number(0, level) +
           "   LINES: " + format_number(0, layers_cleared);
}

std::string name_entry_line(const std::string& player_name, bool cursor_shown) {
    return player_name + (cursor_shown ? "_" : " ");
}
