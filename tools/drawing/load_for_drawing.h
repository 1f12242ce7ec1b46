// The GL steps of the game's loading sequence, for the tools that draw into an offscreen frame.
#pragma once

#include <cstdint>

// Needs a current GL context. False after the message box of a texture or model that failed.
bool load_for_drawing(int32_t width, int32_t height);
