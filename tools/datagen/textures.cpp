/*
 * Paints the game's textures as TPicture values. Each texture is a colour function of texture
 * coordinates, which paint samples at 2 x 2 points per pixel and averages. Bevelled tiles describe
 * a height field (tile_height or a lambda) and light it with relief_light. The others combine
 * tileable fbm noise, smoothsteps and colour ramps. All noise is seeded, so every run paints the
 * same pixels. paint_backdrop alone adds a second pass that stamps stars into the painted pixels.
 */
#include "tools/datagen/textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr float pi = 3.14159265f;

// Paints by calling shade(u, v) on 2 x 2 points per pixel; u to the right, v upward, both 0..1.
TPicture paint(int32_t size_x, int32_t size_y, const std::function<TColourF(float, float)>& shade) {
    TPicture picture(size_x, size_y);
    for (int32_t y = 0; y < size_y; ++y)
        for (int32_t x = 0; x < size_x; ++x) {
            TColourF sum{};
            for (int32_t s = 0; s < 4; ++s) {
                // The samples sit at a quarter and three quarters of the pixel: s % 2 picks the
                // column and s / 2 picks the row. For pixel 0 of 128, u is 0.00195 and 0.00586.
                const float u = (x + 0.25f + 0.5f * (s % 2)) / size_x;
                // v is flipped, so row 0, the top row, gets v near 1.
                const float v = 1 - (y + 0.25f + 0.5f * (s / 2)) / size_y;
                const TColourF c = shade(u, v);
                for (int32_t k = 0; k < 4; ++k)
                    sum[k] += c[k] / 4;
            }
            picture.at(x, y) = sum;
        }
    return picture;
}

float edge_distance(float u, float v) {
    // The distance to the nearest side of the unit square: 0 on the rim and 0.5 at the centre.
    return std::min({u, 1 - u, v, 1 - v});
}

// Relief of a cube face (0 in the groove at the rim, 1 on the flat face) plus the look's pattern.
float tile_height(int32_t look, float u, float v) {
    const float e = edge_distance(u, v);
    // The bevel: 0 within 0.018 of the rim, ramping to 1 at 0.118.
    float h = clamp01((e - 0.018f) / 0.1f);
    const float cu = u - 0.5f, cv = v - 0.5f;
    const float inner_square = 0.5f - std::max(std::abs(cu), std::abs(cv)); // like e, from the centre
    // Looks 1 .. 3 raise a square plateau, a dome of radius 0.26 and a diamond. Looks 4 and 5 cut
    // grooves kept clear of the bevel. Look 6 cuts two square rings, and look 7 cuts a 3 x 3 grid
    // of dimples. Look 0, look 8 and any other value keep only the bevel.
    switch (look) {
    case 1:
        h += 0.45f * clamp01((inner_square - 0.24f) / 0.05f);
        break;
    case 2: {
        const float r = std::hypot(cu, cv);
        h += 0.5f * std::sqrt(std::max(0.0f, 1 - (r / 0.26f) * (r / 0.26f)));
        break;
    }
    case 3:
        h += 0.45f * clamp01((0.3f - (std::abs(cu) + std::abs(cv))) / 0.06f);
        break;
    case 4:
        h -= 0.35f * (1 - clamp01(std::min(std::abs(cu), std::abs(cv)) / 0.025f)) *
             clamp01((e - 0.12f) / 0.02f);
        break;
    case 5:
        // Adding 2 keeps fmod's argument positive, since cu + cv is at least -1. The grooves then
        // repeat every 0.125 along the diagonal.
        h -= 0.25f * (1 - clamp01(std::abs(std::fmod(cu + cv + 2.0f, 0.125f) - 0.0625f) / 0.018f)) *
             clamp01((e - 0.14f) / 0.02f);
        break;
    case 6:
        for (float ring : {0.2f, 0.3f})
            h -= 0.3f * (1 - clamp01(std::abs(inner_square - ring) / 0.018f));
        break;
    case 7:
        for (int32_t i = 0; i < 3; ++i)
            for (int32_t j = 0; j < 3; ++j) {
                const float r = std::hypot(cu - (i - 1) * 0.22f, cv - (j - 1) * 0.22f);
                h -= 0.35f * std::sqrt(std::max(0.0f, 1 - (r / 0.07f) * (r / 0.07f)));
            }
        break;
    default:
        break;
    }
    return h;
}

// Lambert light from the upper left onto a relief; the flat face comes out near 0.8.
float relief_light(const std::function<float(float, float)>& height, float u, float v, float depth) {
    // Takes central differences 1/512 apart, a quarter texel on a 128 texture; depth scales the
    // slopes. The light vector points up and to the left with length about 1. A flat face gives a
    // Lambert term of 0.7 and a level of 0.3 + 0.72 * 0.7 = 0.804.
    const float d = 1.0f / 512;
    const float du = (height(u + d, v) - height(u - d, v)) / (2 * d) * depth;
    const float dv = (height(u, v + d) - height(u, v - d)) / (2 * d) * depth;
    const float nx = -du, ny = -dv, nz = 1, n = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lx = -0.45f, ly = 0.55f, lz = 0.7f;
    const float lambert = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / n);
    // The result spans about 0.3 .. 1.02, so callers clamp it.
    return 0.3f + 0.72f * lambert;
}

TColourF from_rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

TColourF scaled(const TColourF& c, float f) {
    return {c[0] * f, c[1] * f, c[2] * f, c[3]};
}

} // namespace

TPicture paint_cube_tile(int32_t look) {
    // paint's shading lambda holds height by reference. That is valid because paint finishes
    // before height goes out of scope.
    auto height = [look](float u, float v) { return tile_height(look, u, v); };
    return paint(128, 128, [&](float u, float v) {
        float level = relief_light(height, u, v, 0.1f);
        const float e = edge_distance(u, v);
        level *= mix(0.55f, 1.0f, clamp01(e / 0.02f)); // the groove at the rim lies in shadow
        const float grain = look == 8 ? 0.35f : 0.1f;  // look 8 is rough stone
        // The grain has 8 noise cells across with period 8, so it tiles with the texture, and each
        // look gets its own seed. For look 8 the factor spans 0.69 .. 1.04.
        level *= 1.04f - grain + grain * tile_fbm(u * 8, v * 8, 8, 3, 11 + look);
        // This gentle falloff keeps the upper left, the side the light comes from, brightest.
        level *= 1.04f - 0.12f * std::hypot(u - 0.4f, v - 0.6f);
        return grey(clamp01(level));
    });
}

TPicture paint_wall_grid() {
    return paint(128, 128, [](float u, float v) {
        const float e = edge_distance(u, v);
        // line is 1 within 0.012 of an edge and 0 beyond 0.03. glow fades out by 0.16, and corner
        // brightens points within 0.09 of the four corners.
        const float line = 1 - smoothstep(0.012f, 0.03f, e);
        const float glow = 0.35f * (1 - smoothstep(0.03f, 0.16f, e));
        const float corner =
            0.5f * (1 - smoothstep(0.0f, 0.09f, std::hypot(std::min(u, 1 - u), std::min(v, 1 - v))));
        const float level = std::min(1.0f, 0.3f + 0.1f * v + 0.6f * line + glow + corner);
        return grey(std::round(level * 64) / 64); // few levels: long runs for the run-length file
    });
}

TPicture paint_backdrop() {
    TPicture picture = paint(512, 512, [](float u, float v) {
        // The noise spans 6 cells with period 6, so the picture wraps both ways. The first fbm
        // warps the coordinates of the second, and since it is periodic itself the wrap survives.
        const float x = u * 6, y = v * 6;
        const float warp = tile_fbm(x + 3.1f, y + 7.7f, 6, 3, 71);
        const float cloud = tile_fbm(x + 2.5f * warp, y + 1.5f * warp, 6, 5, 31);
        const float veil = smoothstep(0.38f, 0.78f, cloud);
        const float tint = tile_fbm(x * 0.5f + 9, y * 0.5f, 3, 3, 53);
        const TColourF deep = from_rgb(0.03f, 0.04f, 0.10f);
        const TColourF blue = from_rgb(0.20f, 0.38f, 0.85f);
        const TColourF violet = from_rgb(0.62f, 0.25f, 0.75f);
        const TColourF teal = from_rgb(0.15f, 0.70f, 0.70f);
        // Below 0.5, tint runs from blue to violet; above, from violet to teal.
        TColourF gas = tint < 0.5f ? mix(blue, violet, tint * 2) : mix(violet, teal, (tint - 0.5f) * 2);
        // Kept dim: the title menu and the scrolling page lie over it, behind only a thin veil.
        TColourF c = mix(deep, gas, veil * 0.72f);
        const float bright = smoothstep(0.7f, 0.95f, cloud);
        return mix(c, from_rgb(0.95f, 0.9f, 1.0f), bright * 0.18f);
    });
    // Stars: small soft points, wrapping at the seam of the sphere.
    for (int32_t i = 0; i < 900; ++i) {
        // Star centres are in pixel units. Raising the hash to the fourth power keeps most stars
        // near the smallest size, which spans 0.45 .. 1.55; brightness spans 0.35 .. 1.
        const float sx = hash01(i, 1, 5) * 512, sy = hash01(i, 2, 5) * 512;
        const float size = 0.45f + 1.1f * std::pow(hash01(i, 3, 5), 4.0f);
        const float power = 0.35f + 0.65f * hash01(i, 4, 5);
        const TColourF hue = mix(from_rgb(0.75f, 0.85f, 1.0f), from_rgb(1.0f, 0.9f, 0.7f), hash01(i, 6, 5));
        // Each star stamps a Gaussian over a 9 x 9 patch. Even the largest size has fallen to
        // about 0.04 at four pixels out.
        for (int32_t dy = -4; dy <= 4; ++dy)
            for (int32_t dx = -4; dx <= 4; ++dx) {
                // Columns wrap through the added 512 (dx is at least -4). Rows are clipped
                // instead, so stars do not wrap from top to bottom.
                const int32_t px = (static_cast<int32_t>(sx) + dx + 512) % 512,
                              py = static_cast<int32_t>(sy) + dy;
                if (py < 0 || py >= 512) continue;
                // The distance from the star's centre to the centre of this pixel.
                const float r = std::hypot(std::floor(sx) + dx + 0.5f - sx, std::floor(sy) + dy + 0.5f - sy);
                const float light = power * std::exp(-(r * r) / (2 * size * size));
                TColourF& c = picture.at(px, py);
                for (int32_t k = 0; k < 3; ++k)
                    c[k] = std::min(1.0f, c[k] + light * hue[k]);
            }
    }
    return picture;
}

TPicture paint_grime() {
    return paint(128, 128, [](float u, float v) {
        // The stain has period 4 and the specks period 32, so both tile. The level is then tinted
        // warm by scaling the three channels.
        const float stain = tile_fbm(u * 4, v * 4, 4, 5, 91);
        const float speck = tile_fbm(u * 32, v * 32, 32, 2, 93);
        const float level = 0.35f + 0.5f * smoothstep(0.25f, 0.75f, stain) + 0.12f * (speck - 0.5f);
        return from_rgb(level * 0.95f, level * 0.88f, level * 0.76f);
    });
}

TPicture paint_logo_tile() {
    // A bevel only: 0 within 0.01 of the rim, rising to 1 at 0.15.
    auto height = [](float u, float v) { return clamp01((edge_distance(u, v) - 0.01f) / 0.14f); };
    return paint(128, 128, [&](float u, float v) {
        float level = relief_light(height, u, v, 0.12f);
        // A glassy streak across the face.
        const float streak = std::exp(-std::pow((u + v - 1.15f) / 0.12f, 2.0f)) *
                             clamp01((edge_distance(u, v) - 0.1f) / 0.05f);
        level = mix(level, 1.0f, 0.35f * streak);
        level *= 1.05f - 0.15f * std::hypot(u - 0.35f, v - 0.65f);
        return grey(clamp01(level));
    });
}

TPicture paint_fire() {
    return paint(128, 128, [](float u, float v) {
        const float r = std::hypot(u - 0.5f, v - 0.5f);
        const float turbulence = tile_fbm(u * 6, v * 6, 6, 4, 17);
        // Heat falls from 1.15 at the centre and reaches 0 near r = 0.41 before turbulence. The
        // smoothstep forces it to 0 by r = 0.5, so the edges of the square stay black.
        const float heat =
            clamp01(1.15f - r / 0.36f + 0.6f * (turbulence - 0.5f)) * (1 - smoothstep(0.36f, 0.5f, r));
        const TColourF ember = from_rgb(0.7f, 0.12f, 0.02f), flame = from_rgb(1.0f, 0.5f, 0.08f),
                       yellow = from_rgb(1.0f, 0.85f, 0.3f), white = from_rgb(1.0f, 0.98f, 0.9f);
        // The colour ramp changes stage at heat 0.35 and 0.7; scaling then darkens low heat while
        // alpha stays 1.
        TColourF c = heat < 0.35f  ? mix(ember, flame, heat / 0.35f)
                     : heat < 0.7f ? mix(flame, yellow, (heat - 0.35f) / 0.35f)
                                   : mix(yellow, white, (heat - 0.7f) / 0.3f);
        return scaled(c, std::min(1.0f, 1.2f * heat));
    });
}

TPicture paint_light() {
    return paint(128, 128, [](float u, float v) {
        // cu and cv run -1 .. 1, so fade reaches 0 at the edge midpoints and everywhere beyond,
        // including the corners.
        const float cu = (u - 0.5f) * 2, cv = (v - 0.5f) * 2, r = std::hypot(cu, cv);
        const float fade = 1 - smoothstep(0.7f, 1.0f, r);
        const float glow = std::exp(-r * r * 9) + 0.35f * std::exp(-r * r * 2.5f);
        // Thin horizontal and vertical streaks, plus fainter diagonal ones that also shrink with
        // distance from the centre.
        const float rays = std::exp(-std::abs(cu) * 60) * std::exp(-std::abs(cv) * 2.2f) +
                           std::exp(-std::abs(cv) * 60) * std::exp(-std::abs(cu) * 2.2f) +
                           0.4f * std::exp(-std::abs(cu - cv) * 45) * std::exp(-r * 3.5f) +
                           0.4f * std::exp(-std::abs(cu + cv) * 45) * std::exp(-r * 3.5f);
        return grey(clamp01((glow + 0.6f * rays) * fade));
    });
}

// Rows of the bomb picture by texture v: the body 0 .. 0.875, the neck up to 0.9375, the fuse above
// (u runs along the fuse to its burning tip at 1). Bright stripes and a glowing tip keep a bomb a
// few pixels across visible against the dark well.
TPicture paint_bomb(bool big) {
    // Each sample takes exactly one zone by its v: fuse, neck or body.
    return paint(256, 256, [big](float u, float v) {
        if (v >= 0.9375f) { // twisted rope, burning toward the tip
            // There are 24 stripes across u. (v - 0.9375) * 16 runs 0 .. 1 over the fuse rows, so
            // the six added turns slant the stripes into a twist.
            const float twist = 0.5f + 0.5f * std::sin((u * 24 + (v - 0.9375f) * 16 * 6) * 2 * pi);
            const TColourF rope = scaled(from_rgb(0.95f, 0.82f, 0.58f), 0.65f + 0.35f * twist);
            // The burn spreads from u = 0.7 to 0.97, and the ember colour turns pale past 0.93.
            const float burn = smoothstep(0.7f, 0.97f, u);
            const TColourF ember = u < 0.93f ? from_rgb(1.0f, 0.45f, 0.05f) : from_rgb(1.0f, 0.95f, 0.6f);
            return mix(rope, ember, burn);
        }
        if (v >= 0.875f) { // the metal neck, lit in bands
            // The neck's bands are 0.7 at both ends and 1.0 in the middle.
            const float band = 0.7f + 0.3f * std::sin((v - 0.875f) / 0.0625f * pi);
            return scaled(big ? from_rgb(0.9f, 0.9f, 0.95f) : from_rgb(1.0f, 0.78f, 0.3f), band);
        }
        const float lat = v / 0.875f; // 0 at the south pole, 1 at the north
        // The period of 16 matches the 16 cells across u, so the mottle wraps around the seam;
        // each bomb has its own seed.
        const float mottle = tile_fbm(u * 16, lat * 8, 16, 4, big ? 43 : 41);
        TColourF c = big ? from_rgb(1.0f, 0.3f, 0.14f) : from_rgb(0.42f, 0.52f, 0.8f);
        c = scaled(c, 0.85f + 0.3f * mottle);
        const float from_equator = std::abs(lat - 0.5f);
        if (big && from_equator < 0.07f) { // hazard band
            // These are black and yellow stripes, 40 across u and slanted by the latitude.
            const float stripe = std::fmod(u * 40 + lat * 12, 1.0f) < 0.5f ? 1.0f : 0.0f;
            c = mix(from_rgb(0.1f, 0.1f, 0.1f), from_rgb(1.0f, 0.88f, 0.15f), stripe);
        }
        if (!big) { // two bright bands, one each side of the equator
            // Two bands centred where lat is 0.3 and 0.7: full within 0.04 and gone by 0.055.
            const float stripe = 1 - smoothstep(0.04f, 0.055f, std::abs(from_equator - 0.2f));
            c = mix(c, from_rgb(1.0f, 0.8f, 0.15f), stripe);
        }
        // The big bomb's rings sit at 0.085 on each side of the equator, and the small bomb's
        // single ring sits on the equator. Being painted last, a ring overrides the stripes
        // beneath it.
        for (float ring : big ? std::vector<float>{0.085f} : std::vector<float>{0.0f}) {
            const float distance = std::abs(from_equator - ring);
            if (distance < 0.03f) {
                // Rim light is 1.0 on the ring's centre line and 0.75 at its edges.
                const float rim_light = 0.75f + 0.25f * std::cos(distance / 0.03f * pi / 2);
                c = scaled(big ? from_rgb(0.9f, 0.9f, 0.93f) : from_rgb(1.0f, 0.75f, 0.3f), rim_light);
                const float rivet =
                    std::hypot(std::fmod(u * 24, 1.0f) - 0.5f, (from_equator - ring) * 24 * 2);
                if (rivet < 0.3f) c = scaled(c, 1.2f - rivet);
            }
        }
        return c;
    });
}
