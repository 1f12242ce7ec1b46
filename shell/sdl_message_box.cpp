/*
 * Shows the program's message boxes with SDL. use_sdl_message_boxes installs show_sdl_message_box
 * as the handler, which wraps the Windows-1250 text, converts it to UTF-8 and maps the icon to an
 * SDL flag. When SDL fails, the unwrapped message is printed to standard error.
 */
#include "shell/sdl_message_box.h"

#include "base/cp1250.h"
#include "base/message_box.h"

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

std::string wrap_box_text(const std::string& text) {
    std::string out;
    size_t line_start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        out += text[at];
        if (text[at] == '\n') line_start = out.size();
        // A line is broken only once it passes the width, and then at its last space: appending a
        // line's 91st character turns that space into a newline, and the words after it start the
        // next line.
        if (out.size() - line_start <= box_line_width) continue;
        const size_t space = out.rfind(' ', out.size() - 1);
        if (space == std::string::npos || space < line_start) continue;
        out[space] = '\n';
        line_start = space + 1;
    }
    return out;
}

void show_sdl_message_box(const std::string& caption, const std::string& text, TBoxIcon icon) {
    std::string utf8_caption = cp1250_to_utf8(caption), utf8_text = cp1250_to_utf8(text);
    const std::string box_text = cp1250_to_utf8(wrap_box_text(text));
    // Without a display the box cannot appear; the terminal still gets the message.
    if (SDL_ShowSimpleMessageBox(box_flags(icon), utf8_caption.c_str(), box_text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", utf8_caption.c_str(), utf8_text.c_str());
}

void use_sdl_message_boxes() {
    set_message_box_handler(show_sdl_message_box);
}
