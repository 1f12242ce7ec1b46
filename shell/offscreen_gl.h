// A GL context without a visible window that draws into a framebuffer object of any size, for
// snapshots, pixel tests and benchmarks. Needs a display (Xvfb serves); the screen size does not
// limit the picture.
#pragma once

#include <cstdint>
#include <string>

class TOffscreenGl {
  public:
    TOffscreenGl() = default;
    TOffscreenGl(const TOffscreenGl&) = delete;
    TOffscreenGl& operator=(const TOffscreenGl&) = delete;
    ~TOffscreenGl();

    // Opens the context and binds a width x height framebuffer with colour and depth. False with
    // the reason in error when no GL context or no framebuffer objects can be had.
    bool open(int32_t width, int32_t height, std::string& error);
    // Replaces the framebuffer by one of another size; the context and its lists stay.
    bool resize(int32_t width, int32_t height, std::string& error);
    void close();

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

  private:
    bool make_framebuffer(int32_t width, int32_t height, std::string& error);
    void drop_framebuffer();

    void* window_ = nullptr;  // SDL_Window
    void* context_ = nullptr; // SDL_GLContext
    bool sdl_started_ = false;
    uint32_t framebuffer_ = 0, colour_buffer_ = 0, depth_buffer_ = 0;
    int32_t width_ = 0, height_ = 0;
};
