/*
 * Paints a font sheet of 8 by 8 cells, each 32 pixels square, with one glyph per cell in table
 * order. all_glyphs builds each glyph as a list of polyline strokes on a design grid 4 wide and 6
 * high. segments_of maps those strokes into a 64-unit design cell, rounds their corners and splits
 * them into segments with a half width. paint_glyph then sets every pixel from its distance to the
 * nearest segment, giving a light letter with a dark rim on a transparent dark ground. The 64
 * glyphs fill the sheet exactly, and their index alone sets their cell, so moving one shifts every
 * later glyph.
 */
#include "tools/datagen/font.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Glyphs are drawn as strokes on a design grid 4 wide and 6 high (cap height), baseline at 0.
struct TPoint {
    float x, y;
};

// Thick enough that text at size 5, about 10 pixels a cell, keeps strokes near two pixels wide.
constexpr float stroke_width = 11.0f; // design units

// A stroke is drawn as a pen of the given width along its points, with corners rounded to the
// given radius. A closed stroke joins its last point back to its first.
struct TStroke {
    std::vector<TPoint> points;
    bool closed = false;
    float width = stroke_width;
    float corner = 6.0f; // radius of the rounded corners, design units
};

using TGlyph = std::vector<TStroke>;

// The shapes are designed on a cell of 64 units and painted into cells of 32 pixels: the font is
// minified without mipmaps, and most text is 12 to 20 pixels high, so a larger sheet would alias.
constexpr float design_cell = 64;
constexpr int32_t cell = 32;
// Two design units per pixel, so the 64-unit design cell fills the 32-pixel cell.
constexpr float units_per_pixel = design_cell / cell;
// The 4-wide grid spans 4 x 9.4 = 37.6 units. The 6-high cap height spans 38 units.
constexpr float unit_x = 9.4f, unit_y = 38.0f / 6.0f;
// left_margin centres the grid: (64 - 37.6) / 2 = 13.2. The baseline sits 11 units up, which
// leaves room for tails that go below 0.
constexpr float left_margin = (design_cell - 4 * unit_x) / 2, baseline = 11.0f;
// At 2 units per pixel, this rim is 1.1 pixels wide.
constexpr float rim = 2.2f; // width of the dark rim round the letters, design units

TStroke open(std::vector<TPoint> points) {
    return {std::move(points)};
}
TStroke loop(std::vector<TPoint> points) {
    return {std::move(points), true};
}
TStroke dot(float x, float y) {
    // A single point painted with a slightly wider pen; segments_of turns it into one zero-length
    // segment, which paints a round dot.
    return {{{x, y}}, false, stroke_width + 1.5f};
}
// sharp keeps corners almost square with radius 0.5. thin gives a chosen narrower pen for accents.
TStroke sharp(std::vector<TPoint> points) {
    return {std::move(points), false, stroke_width, 0.5f};
}
TStroke thin(std::vector<TPoint> points, float width) {
    return {std::move(points), false, width, 2.0f};
}

// Seventeen points, evenly spaced in angle from from_degrees to to_degrees on an ellipse. The
// corner radius is 0 because the points already bend smoothly.
TStroke arc(float cx, float cy, float rx, float ry, float from_degrees, float to_degrees) {
    TStroke stroke;
    for (int32_t i = 0; i <= 16; ++i) {
        float a = (from_degrees + (to_degrees - from_degrees) * i / 16.0f) * 3.14159265f / 180.0f;
        stroke.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    stroke.corner = 0;
    return stroke;
}

// Shared by the comma and the semicolon, so both have the same tail.
const TStroke comma_tail = open({{2.2f, 0.5f}, {1.5f, -0.55f}});

TGlyph letter(char c) {
    switch (c) {
    case 'A':
        return {open({{0, 0}, {0, 4.6f}, {1.3f, 6}, {2.7f, 6}, {4, 4.6f}, {4, 0}}),
                open({{0, 2.8f}, {4, 2.8f}})};
    case 'B':
        return {open({{0, 3.1f}, {3.3f, 3.1f}, {3.3f, 6}, {0, 6}, {0, 0}, {4, 0}, {4, 3.1f}, {3, 3.1f}})};
    case 'C':
        return {open({{4, 6}, {0, 6}, {0, 0}, {4, 0}})};
    case 'D':
        return {loop({{0, 0}, {0, 6}, {2.8f, 6}, {4, 4.8f}, {4, 1.2f}, {2.8f, 0}})};
    case 'E':
        return {open({{4, 6}, {0, 6}, {0, 0}, {4, 0}}), open({{0, 3.1f}, {3, 3.1f}})};
    case 'F':
        return {open({{4, 6}, {0, 6}, {0, 0}}), open({{0, 3.1f}, {3, 3.1f}})};
    case 'G':
        return {open({{4, 6}, {0, 6}, {0, 0}, {4, 0}, {4, 3}, {2.2f, 3}})};
    case 'H':
        return {open({{0, 0}, {0, 6}}), open({{4, 0}, {4, 6}}), open({{0, 3.1f}, {4, 3.1f}})};
    case 'I':
        return {open({{2, 0}, {2, 6}}), open({{0.8f, 6}, {3.2f, 6}}), open({{0.8f, 0}, {3.2f, 0}})};
    case 'J':
        return {open({{1.2f, 6}, {4, 6}, {4, 0}, {0, 0}, {0, 1.8f}})};
    case 'K':
        return {open({{0, 0}, {0, 6}}), sharp({{4, 6}, {0.3f, 2.7f}}), sharp({{1.6f, 3.9f}, {4, 0}})};
    case 'L':
        return {open({{0, 6}, {0, 0}, {4, 0}})};
    case 'M':
        return {open({{0, 0}, {0, 6}, {2, 3.4f}, {4, 6}, {4, 0}})};
    case 'N':
        return {open({{0, 0}, {0, 6}, {4, 0}, {4, 6}})};
    case 'O':
        return {loop({{0, 0}, {4, 0}, {4, 6}, {0, 6}})};
    case 'P':
        return {open({{0, 0}, {0, 6}, {4, 6}, {4, 2.8f}, {0, 2.8f}})};
    case 'Q':
        return {loop({{0, 0}, {4, 0}, {4, 6}, {0, 6}}), sharp({{2.3f, 1.7f}, {4.1f, -0.45f}})};
    case 'R':
        return {open({{0, 0}, {0, 6}, {4, 6}, {4, 2.8f}, {0, 2.8f}}), sharp({{2.2f, 2.8f}, {4, 0}})};
    case 'S':
        return {open({{4, 5.1f}, {4, 6}, {0, 6}, {0, 3.1f}, {4, 3.1f}, {4, 0}, {0, 0}, {0, 0.9f}})};
    case 'T':
        return {open({{0, 6}, {4, 6}}), open({{2, 6}, {2, 0}})};
    case 'U':
        return {open({{0, 6}, {0, 0}, {4, 0}, {4, 6}})};
    case 'V':
        return {open({{0, 6}, {0, 2.3f}, {2, 0}, {4, 2.3f}, {4, 6}})};
    case 'W':
        return {open({{0, 6}, {0, 0}, {2, 2.6f}, {4, 0}, {4, 6}})};
    case 'X':
        return {sharp({{0, 6}, {4, 0}}), sharp({{4, 6}, {0, 0}})};
    case 'Y':
        return {sharp({{0, 6}, {2, 3}}), open({{4, 6}, {2, 3}, {2, 0}})};
    case 'Z':
        return {open({{0, 6}, {4, 6}, {0, 0}, {4, 0}})};
    // Any other character gets an empty glyph, which paints a blank cell.
    default:
        return {};
    }
}

TGlyph digit(int32_t d) {
    switch (d) {
    case 0:
        return {loop({{0, 0}, {4, 0}, {4, 6}, {0, 6}}), sharp({{1.3f, 1.7f}, {2.7f, 4.3f}})};
    case 1:
        return {open({{0.7f, 4.7f}, {2.2f, 6}, {2.2f, 0}}), open({{0.7f, 0}, {3.7f, 0}})};
    case 2:
        return {open({{0, 6}, {4, 6}, {4, 3}, {0, 3}, {0, 0}, {4, 0}})};
    case 3:
        return {open({{0, 6}, {4, 6}, {4, 0}, {0, 0}}), open({{1, 3.1f}, {4, 3.1f}})};
    case 4:
        return {open({{0, 6}, {0, 2.4f}, {4, 2.4f}}), open({{3, 4.4f}, {3, 0}})};
    case 5:
        return {sharp({{4, 6}, {0, 6}, {0, 3.4f}}), open({{0, 3.4f}, {4, 3.4f}, {4, 0}, {0, 0}})};
    case 6:
        return {open({{4, 6}, {0, 6}, {0, 0}, {4, 0}, {4, 3.2f}, {0, 3.2f}})};
    case 7:
        return {open({{0, 6}, {4, 6}, {4, 4.2f}, {1.6f, 0}})};
    case 8:
        return {loop({{0, 0}, {4, 0}, {4, 6}, {0, 6}}), open({{0, 3.1f}, {4, 3.1f}})};
    // Any value other than 0 to 8 draws the 9.
    default:
        return {open({{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 2.8f}, {4, 2.8f}})};
    }
}

// A capital lowered to make room for its accent above.
TGlyph accented(char base, TStroke accent) {
    // Scaling heights by 0.82 turns the 6-high capital into 4.92, which leaves room below the
    // acute that reaches 7.5.
    TGlyph glyph = letter(base);
    for (TStroke& stroke : glyph)
        for (TPoint& p : stroke.points)
            p.y *= 0.82f;
    glyph.push_back(std::move(accent));
    return glyph;
}

TStroke acute() {
    return thin({{2.0f, 6.72f}, {3.1f, 7.5f}}, 8.0f);
}

TGlyph with(TGlyph glyph, TStroke extra) {
    glyph.push_back(std::move(extra));
    return glyph;
}

TStroke ogonek() {
    return thin({{3.5f, 0.1f}, {2.9f, -0.35f}, {3.1f, -0.6f}, {3.9f, -0.6f}}, 7.5f);
}

// The glyphs in the order of the font's table.
std::vector<TGlyph> all_glyphs() {
    std::vector<TGlyph> glyphs;
    for (int32_t d = 0; d <= 9; ++d)
        glyphs.push_back(digit(d));
    for (char c = 'A'; c <= 'Z'; ++c)
        glyphs.push_back(letter(c));
    // Indices 0 to 9 are digits and 10 to 35 are capitals, so the full stop sits at index 36. The
    // rest follow in the font table's order.
    glyphs.push_back({dot(2, 0.3f)});                                                                  // .
    glyphs.push_back({dot(2, 0.3f), dot(2, 3.6f)});                                                    // :
    glyphs.push_back({dot(2, 0.3f), comma_tail});                                                      // ,
    glyphs.push_back({open({{0, 4.7f}, {0, 6}, {4, 6}, {4, 3.4f}, {2, 3.4f}, {2, 2}}), dot(2, 0.3f)}); // ?
    glyphs.push_back({open({{2, 6}, {2, 2}}), dot(2, 0.3f)});                                          // !
    glyphs.push_back(with(letter('A'), ogonek()));                             // A ogonek
    glyphs.push_back(accented('C', acute()));                                  // C acute
    glyphs.push_back(with(letter('E'), ogonek()));                             // E ogonek
    glyphs.push_back(with(letter('L'), sharp({{-0.4f, 2.3f}, {1.5f, 3.8f}}))); // L stroke
    glyphs.push_back(accented('N', acute()));                                  // N acute
    glyphs.push_back(accented('O', acute()));                                  // O acute
    glyphs.push_back(accented('S', acute()));                                  // S acute
    glyphs.push_back(accented('Z', acute()));                                  // Z acute
    // A single point with a pen 9 wide makes the dot above the lowered Z.
    glyphs.push_back(accented('Z', {{{2.0f, 7.1f}}, false, 9.0f}));            // Z dot
    glyphs.push_back({open({{0.6f, 3}, {3.4f, 3}})});                          // -
    glyphs.push_back({sharp({{0.2f, 0}, {3.8f, 6}})});                         // /
    glyphs.push_back(
        {open({{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 1.8f}, {1.8f, 1.8f}, {1.8f, 4.1f}, {4, 4.1f}})}); // @
    glyphs.push_back({open({{0.6f, 3}, {3.4f, 3}}), open({{2, 1.6f}, {2, 4.4f}})});                  // +
    glyphs.push_back({open({{0.6f, 2.1f}, {3.4f, 2.1f}}), open({{0.6f, 3.9f}, {3.4f, 3.9f}})});      // =
    glyphs.push_back({arc(4.6f, 3, 3.2f, 3.7f, 128, 232)});                                          // (
    glyphs.push_back({arc(-0.6f, 3, 3.2f, 3.7f, -52, 52)});                                          // )
    glyphs.push_back({sharp({{3, 6.6f}, {1.3f, 6.6f}, {1.3f, -0.5f}, {3, -0.5f}})});                 // [
    glyphs.push_back({sharp({{1, 6.6f}, {2.7f, 6.6f}, {2.7f, -0.5f}, {1, -0.5f}})});                 // ]
    glyphs.push_back({sharp({{0.2f, 6}, {3.8f, 0}})});            // backslash
    glyphs.push_back({open({{2, 6.2f}, {2, 4.5f}})});             // '
    glyphs.push_back({dot(2, 3.6f), dot(2, 0.3f), comma_tail});   // ;
    glyphs.push_back({thin({{1.4f, 6.9f}, {2.5f, 5.9f}}, 8.5f)}); // grave
    glyphs.push_back({open({{0, -0.45f}, {4, -0.45f}})});         // _
    return glyphs;
}

struct TSegment {
    float ax, ay, bx, by, half_width;
};

// t projects the point onto the segment's line and is clamped to the two ends. A zero-length
// segment uses t = 0, so the distance is measured from its one point.
float distance_to(const TSegment& s, float px, float py) {
    const float dx = s.bx - s.ax, dy = s.by - s.ay;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? std::clamp(((px - s.ax) * dx + (py - s.ay) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - (s.ax + t * dx), py - (s.ay + t * dy));
}

// Replaces each corner by a short curve so the strokes bend softly.
std::vector<TPoint> rounded(const std::vector<TPoint>& pts, bool closed, float radius) {
    // An open stroke of one or two points has no inner corner to round.
    if (pts.size() < 3 && !closed) return pts;
    std::vector<TPoint> out;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        // The two ends of an open stroke keep their exact place, so stroke ends are not pulled
        // back.
        const bool end = !closed && (i == 0 || i == n - 1);
        if (end || radius <= 0) {
            out.push_back(pts[i]);
            continue;
        }
        const TPoint& prev = pts[(i + n - 1) % n];
        const TPoint& here = pts[i];
        const TPoint& next = pts[(i + 1) % n];
        const float in_length = std::hypot(here.x - prev.x, here.y - prev.y);
        const float out_length = std::hypot(next.x - here.x, next.y - here.y);
        // The cut is capped at 45% of each adjoining edge, so the curves of two neighbouring
        // corners never meet. For example, radius 6 at an edge 10 long gives a cut of 4.5.
        const float cut = std::min({radius, 0.45f * in_length, 0.45f * out_length});
        const TPoint a = {here.x - (here.x - prev.x) / in_length * cut,
                          here.y - (here.y - prev.y) / in_length * cut};
        const TPoint b = {here.x + (next.x - here.x) / out_length * cut,
                          here.y + (next.y - here.y) / out_length * cut};
        // Nine points of a quadratic Bézier from a to b, with the corner as control point. The
        // curve leaves each edge along its own direction, so no kink is left.
        for (int32_t k = 0; k <= 8; ++k) {
            const float t = k / 8.0f, u = 1 - t;
            out.push_back({u * u * a.x + 2 * u * t * here.x + t * t * b.x,
                           u * u * a.y + 2 * u * t * here.y + t * t * b.y});
        }
    }
    // Repeats the first point so the last segment closes the loop.
    if (closed) out.push_back(out.front());
    return out;
}

// Segments of a glyph in design units of its cell, y downward.
std::vector<TSegment> segments_of(const TGlyph& glyph) {
    std::vector<TSegment> segments;
    for (const TStroke& stroke : glyph) {
        std::vector<TPoint> points;
        for (const TPoint& p : stroke.points)
            points.push_back({left_margin + p.x * unit_x, design_cell - (baseline + p.y * unit_y)});
        points = rounded(points, stroke.closed, stroke.corner);
        // A lone point is doubled so it yields one zero-length segment.
        if (points.size() == 1) points.push_back(points[0]);
        for (size_t i = 0; i + 1 < points.size(); ++i)
            segments.push_back(
                {points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, stroke.width / 2});
    }
    return segments;
}

void paint_glyph(TPicture& picture, const TGlyph& glyph, int32_t column, int32_t row) {
    const std::vector<TSegment> segments = segments_of(glyph);
    for (int32_t y = 0; y < cell; ++y)
        for (int32_t x = 0; x < cell; ++x) {
            // The pixel's centre, in design units.
            const float px = (x + 0.5f) * units_per_pixel, py = (y + 0.5f) * units_per_pixel;
            // Signed distance to the nearest stroke edge: negative inside a stroke, positive
            // outside.
            float inside = 1e9f;
            for (const TSegment& s : segments)
                inside = std::min(inside, distance_to(s, px, py) - s.half_width);
            inside /= units_per_pixel; // pixels, for one pixel of anti-aliasing
            // fill ramps from 1 half a pixel inside the edge to 0 half a pixel outside.
            const float fill = clamp01(0.5f - inside);
            // The rim band reaches 1.1 pixels past the stroke edge at 80% opacity.
            const float edge = clamp01(0.5f + rim / units_per_pixel - inside) * 0.8f;
            // alpha is the fill laid over the rim.
            const float alpha = fill + (1 - fill) * edge;
            // A slight fall of light from the top of the letters down to their foot.
            const float shine = mix(0.78f, 1.0f, clamp01((design_cell - py - baseline) / (6 * unit_y)));
            // level is the colour without alpha: the fill's share of alpha carries the shine, and
            // the rest, the rim's share, is 0.06. Where alpha is 0 the pixel keeps the ground's
            // 0.06.
            const float level =
                alpha > 0 ? fill * shine / alpha + (1 - fill / std::max(alpha, 1e-6f)) * 0.06f : 0.06f;
            picture.at(column * cell + x, row * cell + y) = {level, level, level, alpha};
        }
}

} // namespace

TPicture paint_font() {
    // The ground is grey 0.06 with zero alpha, the same level as the rim, so filtering that takes
    // in neighbouring transparent pixels blends toward the rim's shade.
    TPicture picture(8 * cell, 8 * cell, {0.06f, 0.06f, 0.06f, 0});
    const std::vector<TGlyph> glyphs = all_glyphs();
    for (size_t g = 0; g < glyphs.size(); ++g)
        paint_glyph(picture, glyphs[g], static_cast<int32_t>(g % 8), static_cast<int32_t>(g / 8));
    return picture;
}
