// Names of the keyboard scan codes, shared by the setup tool and the headless runner's scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The key's name ("LCTRL", "KP_MINUS", "F1"), or its number as text when it has none.
std::string key_name(int32_t code);
// A scan code number 1 .. 255, or a name in any letter case (digit keys are DIGIT0 .. DIGIT9).
std::optional<int32_t> key_code_from_name(const std::string& name);
