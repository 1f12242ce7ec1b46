#include "shell/mode_choice.h"

#include <cstdlib>

namespace {

bool same_size_and_depth(const TDisplayModeOffer& a, const TDisplayModeOffer& b) {
    return a.width == b.width && a.height == b.height && a.bits_per_pixel == b.bits_per_pixel;
}

// Whether candidate suits the wanted rate better than the best so far; a rate the display names
// beats one it does not.
bool better_rate(int32_t wanted, int32_t candidate, int32_t best) {
    if ((candidate == 0) != (best == 0)) return best == 0;
    const int32_t candidate_gap = std::abs(candidate - wanted), best_gap = std::abs(best - wanted);
    if (candidate_gap != best_gap) return candidate_gap < best_gap;
    return candidate > best;
}

} // namespace

std::optional<size_t> choose_display_mode(const std::vector<TDisplayModeOffer>& offered,
                                          const TDisplayModeOffer& wanted) {
    std::optional<size_t> chosen;
    for (size_t i = 0; i < offered.size(); ++i) {
        const TDisplayModeOffer& mode = offered[i];
        if (!same_size_and_depth(mode, wanted)) continue;
        if (mode.refresh_rate == wanted.refresh_rate) return i;
        if (!chosen || better_rate(wanted.refresh_rate, mode.refresh_rate, offered[*chosen].refresh_rate))
            chosen = i;
    }
    return chosen;
}
