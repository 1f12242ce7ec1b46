// Whole-file replacement that never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to a temporary file in the same folder (an unnamed one where the file system
// offers it), flushes it and renames it over path (over the file a link at path leads to), then
// flushes the folder. Temporaries of this file left by a save that was killed are removed first.
// On any failure returns false with errno telling why, removes the temporary file and leaves the
// old file untouched.
bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes);

// Far beyond any configuration or high-score file the game writes.
constexpr size_t largest_game_file_bytes = 1 << 20;

// The whole file, or false with errno telling why when it cannot be opened or read or holds more
// than largest bytes (EFBIG; a device that never ends included).
bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes,
                     size_t largest = largest_game_file_bytes);
