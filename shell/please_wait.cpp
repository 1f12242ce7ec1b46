#include "shell/please_wait.h"

#include <SDL.h>
#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t please_wait_width = 241;
constexpr int32_t please_wait_height = 51;

constexpr const char* notice = "Wait a moment...";

// 5 x 7 glyphs of the notice's letters, one row a byte, the leftmost pixel in bit 4.
struct TGlyph {
    char letter;
    std::array<uint8_t, 7> rows;
};

constexpr TGlyph glyphs[] = {
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'a', {0b00000, 0b00000, 0b01110, 0b00001, 0b01111, 0b10001, 0b01111}},
    {'i', {0b00100, 0b00000, 0b01100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'t', {0b01000, 0b01000, 0b11100, 0b01000, 0b01000, 0b01001, 0b00110}},
    {'m', {0b00000, 0b00000, 0b11010, 0b10101, 0b10101, 0b10101, 0b10101}},
    {'o', {0b00000, 0b00000, 0b01110, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'e', {0b00000, 0b00000, 0b01110, 0b10001, 0b11111, 0b10000, 0b01110}},
    {'n', {0b00000, 0b00000, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
};

constexpr int32_t glyph_columns = 5, glyph_rows = 7;
constexpr int32_t scale = 2;           // 14 pixels high
constexpr int32_t advance = 6 * scale; // one blank column between letters

const TGlyph* find_glyph(char letter) {
    for (const TGlyph& glyph : glyphs)
        if (glyph.letter == letter) return &glyph;
    return nullptr; // a space
}

// Bold: every lit pixel also lights the one to its right.
void draw_glyph(std::vector<uint8_t>& picture, const TGlyph& glyph, int32_t left, int32_t top) {
    for (int32_t row = 0; row < glyph_rows * scale; ++row)
        for (int32_t column = 0; column < glyph_columns * scale; ++column)
            if (glyph.rows[row / scale] & (0b10000 >> (column / scale)))
                for (int32_t x = left + column; x <= left + column + 1; ++x)
                    picture[(top + row) * please_wait_width + x] = 1;
}

// The notice as white-on-black pixels, 1 = white, rows top first, centred in the window.
std::vector<uint8_t> please_wait_picture() {
    std::vector<uint8_t> picture(please_wait_width * please_wait_height, 0);
    const int32_t length = static_cast<int32_t>(SDL_strlen(notice));
    const int32_t text_width = (length - 1) * advance + glyph_columns * scale + 1;
    const int32_t left = (please_wait_width - text_width) / 2;
    const int32_t top = (please_wait_height - glyph_rows * scale) / 2;
    for (int32_t i = 0; i < length; ++i)
        if (const TGlyph* glyph = find_glyph(notice[i])) draw_glyph(picture, *glyph, left + i * advance, top);
    return picture;
}

void paint(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const std::vector<uint8_t> picture = please_wait_picture();
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    SDL_FillRect(surface, nullptr, black);
    for (int32_t y = 0; y < please_wait_height && y < surface->h; ++y)
        for (int32_t x = 0; x < please_wait_width && x < surface->w; ++x)
            if (picture[y * please_wait_width + x]) {
                SDL_Rect pixel{x, y, 1, 1};
                SDL_FillRect(surface, &pixel, white);
            }
    SDL_UpdateWindowSurface(window);
}

} // namespace

SDL_Window* show_please_wait() {
    SDL_Window* window = SDL_CreateWindow(
        "Quadrelon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, please_wait_width, please_wait_height,
        SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (!window) return nullptr;
    // Painted in memory: a GL renderer for the notice would make its own context current in place
    // of the game's, which the loading fills with textures and lists.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_PumpEvents(); // let the window system map it before it is painted
    paint(window);
    return window;
}

void close_please_wait(SDL_Window* window) {
    if (window) SDL_DestroyWindow(window);
}
