#include "tools/drawing/load_for_drawing.h"

#include "assets/model_table.h"
#include "assets/textures.h"
#include "frontend/front_state.h"
#include "frontend/title_logo.h"
#include "render/render.h"
#include "render/render_state.h"

// In the order of the game's own start-up, from a fresh renderer record: the same state gives the
// same picture, the shake of a quake included.
bool load_for_drawing(int32_t width, int32_t height) {
    renderer = {};
    init_gl_state(width, height);
    create_quadric();
    if (!load_textures() || !load_models()) return false;
    set_fixed_gl_state();
    build_display_lists();
    // A state that already has its letters keeps their running animation.
    if (front.letter_poses.size() != size_t(logo_letter_count())) size_logo_letters(logo_letter_count());
    resize_view(width, height);
    return true;
}
