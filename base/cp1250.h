// Texts of the game are Windows-1250 bytes; the desktop and our tools speak UTF-8.
#pragma once

#include <optional>
#include <string>

std::string cp1250_to_utf8(const std::string& text);
// Empty when the text holds a character that Windows-1250 cannot store.
std::optional<std::string> utf8_to_cp1250(const std::string& text);
// The letters of a UTF-8 name (a file name) as the game's font shows them: each character in
// Windows-1250 where the code page has it, else '?'. Bytes that are not UTF-8 are taken as
// Windows-1250 already; control characters become '?'. Only for showing: files keep their names.
std::string utf8_to_cp1250_for_display(const std::string& text);
