#include "assets/textures.h"
#include "base/texture_names.h"
#include "render/render.h"

#include <GL/gl.h>

namespace {

// The backdrop sphere is so large that its texture is magnified almost everywhere, where both
// filters give the same pixels; the plain one spares the software renderer a third of the
// sphere's cost per pixel.
void filter_backdrop_plainly() {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture_ids[Texture::backdrop]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}

} // namespace

bool prepare_drawing() {
    if (!load_textures()) return false;
    filter_backdrop_plainly();
    set_fixed_gl_state();
    build_display_lists();
    return true;
}
