/*
 * Implements the shared test helpers: a scratch folder per object, whole-file byte reading and
 * writing, splitting a box text into design text and help line, and the expected tail of a
 * rewritten ini file.
 */
#include "test_support.h"

#include "config/ini_settings.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

TScratchDir::TScratchDir() {
    static std::atomic<int> counter{0};
    path = std::filesystem::temp_directory_path() /
           ("quadrelon-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TScratchDir::~TScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string design_text_of(const std::string& box_text) {
    // Splits at the last line feed, so "A\nB\nC" gives design text "A\nB" and help line "C". With
    // no line feed the whole text is design text and the help line is empty.
    const size_t end = box_text.rfind('\n');
    return end == std::string::npos ? box_text : box_text.substr(0, end);
}

std::string help_line_of(const std::string& box_text) {
    const size_t end = box_text.rfind('\n');
    return end == std::string::npos ? "" : box_text.substr(end + 1);
}

std::string later_ini_defaults() {
    std::string lines;
    const TIniSettings defaults;
    bool after = false;
    for (const TIniKey& key : ini_keys) {
        if (after) lines += std::string(key.name) + " = " + print_ini_value(key, defaults.*key.field) + "\n";
        // Set only after the key is handled, so window_display itself is left out. If no key has
        // that name, the result is empty.
        after = after || std::string(key.name) == "window_display";
    }
    return lines;
}
