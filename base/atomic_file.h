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

// As write_file_atomically, but only while no file has the name path: the finished file is linked
// to it (where the file system has no links, the name is created empty and exclusively and the file
// renamed over it), so of two saves racing for one name exactly one gets it. False with errno
// EEXIST when the name is taken (nothing is left behind then either).
bool write_new_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes);

// The longest name of a file within its folder on Linux file systems, in bytes.
constexpr size_t longest_file_name = 255;

// file_name, or as much of its start as leaves room bytes for a suffix within longest_file_name:
// the stem of a name made from a file's name (its temporaries, its lock), so a file whose own name
// is near the limit can still have them.
std::string name_stem_with_room(const std::string& file_name, size_t room);

// Far beyond any configuration or high-score file the game writes.
constexpr size_t largest_game_file_bytes = 1 << 20;

// The whole file, or false with errno telling why when it cannot be opened or read or holds more
// than largest bytes (EFBIG; a device that never ends included).
bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes,
                     size_t largest = largest_game_file_bytes);
// The first count bytes of the file (all of a shorter one), or false with errno telling why when
// it cannot be opened or read.
bool read_file_start(const std::string& path, std::vector<uint8_t>& bytes, size_t count);
