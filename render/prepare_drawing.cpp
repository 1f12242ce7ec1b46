#include "assets/textures.h"
#include "render/render.h"

bool prepare_drawing() {
    if (!load_textures()) return false;
    set_fixed_gl_state();
    build_display_lists();
    return true;
}
