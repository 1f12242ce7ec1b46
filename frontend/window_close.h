// "EXIT" and "EXIT TO SYSTEM" close the main window; the shell (or the headless runner) sees the
// request after the tick, saves the settings and ends.
#pragma once

void close_main_window();
bool main_window_close_requested();
