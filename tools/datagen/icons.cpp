#include "tools/datagen/icons.h"

#include "tools/datagen/models.h"
#include "tools/datagen/textures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whole pixels per cube keep the small sizes sharp; the cubes' sides show from 48 pixels up, where
// there is room for them. At 16 pixels the letter takes the full height, two pixels a cube.
struct TIconLayout {
    int32_t cube = 0, depth = 0, left = 0, top = 0;
};

TIconLayout icon_layout(int32_t size, int32_t columns, int32_t rows) {
    TIconLayout layout;
    layout.cube = std::max(2, static_cast<int32_t>(0.78f * size / rows));
    layout.depth = layout.cube >= 4 ? static_cast<int32_t>(std::lround(0.22f * layout.cube)) : 0;
    layout.left = (size - columns * layout.cube - layout.depth) / 2;
    layout.top = (size - rows * layout.cube - layout.depth) / 2;
    return layout;
}

class TLetter {
  public:
    explicit TLetter(std::vector<const char*> rows) : rows_(std::move(rows)) {}
    int32_t columns() const { return static_cast<int32_t>(std::char_traits<char>::length(rows_[0])); }
    int32_t rows() const { return static_cast<int32_t>(rows_.size()); }
    bool block_at(float column, float row) const {
        if (column < 0 || row < 0 || column >= columns() || row >= rows()) return false;
        return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] == '#';
    }

  private:
    std::vector<const char*> rows_;
};

bool inside_plate(float x, float y, float size) {
    const float radius = 0.2f * size;
    const float dx = std::max({radius - x, x - (size - radius), 0.0f});
    const float dy = std::max({radius - y, y - (size - radius), 0.0f});
    return dx * dx + dy * dy <= radius * radius;
}

TColourF plate_colour(float y, float size) {
    const TColourF top = {0.16f, 0.17f, 0.42f, 1}, bottom = {0.04f, 0.05f, 0.13f, 1};
    return mix(top, bottom, y / size);
}

TColourF scaled(const TColourF& c, float f) {
    return {clamp01(c[0] * f), clamp01(c[1] * f), clamp01(c[2] * f), c[3]};
}

// What one sample point shows: a cube's face lit like the logo, one of its two visible sides, or
// the plate. x and y in pixels, y downward.
TColourF sample_icon(const TLetter& letter, const TIconLayout& layout, const TPicture& face, float x, float y,
                     float size) {
    const TColourF gold = {1.0f, 0.74f, 0.2f, 1};
    const float cube = static_cast<float>(layout.cube);
    const float lx = (x - layout.left) / cube, ly = (y - layout.top) / cube;
    if (letter.block_at(std::floor(lx), std::floor(ly))) {
        const int32_t u = static_cast<int32_t>((lx - std::floor(lx)) * face.width);
        const int32_t v = static_cast<int32_t>((ly - std::floor(ly)) * face.height);
        return scaled(gold, 0.25f + 1.0f * face.at(u, v)[0]);
    }
    // A side lies behind the faces, toward the lower right: step back along that way until a cube.
    for (float step = 0.25f; step <= layout.depth; step += 0.25f) {
        const float bx = lx - step / cube, by = ly - step / cube;
        if (!letter.block_at(std::floor(bx), std::floor(by))) continue;
        const bool right_side = 1 - (bx - std::floor(bx)) < 1 - (by - std::floor(by));
        return scaled(gold, right_side ? 0.55f : 0.32f);
    }
    if (!inside_plate(x, y, size)) return {0, 0, 0, 0};
    return plate_colour(y, size);
}

} // namespace

TPicture paint_icon(int32_t size) {
    const TLetter letter(title_letter_rows('Q'));
    const TIconLayout layout = icon_layout(size, letter.columns(), letter.rows());
    const TPicture face = paint_logo_tile();
    constexpr int32_t samples = 4; // a side; the average over them smooths the plate's corners
    TPicture picture(size, size, {0, 0, 0, 0});
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            TColourF sum{};
            for (int32_t sy = 0; sy < samples; ++sy)
                for (int32_t sx = 0; sx < samples; ++sx) {
                    const TColourF c = sample_icon(letter, layout, face, x + (sx + 0.5f) / samples,
                                                   y + (sy + 0.5f) / samples, static_cast<float>(size));
                    for (int32_t k = 0; k < 3; ++k)
                        sum[k] += c[k] * c[3];
                    sum[3] += c[3];
                }
            TColourF& pixel = picture.at(x, y);
            for (int32_t k = 0; k < 3; ++k)
                pixel[k] = sum[3] > 0 ? sum[k] / sum[3] : 0;
            pixel[3] = sum[3] / (samples * samples);
        }
    return picture;
}
