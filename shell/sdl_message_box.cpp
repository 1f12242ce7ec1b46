#include "shell/sdl_message_box.h"

#include "frontend/cp1250.h"
#include "frontend/message_box.h"

#include <SDL.h>
#include <cstdio>

namespace {

Uint32 box_flags(TBoxIcon icon) {
    switch (icon) {
    case TBoxIcon::warning:
        return SDL_MESSAGEBOX_WARNING;
    case TBoxIcon::information:
        return SDL_MESSAGEBOX_INFORMATION;
    default:
        return SDL_MESSAGEBOX_ERROR;
    }
}

} // namespace

void show_sdl_message_box(const std::string& caption, const std::string& text, TBoxIcon icon) {
    std::string utf8_caption = cp1250_to_utf8(caption), utf8_text = cp1250_to_utf8(text);
    // Without a display the box cannot appear; the terminal still gets the message.
    if (SDL_ShowSimpleMessageBox(box_flags(icon), utf8_caption.c_str(), utf8_text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", utf8_caption.c_str(), utf8_text.c_str());
}

void use_sdl_message_boxes() {
    set_message_box_handler(show_sdl_message_box);
}
