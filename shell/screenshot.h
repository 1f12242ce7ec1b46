// Print Screen: the frame just drawn, saved as a PNG in the player's screenshots/ (the game
// folder's, or an installed game's in the player's data folder).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// "screenshots/quadrelon-YYYYMMDD-HHMMSS.png" in local time; a second shot within the same second
// gets "-2", "-3" ... before ".png" so that no picture is overwritten.
std::string screenshot_path(std::time_t when);
// Reads the back buffer of width x height pixels (before the swap) and writes it; the lower
// message line says "SCREENSHOT SAVED", or "SCREENSHOT NOT SAVED" and a box names the file and
// the reason (see tell_screenshot_failure).
void save_screenshot(int32_t width, int32_t height);
// Shows the box of a screenshot that could not be saved, unless a game is being played: a box
// holds the game up while it is open, so it waits until the game is paused or over.
void tell_screenshot_failure();
