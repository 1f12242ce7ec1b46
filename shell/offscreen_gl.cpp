/*
 * Opens a hidden SDL window only to own a GL context, then draws into a framebuffer object with an
 * RGBA8 colour and a 24-bit depth renderbuffer of the asked size. The framebuffer entry points go
 * into the file-wide framebuffer_calls, tried from the core or ARB names first and the EXT names
 * second, and make_framebuffer and drop_framebuffer call through them. resize needs a successful
 * open. close may run at any stage, because each step checks what was made, so a failed open and
 * the destructor both end in it.
 */
#include "shell/offscreen_gl.h"

#include <SDL.h>
#include <SDL_opengl.h>

namespace {

// The framebuffer object calls, from the core of GL 3.0 or from the ARB or EXT extension.
struct TFramebufferCalls {
    PFNGLGENFRAMEBUFFERSEXTPROC gen_framebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bind_framebuffer = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC delete_framebuffers = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC gen_renderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC bind_renderbuffer = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC delete_renderbuffers = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC renderbuffer_storage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebuffer_renderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC check_framebuffer_status = nullptr;

    // All nine entry points must be found; a partial set from one suffix makes the search try the
    // next.
    bool complete() const {
        return gen_framebuffers && bind_framebuffer && delete_framebuffers && gen_renderbuffers &&
               bind_renderbuffer && delete_renderbuffers && renderbuffer_storage &&
               framebuffer_renderbuffer && check_framebuffer_status;
    }
};

// Shared by every TOffscreenGl and filled by find_framebuffer_calls after a context has been made
// current.
TFramebufferCalls framebuffer_calls;

// The name gets the suffix appended: "glGenFramebuffers" with "EXT" asks for
// "glGenFramebuffersEXT".
template <typename T> void find_call(T& call, const char* suffix, const char* name) {
    call = reinterpret_cast<T>(SDL_GL_GetProcAddress((std::string(name) + suffix).c_str()));
}

// The ARB and core names share one set of entry points; the EXT ones are older but equivalent here.
bool find_framebuffer_calls() {
    for (const char* suffix : {"", "EXT"}) {
        // The plain names are tried only when the ARB extension is listed, and the EXT names only
        // when the EXT one is; a second round overwrites every pointer of the first.
        if (*suffix == 0 && !SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) continue;
        if (*suffix != 0 && !SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object")) continue;
        TFramebufferCalls& f = framebuffer_calls;
        find_call(f.gen_framebuffers, suffix, "glGenFramebuffers");
        find_call(f.bind_framebuffer, suffix, "glBindFramebuffer");
        find_call(f.delete_framebuffers, suffix, "glDeleteFramebuffers");
        find_call(f.gen_renderbuffers, suffix, "glGenRenderbuffers");
        find_call(f.bind_renderbuffer, suffix, "glBindRenderbuffer");
        find_call(f.delete_renderbuffers, suffix, "glDeleteRenderbuffers");
        find_call(f.renderbuffer_storage, suffix, "glRenderbufferStorage");
        find_call(f.framebuffer_renderbuffer, suffix, "glFramebufferRenderbuffer");
        find_call(f.check_framebuffer_status, suffix, "glCheckFramebufferStatus");
        if (f.complete()) return true;
    }
    return false;
}

// The window is 64 x 64 because nothing is drawn to it; the picture goes to the framebuffer
// object. A second call's depth size overrides the first's.
SDL_Window* create_hidden_window(int32_t depth_bits) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth_bits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_CreateWindow("Quadrelon", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

} // namespace

TOffscreenGl::~TOffscreenGl() {
    close();
}

bool TOffscreenGl::open(int32_t width, int32_t height, std::string& error) {
    // Reopening first releases any earlier context and framebuffer.
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for a GL context (") + SDL_GetError() + ")";
        return false;
    }
    // Recorded at once so that close balances the subsystem start on every later failure.
    sdl_started_ = true;
    // The game asks for 32 depth bits; most drivers give 24.
    SDL_Window* window = create_hidden_window(32);
    // Falls back to 24 depth bits when no 32-bit format is offered.
    if (!window) window = create_hidden_window(24);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!window || !context) {
        error = std::string("cannot create a GL context (") + SDL_GetError() + ")";
        // The window is destroyed here because window_ is not set yet, so close would not see it.
        if (window) SDL_DestroyWindow(window);
        close();
        return false;
    }
    // The members are set only once both exist, so drop_framebuffer makes no GL call while
    // context_ is null.
    window_ = window;
    context_ = context;
    if (!find_framebuffer_calls()) {
        error = "the GL driver has no framebuffer objects (GL_ARB_framebuffer_object or "
                "GL_EXT_framebuffer_object)";
        close();
        return false;
    }
    if (!make_framebuffer(width, height, error)) {
        close();
        return false;
    }
    return true;
}

bool TOffscreenGl::resize(int32_t width, int32_t height, std::string& error) {
    // On failure no framebuffer is left and width() and height() read 0.
    drop_framebuffer();
    return make_framebuffer(width, height, error);
}

bool TOffscreenGl::make_framebuffer(int32_t width, int32_t height, std::string& error) {
    GLint largest = 0;
    // The largest side the driver allows; with 8192 reported, a 10000-wide request is refused
    // before any GL object is made.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        error = "the GL driver cannot draw " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels offscreen (at most " + std::to_string(largest) + " a side)";
        return false;
    }
    const TFramebufferCalls& f = framebuffer_calls;
    f.gen_framebuffers(1, &framebuffer_);
    // The framebuffer stays bound, so all later drawing lands in it rather than in the hidden
    // window.
    f.bind_framebuffer(GL_FRAMEBUFFER_EXT, framebuffer_);
    f.gen_renderbuffers(1, &colour_buffer_);
    f.bind_renderbuffer(GL_RENDERBUFFER_EXT, colour_buffer_);
    f.renderbuffer_storage(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    f.framebuffer_renderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT,
                               colour_buffer_);
    f.gen_renderbuffers(1, &depth_buffer_);
    f.bind_renderbuffer(GL_RENDERBUFFER_EXT, depth_buffer_);
    f.renderbuffer_storage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
    f.framebuffer_renderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                               depth_buffer_);
    // On an incomplete framebuffer all three objects are deleted again.
    if (f.check_framebuffer_status(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        error = "the GL driver refuses an offscreen framebuffer of " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels";
        drop_framebuffer();
        return false;
    }
    // The viewport first made current follows the 64 x 64 window, so it is set to the
    // framebuffer's size.
    glViewport(0, 0, width, height);
    width_ = width;
    height_ = height;
    return true;
}

void TOffscreenGl::drop_framebuffer() {
    if (!context_) return;
    const TFramebufferCalls& f = framebuffer_calls;
    if (framebuffer_) {
        // The default framebuffer is bound before this one is deleted.
        f.bind_framebuffer(GL_FRAMEBUFFER_EXT, 0);
        f.delete_framebuffers(1, &framebuffer_);
    }
    if (colour_buffer_) f.delete_renderbuffers(1, &colour_buffer_);
    if (depth_buffer_) f.delete_renderbuffers(1, &depth_buffer_);
    // Zeroed so a later drop or make starts with no stale names.
    framebuffer_ = colour_buffer_ = depth_buffer_ = 0;
    width_ = height_ = 0;
}

void TOffscreenGl::close() {
    drop_framebuffer();
    // The context is deleted before the window it was made on.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    context_ = window_ = nullptr;
    if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdl_started_ = false;
}
