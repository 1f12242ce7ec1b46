/*
 * Sends every message box through one replaceable handler. By default the handler prints the
 * caption and text on one stderr line, converted from Windows-1250 to UTF-8.
 */
#include "frontend/message_box.h"

#include "frontend/cp1250.h"

#include <cstdio>

namespace {

void print_to_stderr(const std::string& caption, const std::string& text, TBoxIcon) {
    std::fprintf(stderr, "%s: %s\n", cp1250_to_utf8(caption).c_str(), cp1250_to_utf8(text).c_str());
}

TMessageBoxHandler message_box_handler = print_to_stderr;

} // namespace

void set_message_box_handler(TMessageBoxHandler handler) {
    // An empty handler restores the stderr printer, so show_message_box never calls an empty
    // std::function.
    message_box_handler = handler ? std::move(handler) : print_to_stderr;
}

void show_message_box(const std::string& caption, const std::string& text, TBoxIcon icon) {
    message_box_handler(caption, text, icon);
}
