/*
 * Finds a full-screen display mode for the settings, switches the window to it, and falls back to
 * asking the player about a window. find_display_mode fills two parallel vectors from the modes
 * SDL reads without error: the raw SDL modes, and the same modes in the offer form that
 * choose_display_mode compares. Because the vectors stay parallel, the chosen index selects the
 * raw mode. switch_display_mode applies that mode and only then arms the crash restore.
 * enter_fullscreen wraps this with the question and the closing message, and leave_fullscreen
 * undoes the switch and disarms the restore.
 */
#include "shell/display_mode.h"

#include "base/fatal_messages.h"
#include "base/message_box.h"
#include "shell/fatal_signals.h"
#include "shell/mode_choice.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The depth a mode is known by: a 24-bit colour mode kept in 4 bytes a pixel is a 32-bit mode.
int32_t color_depth_of(Uint32 format) {
    // The byte count wins over the bit count, so a 24-bit format stored in 4 bytes a pixel is
    // reported as 32.
    if (SDL_BYTESPERPIXEL(format) == 4) return 32;
    // A 15-bit format is reported as 16, so a setting of 16 bits can match it.
    if (SDL_BITSPERPIXEL(format) == 15) return 16;
    return SDL_BITSPERPIXEL(format);
}

enum class TAnswer { yes, no };

TAnswer ask_windowed_instead(SDL_Window* window) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_WARNING,
        window,
        "Vumo GL",
        "The requested fullscreen mode is not supported by\nyour video card. Use windowed mode instead?",
        SDL_arraysize(buttons),
        buttons,
        nullptr};
    // Starts at 0, the No button's id, so only a real press of Yes (id 1) gives yes.
    int pressed = 0;
    // Closing the box without a button counts as No, as Escape does.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return TAnswer::no;
    return pressed == 1 ? TAnswer::yes : TAnswer::no;
}

std::string missing_mode_help(const TGameSettings& s) {
    // This becomes the help line under the fatal message, naming the width, height and depth the
    // display lacked.
    return "The display has no full-screen mode of " + std::to_string(s.screen_width) + " x " +
           std::to_string(s.screen_height) + ", " + std::to_string(s.color_depth) +
           " bits at any refresh rate, or would not switch to it. Play in a window (quadrelon-setup "
           "--fullscreen no) or set a mode the display has.";
}

} // namespace

bool find_display_mode(int display, const TGameSettings& settings, SDL_DisplayMode& mode) {
    std::vector<SDL_DisplayMode> modes;
    std::vector<TDisplayModeOffer> offered;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode candidate{};
        // An unreadable mode is skipped in both vectors at once, which keeps the index of each
        // offer equal to the index of its raw mode.
        if (SDL_GetDisplayMode(display, i, &candidate) != 0) continue;
        modes.push_back(candidate);
        offered.push_back(
            {candidate.w, candidate.h, color_depth_of(candidate.format), candidate.refresh_rate});
    }
    const TDisplayModeOffer wanted{settings.screen_width, settings.screen_height, settings.color_depth,
                                   settings.refresh_rate};
    const std::optional<size_t> chosen = choose_display_mode(offered, wanted);
    // With no match, mode is left as the caller passed it.
    if (!chosen) return false;
    // The index is valid in modes because both vectors received the same push_backs.
    mode = modes[*chosen];
    return true;
}

bool switch_display_mode(SDL_Window* window, const TGameSettings& settings) {
    SDL_DisplayMode mode{};
    // A failed lookup returns a negative index, which is clamped to display 0.
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    // The short-circuit order matters: the mode is set on the window before full screen is
    // entered, so the switch uses it, and nothing later runs if a step fails.
    if (!find_display_mode(display, settings, mode) || SDL_SetWindowDisplayMode(window, &mode) != 0 ||
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
        return false;
    // The crash restore is armed only after the switch succeeded, so a crash before then leaves
    // the display alone.
    SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
    restore_display_on_crash(window);
    return true;
}

TScreenChoice enter_fullscreen(SDL_Window* window, const TGameSettings& settings) {
    if (switch_display_mode(window, settings)) return TScreenChoice::fullscreen;
    if (ask_windowed_instead(window) == TAnswer::yes) return TScreenChoice::windowed;
    // Reached only when the switch failed and the player answered No (or closed the box); the
    // program then ends.
    show_message_box(Fatal::no_display_mode.caption,
                     with_help_line(Fatal::no_display_mode.text, missing_mode_help(settings)));
    return TScreenChoice::end;
}

void leave_fullscreen(SDL_Window* window) {
    // The desktop mode comes back before the crash restore is disarmed, so a crash during this
    // call is still covered.
    SDL_SetWindowFullscreen(window, 0);
    stop_restoring_display_on_crash();
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
}
