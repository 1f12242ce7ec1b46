#include "shell/display_mode.h"

#include "base/fatal_messages.h"
#include "base/message_box.h"

#include <algorithm>
#include <string>

namespace {

// The depth a mode is known by: a 24-bit colour mode kept in 4 bytes a pixel is a 32-bit mode.
int32_t color_depth_of(Uint32 format) {
    if (SDL_BYTESPERPIXEL(format) == 4) return 32;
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
    int pressed = 0;
    // Closing the box without a button counts as No, as Escape does.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return TAnswer::no;
    return pressed == 1 ? TAnswer::yes : TAnswer::no;
}

std::string missing_mode_help(const TGameSettings& s) {
    return "The display offers no full-screen mode of " + std::to_string(s.screen_width) + " x " +
           std::to_string(s.screen_height) + ", " + std::to_string(s.color_depth) + " bits, " +
           std::to_string(s.refresh_rate) +
           " Hz. Play in a window (quadrelon-setup --fullscreen no) or set a mode the display has.";
}

} // namespace

bool find_display_mode(int display, const TGameSettings& settings, SDL_DisplayMode& mode) {
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode candidate{};
        if (SDL_GetDisplayMode(display, i, &candidate) != 0) continue;
        if (candidate.w == settings.screen_width && candidate.h == settings.screen_height &&
            color_depth_of(candidate.format) == settings.color_depth &&
            candidate.refresh_rate == settings.refresh_rate) {
            mode = candidate;
            return true;
        }
    }
    return false;
}

TScreenChoice enter_fullscreen(SDL_Window* window, const TGameSettings& settings) {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
    if (find_display_mode(display, settings, mode) && SDL_SetWindowDisplayMode(window, &mode) == 0 &&
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0) {
        SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
        return TScreenChoice::fullscreen;
    }
    if (ask_windowed_instead(window) == TAnswer::yes) return TScreenChoice::windowed;
    show_message_box(Fatal::no_display_mode.caption,
                     with_help_line(Fatal::no_display_mode.text, missing_mode_help(settings)));
    return TScreenChoice::end;
}

void leave_fullscreen(SDL_Window* window) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
}
