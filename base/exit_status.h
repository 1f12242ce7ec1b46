// How the game and every tool end (quadrelon, quadrelon-sim, quadrelon-setup, quadrelon-assets,
// quadrelon-bench-frame, quadrelon-datagen): one meaning per number in all of them.
#pragma once

// The program ran and ended as asked (the window closed, the runner's ticks ran out, a check
// found nothing wrong).
constexpr int exit_ok = 0;
// The program could not start or finish for a reason around it, not in what it was given: the
// game's configuration, a file of dane/ or Klocki/, the player's folders, the sound, the window
// or OpenGL, a save of the game's own files. Its message (a box in the window, standard error
// elsewhere) names what and what to do.
constexpr int exit_cannot_start = 1;
// It refused what it was given: bad command-line arguments, or a file named on the command line
// that cannot be read, is not what it should be (a replay it cannot play, a block set source or
// file the assets tool refuses, a settings file quadrelon-setup cannot read) or cannot be written.
constexpr int exit_bad_arguments = 2;
// quadrelon-sim --replay: the replay ran, but a state hash differs from the one recorded, or the
// game it played to is not the one its header tells of (score, starting level, layers, ending).
constexpr int exit_replay_differs = 3;
