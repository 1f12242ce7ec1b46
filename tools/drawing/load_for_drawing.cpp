#include "tools/drawing/load_for_drawing.h"

#include "assets/model_table.h"
#include "assets/textures.h"
#include "render/render.h"
#include "render/render_state.h"

// In the order of the game's own start-up.
bool load_for_drawing(int32_t width, int32_t height) {
    init_gl_state(width, height);
    create_quadric();
    renderer.cube_lists_built = false;
    if (!load_textures() || !load_models()) return false;
    set_fixed_gl_state();
    build_display_lists();
    resize_view(width, height);
    return true;
}
