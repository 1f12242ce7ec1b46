/*
 * Turns SIGTERM, SIGINT and SIGHUP into a flag that the main loop polls through
 * end_signal_received.
 */
#include "shell/end_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t end_asked = 0;

void note_end_signal(int) {
    end_asked = 1;
}

} // namespace

void catch_end_signals() {
    struct sigaction action {};
    action.sa_handler = note_end_signal;
    // SA_RESETHAND restores the default action after one delivery, so a second signal of that kind
    // ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal_number, &action, nullptr);
}

bool end_signal_received() {
    return end_asked != 0;
}
