/*
 * Sends every message box through one replaceable handler, which prints to standard error until
 * another is installed. The help functions build the English line under a box, showing paths and
 * system reasons in Windows-1250.
 */
#include "base/message_box.h"

#include "base/cp1250.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void print_to_stderr(const std::string& caption, const std::string& text, TBoxIcon) {
    std::fprintf(stderr, "%s: %s\n", cp1250_to_utf8(caption).c_str(), cp1250_to_utf8(text).c_str());
}

// The default handler converts both texts to UTF-8 for the terminal.
TMessageBoxHandler message_box_handler = print_to_stderr;

std::string shown_path(const std::string& path) {
    return utf8_to_cp1250_for_display(path);
}

// The system's words for an errno value (English: the game never switches the C locale).
std::string reason_of(int error) {
    return utf8_to_cp1250_for_display(std::strerror(error));
}

} // namespace

void set_message_box_handler(TMessageBoxHandler handler) {
    // An empty handler restores printing, so show_message_box always has something to call.
    message_box_handler = handler ? std::move(handler) : print_to_stderr;
}

void show_message_box(const std::string& caption, const std::string& text, TBoxIcon icon) {
    message_box_handler(caption, text, icon);
}

std::string with_help_line(const std::string& text, const std::string& help) {
    return text + "\n" + help;
}

std::string unreadable_file_help(const std::string& path, int error, const std::string& remedy) {
    // A missing file gets its own wording instead of the system's reason.
    if (error == ENOENT) return shown_path(path) + " is missing. " + remedy;
    return shown_path(path) + " cannot be read (" + reason_of(error) + "). " + remedy;
}

std::string damaged_file_help(const std::string& path, const std::string& what, const std::string& remedy) {
    return shown_path(path) + " is damaged: " + what + ". " + remedy;
}

std::string failed_save_help(const std::string& path, const std::string& lost) {
    // errno is read first, since building the text calls functions that may change it.
    const int error = errno;
    return shown_path(path) + " could not be written (" + reason_of(error) + "). " + lost +
           "; make its folder writable or free some disk space.";
}
