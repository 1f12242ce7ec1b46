// The runner's snapshot: one frame of the final state drawn by the game's renderer into an
// offscreen framebuffer and written as an 8-bit RGB PNG.
#pragma once

#include <cstdint>
#include <string>

class TOffscreenGl;

constexpr int32_t shot_default_width = 800, shot_default_height = 600;
constexpr int32_t shot_smallest_side = 16, shot_largest_side = 8192;

// "WxH" with both sides shot_smallest_side..shot_largest_side; false leaves the values alone.
bool parse_shot_size(const std::string& text, int32_t& width, int32_t& height);

// After the last tick, with the context open and the game folder current: loads the textures and
// models, sets the GL state and builds the lists as the game's loading does, draws one frame and
// writes it to path. Exit status: 0 written; 1 the loading failed (its message box was shown);
// 2 the file cannot be written (why in error).
int take_shot(TOffscreenGl& gl, const std::string& path, std::string& error);
