#include "tools/drawing/load_for_drawing.h"

#include "assets/model_table.h"
#include "frontend/front_state.h"
#include "frontend/title_logo.h"
#include "render/render.h"
#include "render/render_state.h"

// The drawing half of the game's loading sequence, in its order, on a context of its own and from a
// fresh renderer record: the same state gives the same picture, the shake of a quake included.
bool load_for_drawing(int32_t width, int32_t height) {
    renderer = {};
    init_gl_state(width, height);
    create_quadric();
    if (!load_models() || !prepare_drawing()) return false;
    // A state that already has its letters keeps their running animation.
    if (front.letter_poses.size() != size_t(logo_letter_count())) size_logo_letters(logo_letter_count());
    resize_view(width, height);
    return true;
}
