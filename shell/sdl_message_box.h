// Message boxes of the game window, shown with SDL.
#pragma once

#include "base/message_box.h"

#include <cstddef>
#include <string>

// Characters of the longest line of a box: a box is as wide as its longest line.
constexpr size_t box_line_width = 90;
// SDL's boxes never wrap a line themselves, so a long help line would run off the screen: lines
// longer than box_line_width are broken at spaces. A word longer than a line stays whole. Widths
// count the bytes of the Windows-1250 text, one a character.
std::string wrap_box_text(const std::string& text);

// Routes show_message_box to SDL's modal message box.
void use_sdl_message_boxes();
// One box now; caption and text are Windows-1250 bytes.
void show_sdl_message_box(const std::string& caption, const std::string& text, TBoxIcon icon);
