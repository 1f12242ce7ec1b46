// The main loop: each pass draws one frame, then runs the processing ticks it owes.
#pragma once

#include "shell/main_window.h"
#include "shell/shell_options.h"

// Runs frames from the loaded game until the window is closed: its close button, the window
// manager, or the game's "EXIT" / "EXIT TO SYSTEM". Drawing stops while the window is minimised
// or hidden; processing goes on.
void run_frames(TMainWindow& main, const TShellOptions& options);

// The steady clock the frames are measured with.
TNanoseconds clock_now();
