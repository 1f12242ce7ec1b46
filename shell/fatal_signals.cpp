#include "shell/fatal_signals.h"

#include <csignal>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction earlier_actions[std::size(fatal_signals)];
SDL_Window* volatile switched_window = nullptr;

void put_back_earlier_actions() {
    for (size_t i = 0; i < std::size(fatal_signals); ++i)
        sigaction(fatal_signals[i], &earlier_actions[i], nullptr);
}

// SDL_SetWindowFullscreen is not async-signal-safe, but the process is dying and nothing else puts
// the display back (SDL 2 has no handler for these signals; the X server keeps the mode after we
// are gone). It is the same call the normal close makes; SDL_Quit would tear down far more. A
// signal that comes while this thread holds the Xlib lock (inside a buffer swap or an event poll)
// makes the call wait for ever: the alarm ends the program then, with the mode left as it is. The
// earlier handling (the default: a core dump; a sanitizer's report) then takes the signal again.
void restore_and_die(int signal_number) {
    static constexpr char notice[] = "quadrelon: crashed; putting the desktop's display mode back\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, notice, sizeof notice - 1);
    alarm(2);
    SDL_Window* const window = switched_window;
    switched_window = nullptr;
    if (window) SDL_SetWindowFullscreen(window, 0);
    put_back_earlier_actions();
    raise(signal_number);
}

} // namespace

void restore_display_on_crash(SDL_Window* window) {
    if (switched_window) return;
    struct sigaction action {};
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(fatal_signals); ++i)
        sigaction(fatal_signals[i], &action, &earlier_actions[i]);
    switched_window = window;
}

void stop_restoring_display_on_crash() {
    if (!switched_window) return;
    switched_window = nullptr;
    put_back_earlier_actions();
}
