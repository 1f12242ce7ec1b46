// The game's texture slots by what they hold: the textures' numbers that the game state (the
// particles) and the renderer use.
#pragma once

#include <cstdint>

// The slots by what they hold.
namespace Texture {
constexpr int32_t font = 0;
constexpr int32_t cube_colours[8] = {1, 5, 6, 7, 8, 9, 13, 14}; // a cube's grid in each of its colours
constexpr int32_t layer_bar = 1;
constexpr int32_t backdrop = 4;
constexpr int32_t fire = 10;
constexpr int32_t light = 11;
constexpr int32_t logo = 12;
constexpr int32_t wall = 15;
constexpr int32_t bomb = 16;
constexpr int32_t big_bomb = 17;
} // namespace Texture
