#include "shell/main_window.h"

#include "base/cp1250.h"
#include "base/fatal_messages.h"
#include "base/message_box.h"
#include "config/ini_settings.h"
#include "shell/display_mode.h"
#include "shell/window_placement.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct TPixelFormat {
    int alpha_bits, depth_bits;
};

// 32 colour bits are 8 each of red, green, blue and alpha; alpha is kept only where offered, as
// nothing blends against the window's own alpha.
constexpr TPixelFormat pixel_formats[] = {{8, 32}, {0, 32}, {8, 24}, {0, 24}, {8, 16}, {0, 16}};

void ask_pixel_format(const TPixelFormat& format) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alpha_bits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depth_bits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

std::vector<TScreenRect> display_bounds() {
    std::vector<TScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) break;
        displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    }
    return displays;
}

// SDL's own centring keeps a centred axis in the middle of its display.
TScreenRect placed_by_sdl(const TWindowAsked& place) {
    const int centered = int(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    return {place.centered_x ? centered : place.rect.x, place.centered_y ? centered : place.rect.y,
            place.rect.width, place.rect.height};
}

// Where a window opens: the size and place the player left it at (Quadrelon.ini) on a display
// that is still there, brought onto a display that can show it; at a first start (no window in
// Quadrelon.ini yet) a size fitted to the display, centred. Full screen in the exclusive style takes the
// settings' size, the display mode's.
TScreenRect window_place(const TGameSettings& settings) {
    const bool remembered = !(settings.fullscreen && ini_settings.fullscreen_style == fullscreen_exclusive);
    const std::vector<TScreenRect> displays = display_bounds();
    const int32_t display =
        ini_settings.window_display < int32_t(displays.size()) ? ini_settings.window_display : 0;
    TWindowAsked asked{{0, 0, settings.screen_width, settings.screen_height}, true, true, display};
    if (!remembered) return placed_by_sdl(asked);
    if (ini_settings.window_width > 0) asked.rect.width = ini_settings.window_width;
    if (ini_settings.window_height > 0) asked.rect.height = ini_settings.window_height;
    if (displays.empty()) return placed_by_sdl(asked);
    const TScreenRect& bounds = displays[size_t(display)];
    const bool first_start = ini_settings.window_width == 0 && ini_settings.window_height == 0;
    if (first_start && !settings.fullscreen) {
        const TScreenRect size = first_window_size(bounds);
        asked.rect.width = size.width;
        asked.rect.height = size.height;
    }
    asked.centered_x = ini_settings.window_x == window_centered;
    asked.centered_y = ini_settings.window_y == window_centered;
    asked.rect.x = bounds.x + ini_settings.window_x;
    asked.rect.y = bounds.y + ini_settings.window_y;
    const TWindowFit fit = fit_window_to_displays(asked, displays);
    if (!fit.note.empty()) std::fprintf(stderr, "Quadrelon: %s\n", fit.note.c_str());
    return placed_by_sdl(fit.place);
}

// The window's drawing surface takes its pixel format when the window is made.
SDL_Window* open_window_with_pixel_format(const TGameSettings& settings) {
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const TScreenRect place = window_place(settings);
    for (const TPixelFormat& format : pixel_formats) {
        ask_pixel_format(format);
        if (SDL_Window* window =
                SDL_CreateWindow("Quadrelon", place.x, place.y, place.width, place.height, flags))
            return window;
    }
    return nullptr;
}

bool gl_failure(const TFatalMessage& message) {
    const std::string sdl_error = SDL_GetError();
    const std::string why = sdl_error.empty() ? "" : " (" + utf8_to_cp1250_for_display(sdl_error) + ")";
    const std::string help =
        "The window got no OpenGL drawing surface" + why +
        ". Check that the graphics driver offers OpenGL: glxinfo -B (package mesa-utils).";
    show_message_box(message.caption, with_help_line(message.text, help));
    return false;
}

// What a context of the window must have for the game to draw.
bool usable_pixel_format() {
    int double_buffer = 0, depth_bits = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &double_buffer);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth_bits);
    return double_buffer == 1 && depth_bits >= 16;
}

bool create_gl_context(TMainWindow& main) {
    main.context = SDL_GL_CreateContext(main.window);
    if (!main.context) return gl_failure(Fatal::no_gl_context);
    if (SDL_GL_MakeCurrent(main.window, main.context) != 0) return gl_failure(Fatal::gl_not_current);
    if (!usable_pixel_format()) return gl_failure(Fatal::unusable_pixel_format);
    return true;
}

} // namespace

TWindowResult create_main_window(TMainWindow& main, const TGameSettings& settings, TNanoseconds now) {
    main.window = open_window_with_pixel_format(settings);
    if (!main.window) {
        gl_failure(Fatal::no_pixel_format);
        return TWindowResult::end;
    }
    main.created = now;
    main.fullscreen_active =
        settings.fullscreen != 0 && ini_settings.fullscreen_style == fullscreen_exclusive;
    if (settings.fullscreen != 0 && !main.fullscreen_active)
        SDL_SetWindowFullscreen(main.window, SDL_WINDOW_FULLSCREEN_DESKTOP); // no mode switch
    if (main.fullscreen_active) {
        const TScreenChoice choice = enter_fullscreen(main.window, settings);
        if (choice == TScreenChoice::end) return TWindowResult::end;
        main.fullscreen_active = choice == TScreenChoice::fullscreen;
    }
    SDL_ShowCursor(SDL_ENABLE);
    return create_gl_context(main) ? TWindowResult::ready : TWindowResult::end;
}

void drawable_size(SDL_Window* window, int32_t& width, int32_t& height) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    width = w;
    height = h;
}

void switch_full_screen(TMainWindow& main, const TGameSettings& settings) {
    if (main.fullscreen_active) {
        leave_fullscreen(main.window);
        main.fullscreen_active = false;
        return;
    }
    if (SDL_GetWindowFlags(main.window) & SDL_WINDOW_FULLSCREEN) {
        SDL_SetWindowFullscreen(main.window, 0);
        return;
    }
    remember_window_place(main.window); // the place to come back to, even if the game ends in full screen
    if (ini_settings.fullscreen_style == fullscreen_exclusive && switch_display_mode(main.window, settings)) {
        main.fullscreen_active = true;
        return;
    }
    // The desktop style, and the exclusive one where the display has no mode for the settings:
    // a question would stop the game, and the desktop's own mode always works.
    SDL_SetWindowFullscreen(main.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void remember_window_place(SDL_Window* window) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width < 320 || height < 200) return; // smaller than a window the settings take
    set_ini_setting(&TIniSettings::window_width, width);
    set_ini_setting(&TIniSettings::window_height, height);
    SDL_GetWindowPosition(window, &x, &y);
    set_ini_setting(&TIniSettings::window_display, display);
    set_ini_setting(&TIniSettings::window_x, std::max(0, x - bounds.x));
    set_ini_setting(&TIniSettings::window_y, std::max(0, y - bounds.y));
}
