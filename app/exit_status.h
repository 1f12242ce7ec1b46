// How the game window, quadrelon-sim and the tools end: the same status for the same failure.
#pragma once

// The program ran and ended as asked (the window closed, the runner's ticks ran out).
constexpr int exit_ok = 0;
// The game could not start: the configuration, a file of dane/ or Klocki/, the sound, the
// window or OpenGL failed. Its message (a box in the window, standard error in the runner)
// names what and what to do; nothing is saved.
constexpr int exit_cannot_start = 1;
// Bad command-line arguments, or a file named on the command line cannot be read or written.
constexpr int exit_bad_arguments = 2;
// quadrelon-sim --replay: the replay ran, but a state hash differs from the one recorded.
constexpr int exit_replay_differs = 3;
