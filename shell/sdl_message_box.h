// Message boxes of the game window, shown with SDL.
#pragma once

#include "frontend/message_box.h"

#include <string>

// Routes show_message_box to SDL's modal message box.
void use_sdl_message_boxes();
// One box now; caption and text are Windows-1250 bytes.
void show_sdl_message_box(const std::string& caption, const std::string& text, TBoxIcon icon);
