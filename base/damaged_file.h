// A player's file the game cannot make sense of is kept under a name of its own before a new one
// takes its place, so nothing the player saved is lost.
#pragma once

#include <cstdint>
#include <string>

// Renames path to the first free name of path.damaged, path.damaged-2, ... and tells that name in
// aside; false, with errno telling why, when the file stays where it is.
bool set_damaged_file_aside(const std::string& path, std::string& aside);
// Sets the damaged file aside and tells the player in a box under caption: what is wrong with it,
// and where it is kept, or else stuck (what happens as it could not be renamed). True when kept.
bool report_damaged_file(const std::string& caption, const std::string& path, const std::string& problem,
                         const std::string& stuck);
// Whether a text file starts "HEADER N" with N above version: a file of a newer build, which this
// one must neither read nor replace.
bool written_by_newer_version(const std::string& text, const std::string& header, int64_t version);
