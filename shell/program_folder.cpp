#include "shell/program_folder.h"

#include <filesystem>
#include <system_error>

std::string program_folder() {
    std::error_code error;
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return binary.parent_path().string();
}

bool enter_program_folder() {
    std::string folder = program_folder();
    if (folder.empty()) return false;
    std::error_code error;
    std::filesystem::current_path(folder, error);
    return !error;
}
