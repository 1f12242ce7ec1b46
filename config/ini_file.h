// Quadrelon.ini: `key = value` lines and `#` comments. A rewrite keeps every line it does not
// understand where it was, puts the current value into the lines of known keys and adds the known
// keys the file lacks at its end.
#pragma once

#include "base/game_folders.h"
#include "config/ini_settings.h"

#include <string>
#include <vector>

inline constexpr const char* ini_file_name = "Quadrelon.ini";

// A line as read; key is set for a line of a known key, which a rewrite writes anew.
struct TIniLine {
    std::string text;
    const TIniKey* key = nullptr;
};

struct TIniRead {
    TIniSettings settings;               // the file's values over the defaults
    std::vector<TIniLine> lines;         // empty for a missing file
    bool may_replace = true;             // false when the file exists but cannot be read: it is left alone
    std::vector<std::string> complaints; // one line per bad value or a read failure, naming the file
};

// The settings held by text; a bad value is a complaint and leaves the key at its default. A UTF-8
// byte-order mark at the start is skipped (and a rewrite leaves it out).
TIniRead parse_ini_text(const std::string& text, const std::string& path);
// The file at path; a missing file is all defaults with no complaint.
TIniRead read_ini_file(const std::string& path);
// The text of lines with the values of settings; the known keys the lines lack follow them.
std::string ini_text(const std::vector<TIniLine>& lines, const TIniSettings& settings);

// Fills ini_settings from the file and keeps what was read in loaded for the save; complaints go
// to standard error. Nothing is written.
void load_ini_settings(TIniRead& loaded, const std::string& path = config_file(ini_file_name));
// Replaces the file with the lines of loaded and ini_settings; a failure goes to standard error
// and leaves the old file. A file that could not be read at loading is not replaced.
void save_ini_settings(const TIniRead& loaded, const std::string& path = config_file(ini_file_name));
