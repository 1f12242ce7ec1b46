#include "tools/drawing/load_for_drawing.h"

#include "assets/model_table.h"
#include "render/render.h"

// The drawing half of the game's loading sequence, in its order, on a context of its own.
bool load_for_drawing(int32_t width, int32_t height) {
    init_gl_state(width, height);
    create_quadric();
    if (!load_models() || !prepare_drawing()) return false;
    resize_view(width, height);
    return true;
}
