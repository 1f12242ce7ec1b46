/*
 * Turns each message's remaining ticks into an alpha and size, and the game's figures into the
 * overlay's text lines; nothing here draws or keeps state. The curves below assume ticks count
 * down from message_start to zero.
 */
#include "render/overlay_layout.h"

#include "core/messages.h"
#include "frontend/statistics_file.h"

namespace {

constexpr double message_size = 6;
constexpr double band_fade_ticks = 25;
constexpr int32_t message_start = 150;

} // namespace

const char* const footer_text = "COPYRIGHT 2026 PALE ORCHARD (WWW.PALEORCHARD.NET)";
const char* const controls_hint_text = "KEYS: OPTIONS";
const char* const replays_hint_text = "R: REPLAYS";
const char* const lesson_hint_text = "L: LEARN TO PLAY";

// At 150 the alpha is 0 and size 8, at 130 alpha 1 and size 6, held until 40, then at 0 alpha 0
// and size 9; each phase joins the next without a jump.
TMessageLook message_zoom(int32_t ticks) {
    const double t = ticks;
    if (ticks >= 130) return {(message_start - t) / 20, (t - 130) / 10 + message_size};
    if (ticks >= 40) return {1.0, message_size};
    return {t / 40, 9 - 3 * t / 40};
}

TMessageLook message_low_look(int32_t ticks) {
    const double t = ticks;
    // At tick 150 the size is (150 - 130) / 5 + 6 = 10, and it reaches 6 at tick 130.
    return {ticks < 100 ? t / 100 : 1.0, ticks < 130 ? message_size : (t - 130) / 5 + message_size};
}

double message_band_alpha(int32_t ticks, double full_alpha) {
    // From tick 125 the band fades out linearly: at 150 it is 0, and at 125 it is full_alpha.
    if (ticks >= message_start - band_fade_ticks)
        return full_alpha * (message_start - ticks) / band_fade_ticks;
    return full_alpha;
}

std::string race_lead_text(int64_t lead) {
    // The sign is written separately and the magnitude formatted, so a lead of zero reads "+0".
    return (lead < 0 ? "-" : "+") + format_number(0, lead < 0 ? -lead : lead);
}

std::string race_layers_text(int64_t layers) {
    return "BEST LINES: " + format_number(0, layers);
}

std::string game_summary_line(int64_t score, int32_t level, int32_t layers_cleared) {
    return "SCORE: " + format_number(0, score) + "   LEVEL: " + format_number(0, level) +
           "   LINES: " + format_number(0, layers_cleared);
}

// With 100 pieces in 25000 ticks, 100 * 36000 / 25000 = 144 tenths, shown as "14.4". With no ticks
// played it shows "0.0".
std::array<std::string, 3> game_figure_lines(const TGameFigures& figures) {
    // Tenths of a piece a minute, from whole ticks: 60 ticks a second.
    const int64_t tenths_a_minute =
        figures.ticks_played > 0 ? figures.pieces_placed * 36000 / figures.ticks_played : 0;
    // The fourth entry counts every clear of four or more layers.
    const auto& clears = figures.clears_by_size;
    return {
        "TIME: " + played_time_text(figures.ticks_played) +
            "   PIECES: " + format_number(0, figures.pieces_placed) + "   PIECES A MINUTE: " +
            format_number(0, tenths_a_minute / 10) + "." + format_number(0, tenths_a_minute % 10),
        "LAYERS AT ONCE  1: " + format_number(0, clears[0]) + "   2: " + format_number(0, clears[1]) +
            "   3: " + format_number(0, clears[2]) + "   4+: " + format_number(0, clears[3]),
        "BOMBS: " + format_number(0, figures.bombs) +
            "   BONUS EVENTS: " + format_number(0, figures.bonus_events),
    };
}

std::string name_entry_line(const std::string& player_name, bool cursor_shown) {
    return player_name + (cursor_shown ? "_" : " ");
}
