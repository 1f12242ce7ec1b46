// What the shell needs of the renderer: start-up, resize, list building and one frame.
#pragma once

#include <cstdint>
#include <functional>

// Once the GL context exists: the fixed GL state and the layout of a client area of that size.
void init_gl_state(int32_t width, int32_t height);
// The state the loading sequence sets once and the passes rely on: blend function source alpha /
// one minus source alpha, texture modulation, normalised normals, no fog.
void set_fixed_gl_state();
// Every change of the client size in pixels (a height of 0 counts as 1).
void resize_view(int32_t width, int32_t height);
// The renderer's GLU quadric; as soon as the GL context exists, before any list is built.
void create_quadric();
// Cube, edge, bomb, backdrop and logo letter lists; after the textures and models are loaded.
void build_display_lists();
// The drawing steps of the loading sequence, once the models are read: the textures, the fixed
// GL state and every display list, built afresh. False after the message box of a texture that
// cannot be read.
bool prepare_drawing();
// Deletes the display lists and the quadric in the current GL context and resets the record.
void clear_renderer();
// One whole frame of the screen that is showing, then the window's buffer swap.
void render_frame(const std::function<void()>& swap_buffers);
