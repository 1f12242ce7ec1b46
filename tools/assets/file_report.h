// One JSON line about a game file, read with the game's own readers.
#pragma once

#include <string>

struct TFileReport {
    std::string json;     // one object, UTF-8
    bool refused = false; // the game would not take the file
};

// The kind follows the extension: .tga, .obj, .zkloc, .rek, .kfg or .wav.
TFileReport report_file(const std::string& path);
