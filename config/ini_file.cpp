/*
 * Reads Quadrelon.ini into a TIniRead that keeps every line beside the values, and writes it back.
 * parse_ini_text splits the text into lines and read_line matches each one against the key table.
 * read_ini_file tells a missing file from an unreadable one. A save needs the TIniRead of an
 * earlier load, because it rewrites that load's lines with the current ini_settings and obeys its
 * may_replace.
 */
#include "config/ini_file.h"

#include "base/atomic_file.h"
#include "base/message_box.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Newlines are not in the set because the line split has already removed them. Stripping the
// carriage return lets files with CRLF endings match their keys. All-blank text gives an empty
// string.
std::string trimmed(const std::string& text) {
    const char* space = " \t\r\f\v";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A bad value as a complaint quotes it: one short line, whatever the file holds.
std::string shown_value(const std::string& value) {
    constexpr size_t longest_shown = 40;
    std::string shown = value.substr(0, longest_shown);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    // A 50-character value shows as its first 40 characters followed by "...".
    return value.size() > longest_shown ? shown + "..." : shown;
}

// Reads one line into read: a known key's value, or nothing for anything else.
void read_line(const std::string& text, int32_t number, const std::string& path, TIniRead& read) {
    TIniLine line{text, nullptr};
    const size_t equals = text.find('=');
    const std::string name = trimmed(text.substr(0, equals));
    // A line with no '=', or whose name starts with '#', is never looked up, so it stays an
    // unknown line that is kept word for word.
    if (equals != std::string::npos && !name.starts_with('#')) line.key = find_ini_key(name);
    if (line.key) {
        const std::string value = trimmed(text.substr(equals + 1));
        std::optional<int32_t> parsed = parse_ini_value(*line.key, value);
        int32_t& field = read.settings.*line.key->field;
        // The field goes back to its default before the value is applied. So when a key appears
        // twice, the last line decides, even if it is bad and an earlier one was good.
        field = TIniSettings{}.*line.key->field;
        if (parsed)
            field = *parsed;
        else
            read.complaints.push_back(path + " line " + std::to_string(number) + ": " + name + " = \"" +
                                      shown_value(value) + "\" is not " + ini_value_range(*line.key) +
                                      "; the default " + print_ini_value(*line.key, field) + " is used");
    }
    read.lines.push_back(line);
}

} // namespace

TIniRead parse_ini_text(const std::string& text, const std::string& path) {
    TIniRead read;
    int32_t number = 0;
    // Editors on Windows may start the file with a UTF-8 byte-order mark; it is no part of a key.
    // Every mark at the start goes, so the first line a rewrite keeps cannot begin with one.
    const std::string_view byte_order_mark = "\xEF\xBB\xBF";
    size_t first = 0;
    while (std::string_view(text).substr(first).starts_with(byte_order_mark))
        first += byte_order_mark.size();
    // Each '\n' ends a line. A last line without one still counts, and a text that ends in '\n'
    // adds no empty line. Line numbers start at 1 after the marks.
    for (size_t start = first; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        read_line(text.substr(start, end - start), ++number, path, read);
        start = end + 1;
    }
    return read;
}

TIniRead read_ini_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (read_whole_file(path, bytes)) return parse_ini_text(std::string(bytes.begin(), bytes.end()), path);
    TIniRead read;
    // A missing file (ENOENT) gives all defaults and leaves may_replace true, so the first save
    // creates the file. Any other failure stops the file from being overwritten.
    if (errno != ENOENT) {
        read.may_replace = false;
        read.complaints.push_back("cannot read " + path + " (" + std::strerror(errno) +
                                  "); the defaults are used and the file is left as it is");
    }
    return read;
}

std::string ini_text(const std::vector<TIniLine>& lines, const TIniSettings& settings) {
    std::string text;
    auto add = [&](const TIniKey& key) {
        text += std::string(key.name) + " = " + print_ini_value(key, settings.*key.field) + "\n";
    };
    // Known-key lines are written anew as "name = value", dropping their old spacing. Other lines
    // keep their text, including any carriage return before the newline.
    for (const TIniLine& line : lines)
        if (line.key)
            add(*line.key);
        else
            text += line.text + "\n";
    // Keys absent from the lines follow in ini_keys order; for a missing file that is every key.
    for (const TIniKey& key : ini_keys)
        if (std::none_of(lines.begin(), lines.end(), [&](const TIniLine& line) { return line.key == &key; }))
            add(key);
    return text;
}

void load_ini_settings(TIniRead& loaded, const std::string& path) {
    loaded = read_ini_file(path);
    for (const std::string& complaint : loaded.complaints)
        std::fprintf(stderr, "Quadrelon: %s\n", complaint.c_str());
    ini_settings = loaded.settings;
}

void save_ini_settings(const TIniRead& loaded, const std::string& path) {
    if (!loaded.may_replace) return;
    const std::string text = ini_text(loaded.lines, ini_settings);
    if (!write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end())))
        show_message_box("Settings", failed_save_help(path, "The settings in it changed in this session are not saved"));
}
