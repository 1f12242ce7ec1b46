// Modal message boxes, reached through a handler the program installs: the window shows real
// boxes, tests record them, tools print them.
#pragma once

#include <functional>
#include <string>

enum class TBoxIcon { error, warning, information };

// caption and text are Windows-1250 bytes.
using TMessageBoxHandler = std::function<void(const std::string& caption, const std::string& text, TBoxIcon icon)>;

void set_message_box_handler(TMessageBoxHandler handler);
void show_message_box(const std::string& caption, const std::string& text, TBoxIcon icon = TBoxIcon::error);

// The text of a box that ends the program or reports a lost save: the game's own text as it
// stands, then on a line of its own, in English, what is wrong and what to do.
std::string with_help_line(const std::string& text, const std::string& help);

// Help lines about a file. Paths are names on disk (UTF-8) and are shown in Windows-1250.
// "<path> is missing. <remedy>" for a file that does not exist, else
// "<path> cannot be read (<reason of error>). <remedy>"; error is an errno value.
std::string unreadable_file_help(const std::string& path, int error, const std::string& remedy);
// "<path> is damaged: <what>. <remedy>"
std::string damaged_file_help(const std::string& path, const std::string& what, const std::string& remedy);
// "<path> could not be written (<reason>). <lost>; make its folder writable or free some disk
// space." Called right after the write that failed: the reason is that of errno.
std::string failed_save_help(const std::string& path, const std::string& lost);

// What to do about a missing or damaged file of the game's own data.
inline constexpr const char* reinstall_remedy = "Reinstall the game to restore it.";
