#include "render/text.h"

#include "assets/textures.h"
#include "base/texture_names.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/scroll_page.h"
#include "frontend/text_scale.h"
#include "render/blinks.h"
#include "render/palettes.h"
#include "render/placed_boxes.h"
#include "render/text_layout.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double glyph_span = 1.0 / 8; // one cell of the 8 x 8 sheet in texture units

void set_text_colour(const TRgba& designed) {
    glColor4fv(shown_text_colour(designed).data());
}

bool calm() {
    return ini_settings.reduce_motion != 0;
}

// The pulsing pink of the selected item, else a tint running from cyan-green at the bottom of the
// screen to yellow at the top. A palette made for colour vision does not leave the cursor to hue:
// the selected item is brighter than the rest and marked by a bar.
void set_menu_item_colour(const TMenuItem& item, bool selected) {
    const TColourPaletteTable& palette = shown_palette();
    if (selected && palette.item_marker) {
        set_text_colour(palette.selected_item);
        return;
    }
    if (selected) {
        glColor4f(1.0f, 0.5f, 0.5f,
                  static_cast<float>(blink_level(blink_selected_item, game.tick_count, calm())));
        return;
    }
    const double height = item.y / 480;
    TRgba colour = shown_text_colour(
        {static_cast<float>(0.1 + 0.9 * height), 1.0f, static_cast<float>(0.7 - 0.6 * height), 0.9f});
    for (int32_t k = 0; k < 3; ++k)
        colour[k] *= palette.item_dim;
    glColor4fv(colour.data());
}

// A bar left of the selected item's first character (centred at x, y), as tall as the text.
void draw_item_marker(double x, double y, double size) {
    const auto left = static_cast<float>(x - 2.6 * size), right = static_cast<float>(x - 1.6 * size);
    const auto bottom = static_cast<float>(y - size), top = static_cast<float>(y + size);
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, top);
    glVertex2f(left, top);
    glEnd();
}

// The lines of a new high-score entry pulse between white and gold, so the player finds them.
void set_highlight_colour(float alpha) {
    const auto pulse = static_cast<float>(blink_level(blink_new_high_score, game.tick_count, calm()));
    set_text_colour({1.0f, 1.0f, 0.35f + 0.65f * pulse, alpha});
}

// A line in its own colour. Every other best-players row leans red, the rest green: a palette
// made for colour vision draws the red-leaning ones darker, so the rows alternate in lightness.
void set_scroll_line_colour(const TScrollLine& line, float alpha) {
    TRgba colour = shown_text_colour(
        {static_cast<float>(line.red), static_cast<float>(line.green), static_cast<float>(line.blue), alpha});
    if (line.red > line.green)
        for (int32_t k = 0; k < 3; ++k)
            colour[k] *= shown_palette().row_dim;
    glColor4fv(colour.data());
}

// A triangle right of an item, pointing to the menu's page before (up) or after it.
void draw_page_marker(const TPlacedItem& item, const TScreenExtent& extent, bool up) {
    const double half = item.size * 0.7;
    const double x = std::min(item.box_right + 2 * item.size, extent.right - 8 - half);
    const double tip = up ? item.y + half : item.y - half, base = up ? item.y - half : item.y + half;
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    glBegin(GL_TRIANGLES); // counter-clockwise either way, as the front faces are
    glVertex2d(up ? x - half : x + half, base);
    glVertex2d(up ? x + half : x - half, base);
    glVertex2d(x, tip);
    glEnd();
}

// The four corners of a glyph's square, inside glBegin(GL_QUADS); vertex places each corner.
template <typename TVertex>
void glyph_corners(int32_t glyph, double x, double y, double size, TVertex vertex) {
    const auto s0 = static_cast<float>((glyph % 8) * glyph_span);
    const auto t0 = static_cast<float>(1 - (glyph / 8) * glyph_span - glyph_span);
    const auto span = static_cast<float>(glyph_span);
    const auto left = static_cast<float>(x - size), right = static_cast<float>(x + size);
    const auto bottom = static_cast<float>(y - size), top = static_cast<float>(y + size);
    glTexCoord2f(s0, t0);
    vertex(left, bottom);
    glTexCoord2f(s0 + span, t0);
    vertex(right, bottom);
    glTexCoord2f(s0 + span, t0 + span);
    vertex(right, top);
    glTexCoord2f(s0, t0 + span);
    vertex(left, top);
}

void flat_vertex(float x, float y) {
    glVertex2f(x, y);
}

} // namespace

void draw_glyph(int32_t glyph, double x, double y, double size) {
    bind_texture(Texture::font);
    glBegin(GL_QUADS);
    glyph_corners(glyph, x, y, size, flat_vertex);
    glEnd();
    unbind_texture();
}

// The font bound once for the whole text: a texture change per glyph costs software GL far more
// than the glyph itself.
void draw_text(const std::string& text, int32_t align, double x, double y, double size) {
    bind_texture(Texture::font);
    glBegin(GL_QUADS);
    double left = 1e18, bottom = 1e18, right = -1e18, top = -1e18;
    for_each_glyph_place(text, align, x, y, size, [&](int32_t glyph, double gx, double gy) {
        glyph_corners(glyph, gx, gy, size, flat_vertex);
        left = std::min(left, gx - size);
        right = std::max(right, gx + size);
        bottom = std::min(bottom, gy - size);
        top = std::max(top, gy + size);
    });
    glEnd();
    unbind_texture();
    if (left < right) record_placed_box(text, left, bottom, right, top);
}

void text_quads_lying(const std::string& text, double x, double height, double z, double size) {
    const auto h = static_cast<float>(height);
    for_each_glyph_place(text, align_centre, x, -z, size, [size, h](int32_t glyph, double gx, double gy) {
        glyph_corners(glyph, gx, gy, size, [h](float vx, float vy) { glVertex3f(vx, h, -vy); });
    });
}

void draw_menu(const TScreenExtent& extent) {
    const TMenuPlaces places = placed_menu(extent);
    const TPlacedItem* first_shown = nullptr;
    const TPlacedItem* last_shown = nullptr;
    for (size_t i = 0; i < places.items.size(); ++i) {
        const TPlacedItem& place = places.items[i];
        if (!place.shown) continue;
        if (!first_shown) first_shown = &place;
        last_shown = &place;
        const TMenuItem& item = front.menu_items[i];
        const bool selected = static_cast<int32_t>(i) == front.menu_selection;
        set_menu_item_colour(item, selected);
        if (selected && shown_palette().item_marker) draw_item_marker(place.x, place.y, place.size);
        draw_text(item.text, align_left, place.x, place.y, place.size);
    }
    if (places.more_above && first_shown) draw_page_marker(*first_shown, extent, true);
    if (places.more_below && last_shown) draw_page_marker(*last_shown, extent, false);
}

void draw_scaled_scroller(const TScreenExtent& extent, double left) {
    size_t longest = 1;
    for (const TScrollLine& line : front.scroll_lines)
        longest = std::max(longest, line.text.size());
    const double right = extent.right - 8;
    const double size =
        fitted_text_size(scaled_text_size(front.scroll_size, text_scale()), longest, right - left);
    const double grow = size / front.scroll_size;
    const double top = scaled_title_top - size;
    const double bottom = scaled_footer_top(text_scale(), extent, true) + 4 + size;
    for (size_t i = 0; i < front.scroll_lines.size(); ++i) {
        // The page moves as at 100 %, each of its units grown alike.
        const double y = top + (front.scroll_offset - static_cast<double>(i) * front.scroll_spacing) * grow;
        if (y < bottom || y > top) continue;
        const TScrollLine& line = front.scroll_lines[i];
        const auto alpha = static_cast<float>(scroll_line_alpha(y, static_cast<int32_t>(std::lround(top)),
                                                                static_cast<int32_t>(std::lround(bottom))));
        if (scroll_line_highlighted(static_cast<int32_t>(i)))
            set_highlight_colour(alpha);
        else
            set_scroll_line_colour(line, alpha);
        draw_text(line.text, align_centre, (left + right) / 2, y, size);
    }
}

void draw_scroller(double left, double top, double bottom) {
    size_t longest = 1;
    for (const TScrollLine& line : front.scroll_lines)
        longest = std::max(longest, line.text.size());
    // Centred where the page stands, as large as the room beside the menu allows.
    const double half_room = std::min<double>(front.scroll_x - left, 800 - 8 - front.scroll_x);
    const double size = fitted_text_size(front.scroll_size, longest, 2 * half_room);
    const double band_top = std::min<double>(front.scroll_top, top - size);
    const double band_bottom = std::max<double>(front.scroll_bottom, bottom + size);
    for (size_t i = 0; i < front.scroll_lines.size(); ++i) {
        const double y =
            front.scroll_top - static_cast<double>(i) * front.scroll_spacing + front.scroll_offset;
        if (y < band_bottom || y > band_top) continue;
        const TScrollLine& line = front.scroll_lines[i];
        const auto alpha = static_cast<float>(scroll_line_alpha(
            y, static_cast<int32_t>(std::lround(band_top)), static_cast<int32_t>(std::lround(band_bottom))));
        if (scroll_line_highlighted(static_cast<int32_t>(i)))
            set_highlight_colour(alpha);
        else
            set_scroll_line_colour(line, alpha);
        draw_text(line.text, align_centre, front.scroll_x, y, size);
    }
}
