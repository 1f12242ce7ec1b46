// Texts of the game are Windows-1250 bytes; the desktop and our tools speak UTF-8.
#pragma once

#include <optional>
#include <string>

std::string cp1250_to_utf8(const std::string& text);
// Empty when the text holds a character that Windows-1250 cannot store.
std::optional<std::string> utf8_to_cp1250(const std::string& text);
