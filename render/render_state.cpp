/*
 * Defines the single renderer record that every render pass uses.
 */
#include "render/render_state.h"

TRenderState renderer;
