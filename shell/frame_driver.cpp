/*
 * Runs the main loop. Each pass waits out the frame cap, drains SDL events, stops on a close or
 * end signal, draws one frame unless the window is minimised or hidden, then runs the processing
 * ticks the pacer owes. TFrameDriver carries the state that event handling, drawing and waiting
 * share. The cap is chosen once at the start, and the vsync check in swapped may later set it to
 * the refresh rate after vsync_check_swaps swaps.
 */
#include "shell/frame_driver.h"

#include "app/replay_viewer.h"
#include "app/window_tick.h"
#include "frontend/front_state.h"
#include "frontend/window_close.h"
#include "render/render.h"
#include "shell/end_signals.h"
#include "shell/frame_cap.h"
#include "shell/mouse_feed.h"
#include "shell/screenshot.h"

#include <chrono>
#include <thread>

namespace {

// Used when neither the window nor its display reports a positive rate. It also keeps the
// suspended wait's division nonzero.
constexpr int32_t unknown_refresh_rate = 60;

struct TFrameDriver {
    TFramePacer pacer;
    TFrameCap cap;
    TVsyncCheck vsync_check;
    bool checking_vsync = false;
    int32_t refresh_rate = unknown_refresh_rate;
    bool drawing_suspended = false; // minimised or hidden
    bool screenshot_wanted = false;
    // Taking the keyboard anew (as an exclusive full screen does) reports the held Enter as
    // going down again; one switch per press of Enter.
    bool enter_released = true;
    bool closed = false;
};

int32_t display_refresh_rate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    // The window's own full-screen mode is tried first, then the display's current mode.
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return unknown_refresh_rate;
}

// --max-fps rules; otherwise vsync holds the rate, and where it cannot (or is found to be
// ignored) the display's refresh rate caps it.
void choose_frame_cap(TFrameDriver& driver, SDL_Window* window, const TShellOptions& options) {
    driver.refresh_rate = display_refresh_rate(window);
    // Vsync counts only when asked for and accepted by SDL. When it is refused, the branch below
    // caps at the refresh rate.
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Sets interval 0 explicitly when vsync is off, so the swap does not keep whatever interval
    // was in force.
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (options.max_fps) {
        // --max-fps takes precedence over vsync, and a value of 0 lifts the cap entirely.
        set_frame_cap(driver.cap, *options.max_fps);
    } else if (vsync) {
        set_frame_cap(driver.cap, 0);
        // The check starts uncapped, so that swaps returning early show up as short intervals.
        start_vsync_check(driver.vsync_check, driver.refresh_rate, clock_now());
        driver.checking_vsync = true;
    } else {
        set_frame_cap(driver.cap, driver.refresh_rate);
    }
}

void swapped(TFrameDriver& driver) {
    if (!driver.checking_vsync) return;
    note_swap(driver.vsync_check, clock_now());
    if (!vsync_check_done(driver.vsync_check)) return;
    driver.checking_vsync = false;
    // A cap is added only when the check finds vsync ignored. Otherwise the loop stays uncapped
    // and vsync holds the rate.
    if (vsync_ignored(driver.vsync_check)) set_frame_cap(driver.cap, driver.refresh_rate);
}

void window_event(TFrameDriver& driver, SDL_Window* window, const SDL_WindowEvent& event) {
    // Events of any other window are ignored.
    if (event.windowID != SDL_GetWindowID(window)) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        driver.closed = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int32_t width = 0, height = 0;
        drawable_size(window, width, height);
        resize_view(width, height);
        pointer_follows_resize(window);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
        player_left_window();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Minimising or hiding counts as leaving the window, and it also stops drawing until a
        // restore, maximise or show event.
        player_left_window();
        driver.drawing_suspended = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        driver.drawing_suspended = false;
        break;
    default:
        break;
    }
}

bool alt_enter(TFrameDriver& driver, const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    if (event.key.keysym.scancode != SDL_SCANCODE_RETURN) return false;
    if (event.type == SDL_KEYUP) {
        driver.enter_released = true;
        return false;
    }
    // A switch needs Alt held, a fresh (not repeated) press, and an Enter release since the last
    // switch.
    if (event.key.repeat || !(event.key.keysym.mod & KMOD_ALT) || !driver.enter_released) return false;
    driver.enter_released = false;
    return true;
}

// The keyboard itself is polled by the ticks; events only bring the screenshot key, Alt+Enter,
// the mouse and the window's own changes.
void handle_events(TFrameDriver& driver, TMainWindow& main) {
    SDL_Window* window = main.window;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) driver.closed = true;
        if (event.type == SDL_WINDOWEVENT) window_event(driver, window, event.window);
        if (alt_enter(driver, event)) switch_full_screen(main, settings);
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN &&
            !event.key.repeat)
            driver.screenshot_wanted = true;
        // Every event goes to the mouse feed, including the ones handled above.
        feed_mouse_event(window, event);
    }
}

void draw_frame(TFrameDriver& driver, SDL_Window* window) {
    render_frame([&driver, window] {
        // The capture runs before the swap, while the frame just drawn is still in the back
        // buffer.
        if (driver.screenshot_wanted) {
            int32_t width = 0, height = 0;
            drawable_size(window, width, height);
            save_screenshot(width, height);
            driver.screenshot_wanted = false;
        }
        SDL_GL_SwapWindow(window);
        // The swap time is noted right after the swap returns, so the vsync check measures how
        // long swaps wait.
        swapped(driver);
    });
}

void wait_for_next_frame(TFrameDriver& driver) {
    // While suspended, the loop waits at most one refresh for an event (1000 / 60 = 16 ms at the
    // fallback rate) instead of following the cap.
    if (driver.drawing_suspended) {
        // Nothing is drawn, so nothing else would slow the loop down.
        SDL_WaitEventTimeout(nullptr, 1000 / driver.refresh_rate);
        return;
    }
    const TNanoseconds wait = wait_before_frame(driver.cap, clock_now());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

} // namespace

TNanoseconds clock_now() {
    // The steady clock is unaffected by changes to the wall clock, so frame gaps never go negative
    // from a clock change.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void run_frames(TMainWindow& main, const TShellOptions& options) {
    TFrameDriver driver;
    // The first frame is measured from the window's creation rather than from here.
    start_pacing(driver.pacer, main.created);
    choose_frame_cap(driver, main.window, options);
    // Showing the window may have given it another size (full screen) before any event says so.
    int32_t width = 0, height = 0;
    drawable_size(main.window, width, height);
    resize_view(width, height);
    while (true) {
        wait_for_next_frame(driver);
        handle_events(driver, main);
        // Closing is checked after events and before the ticks, so no further frame is drawn or
        // processed.
        if (driver.closed || end_signal_received()) return;
        tell_screenshot_failure();
        // The ticks are counted before drawing but run after it, so the frame shows the state
        // before this pass's processing.
        const int32_t ticks = ticks_for_frame(driver.pacer, clock_now());
        if (!driver.drawing_suspended) draw_frame(driver, main.window);
        for (int32_t tick = 0; tick < ticks; ++tick) {
            // The close request and end signal are checked after each tick, so the remaining ticks
            // of a frame are skipped once either arrives.
            window_tick();
            // A watched game that closed its window asks nothing of this one.
            if ((!replay_viewing() && main_window_close_requested()) || end_signal_received()) return;
        }
    }
}
