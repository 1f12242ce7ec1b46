/*
 * Finds the folder of the running binary through the /proc/self/exe link and makes the data folder
 * the current directory, so later relative paths resolve there.
 */
#include "shell/program_folder.h"

#include "base/game_folders.h"

#include <filesystem>
#include <system_error>

std::string program_folder() {
    std::error_code error;
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return binary.parent_path().string();
}

bool enter_game_folders(std::string& problem) {
    game_folders = folders_of_program(program_folder(), problem);
    if (!problem.empty()) return false;
    std::error_code error;
    // An empty data folder fails with problem left empty.
    if (game_folders.data.empty()) return false;
    std::filesystem::current_path(game_folders.data, error);
    if (error) return false;
    make_player_folders(game_folders); // a read-only home still plays; its saves say they failed
    return true;
}
