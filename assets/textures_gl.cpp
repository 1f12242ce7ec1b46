/*
 * Generates the GL names of all texture slots, reads each slot's TGA from the data folder and
 * uploads it, with mipmaps, into its name. texture_ids holds zeros until load_textures runs, which
 * needs a current GL context. bind_texture and unbind_texture then switch texturing on and off
 * around drawing.
 */
#include "assets/textures.h"
#include "assets/tga_reader.h"
#include "base/message_box.h"

#include <GL/gl.h>
#include <GL/glu.h>

std::array<uint32_t, texture_slot_count> texture_ids{};

namespace {

void upload(const TTgaImage& image, int32_t mode) {
    const GLenum format = image.format == TPixelFormat::rgba ? GL_RGBA : GL_RGB;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    // Mode 1 also sets decal blending and sphere-map coordinates, which are shared GL state rather
    // than part of this texture; bind_texture sets object-linear again.
    if (mode == 1) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    }
    // Rows are packed without padding: a 3-pixel RGB row is 9 bytes, not 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), image.width, image.height, 0, format,
                 GL_UNSIGNED_BYTE, image.data.data());
    // The component count comes from bits per pixel: 3 or 4. A failure only shows a message, and
    // the texture still counts as loaded.
    if (gluBuild2DMipmaps(GL_TEXTURE_2D, image.bits_per_pixel / 8, image.width, image.height, format,
                          GL_UNSIGNED_BYTE, image.data.data()) != 0)
        show_message_box("ERROR", "Nie utworzono mipmap");
}

} // namespace

bool load_texture(int32_t slot, const std::string& file_name, int32_t mode) {
    TTgaImage image;
    if (!read_tga(image, data_folder + file_name)) return false;
    glBindTexture(GL_TEXTURE_2D, texture_ids[slot]);
    upload(image, mode);
    return true;
}

bool load_textures() {
    glGenTextures(texture_slot_count, texture_ids.data());
    for (int32_t slot = 0; slot < texture_slot_count; ++slot)
        if (!load_texture(slot, texture_files[slot].file_name, texture_files[slot].mode)) return false;
    return true;
}

void bind_texture(int32_t slot) {
    glBindTexture(GL_TEXTURE_2D, texture_ids[slot]);
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glEnable(GL_TEXTURE_2D);
}

void unbind_texture() {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_2D);
}
