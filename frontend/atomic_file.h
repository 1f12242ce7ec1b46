// Whole-file replacement that never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes bytes to a temporary file in the same folder, flushes it and renames it over path (over
// the file a link at path leads to).
// On any failure returns false, removes the temporary file and leaves the old file untouched.
bool write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes);

// The whole file, or false when it cannot be opened or read.
bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes);
