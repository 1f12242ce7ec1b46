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
