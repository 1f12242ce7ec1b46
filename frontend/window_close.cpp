/*
 * Stores the main window's close request in front, where main_window_close_requested reads it
 * back.
 */
#include "frontend/window_close.h"

#include "frontend/front_state.h"

void close_main_window() { front.window_close_requested = true; }

bool main_window_close_requested() { return front.window_close_requested; }
