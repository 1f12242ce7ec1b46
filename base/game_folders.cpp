/*
 * Decides where data, settings and player files live, and turns names into paths there.
 * folders_of_program picks the layout from what lies beside the binary and, for an installed game,
 * derives folders from the XDG variables and HOME. The result is meant for the global
 * game_folders, which config_file, player_file and where_to_run_setup read. An empty config or
 * player folder makes a joined path the bare name, relative to the working folder.
 */
#include "base/game_folders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

TGameFolders game_folders;

namespace {

std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

bool is_folder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool absolute(const char* path) {
    return path && path[0] == '/';
}

} // namespace

bool make_private_folder(const std::string& path) {
    if (path.empty()) return false;
    fs::path made;
    // Walks the path part by part: "/a/b" is made as "/", then "/a", then "/a/b".
    for (const fs::path& part : fs::path(path)) {
        made /= part;
        if (is_folder(made)) continue;
        // A mkdir that fails while the folder now exists, for example one made meanwhile by
        // another process, still counts as done.
        if (::mkdir(made.c_str(), 0700) != 0 && !is_folder(made)) return false;
    }
    return true;
}

std::string config_file(const std::string& name) {
    return joined(game_folders.config, name);
}

std::string player_file(const std::string& relative) {
    return joined(game_folders.player, relative);
}

const char* where_to_run_setup() {
    return game_folders.layout == TLayout::portable ? " (in the game folder)" : "";
}

std::string xdg_base_folder(const char* value, const char* home, const char* fallback_under_home) {
    // Only an absolute value counts; a relative or empty one falls through to HOME.
    if (absolute(value)) return value;
    if (!absolute(home)) return "";
    // HOME "/home/p" with ".local/share" gives "/home/p/.local/share".
    return fs::path(home).append(fallback_under_home).lexically_normal().string();
}

TGameFolders folders_of_program(const std::string& program_folder, std::string& problem) {
    TGameFolders folders;
    folders.data = program_folder;
    const fs::path installed_data = fs::path(program_folder) / installed_data_from_binary;
    // dane/ beside the binary wins, so a portable folder stays portable even when an installed
    // data folder also exists.
    if (program_folder.empty() || is_folder(fs::path(program_folder) / "dane") ||
        !is_folder(installed_data / "dane"))
        return folders;
    folders.layout = TLayout::installed;
    folders.data = installed_data.lexically_normal().string();
    const char* home = std::getenv("HOME");
    const std::string config = xdg_base_folder(std::getenv("XDG_CONFIG_HOME"), home, ".config");
    const std::string data = xdg_base_folder(std::getenv("XDG_DATA_HOME"), home, ".local/share");
    // The layout stays installed with empty player folders, so files are read and written relative
    // to the data folder, and problem says why.
    if (config.empty() || data.empty()) {
        problem = "Neither XDG_CONFIG_HOME and XDG_DATA_HOME nor HOME name a folder (an absolute "
                  "path) for your settings and high scores. Set HOME.";
        return folders;
    }
    folders.config = config + "/quadrelon";
    folders.player = data + "/quadrelon";
    return folders;
}

bool make_player_folders(const TGameFolders& folders) {
    if (folders.layout != TLayout::installed) return true;
    // Making player/Klocki also makes the player folder itself.
    return make_private_folder(folders.config) && make_private_folder(folders.player + "/Klocki");
}
