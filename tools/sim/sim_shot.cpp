/*
 * Parses the shot size text and produces the picture: take_shot loads for drawing at the offscreen
 * context's size, renders one frame, reads it back and writes the PNG, mapping each failure to an
 * exit status.
 */
#include "tools/sim/sim_shot.h"

#include "base/exit_status.h"
#include "assets/model_table.h"
#include "assets/textures.h"
#include "render/png_writer.h"
#include "render/render.h"
#include "render/render_state.h"
#include "shell/offscreen_gl.h"
#include "tools/drawing/load_for_drawing.h"

#include <GL/gl.h>
#include <charconv>

namespace {

// The side must fill the whole span, with no sign or trailing text, and lie in 16..8192 inclusive.
bool read_side(const char* begin, const char* end, int32_t& side) {
    const auto [stop, error] = std::from_chars(begin, end, side);
    return error == std::errc{} && stop == end && begin != end && side >= shot_smallest_side &&
           side <= shot_largest_side;
}

} // namespace

bool parse_shot_size(const std::string& text, int32_t& width, int32_t& height) {
    // Splits at the first lowercase 'x': "1024x768" gives 1024 by 768, while "1024X768" or "8x6x2"
    // is refused.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int32_t w = 0, h = 0;
    if (!read_side(text.data(), text.data() + x, w) ||
        !read_side(text.data() + x + 1, text.data() + text.size(), h))
        return false;
    width = w;
    height = h;
    return true;
}

int take_shot(TOffscreenGl& gl, const std::string& path, std::string& error) {
    if (!load_for_drawing(gl.width(), gl.height())) return exit_cannot_start;
    // glFinish waits until all GL commands issued so far are done, before the pixels are read back
    // at the context's size.
    render_frame([] { glFinish(); });
    if (!write_png(path, read_frame_picture(gl.width(), gl.height()), error)) return exit_bad_arguments;
    return exit_ok;
}
