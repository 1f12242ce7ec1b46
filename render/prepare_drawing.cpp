#include "assets/textures.h"
#include "render/render.h"
#include "render/render_state.h"

bool prepare_drawing() {
    if (!load_textures()) return false;
    set_fixed_gl_state();
    renderer.cube_lists_built = false;
    build_display_lists();
    return true;
}
