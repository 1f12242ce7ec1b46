// Where the game's files are. A portable game folder holds everything beside the binary, and the
// game works in it. An installed game (binary in PREFIX/bin, data in PREFIX/share/quadrelon) works
// in its read-only data folder and keeps each player's files in the player's home, as the XDG
// base directories say.
#pragma once

#include <string>

enum class TLayout { portable, installed };

struct TGameFolders {
    TLayout layout = TLayout::portable;
    std::string data;   // dane/ and the shipped Klocki/: the folder the game works in
    std::string config; // Quadrelon.kfg and Quadrelon.ini; empty: the folder the game works in
    std::string player; // high scores, the player's own block sets, screenshots; empty: likewise
};

extern TGameFolders game_folders;

// The installed data folder, relative to the binary's folder.
inline constexpr const char* installed_data_from_binary = "../share/quadrelon";

// A file of the config folder, and a file (or folder) of the player's folder, as paths to open.
std::string config_file(const std::string& name);
std::string player_file(const std::string& relative);

// Where a help text tells the player to run quadrelon-setup: " (in the game folder)" for a
// portable game; an installed one edits the player's settings from anywhere, so "".
const char* where_to_run_setup();

// An XDG base folder: the variable's value when it is an absolute path, else HOME's fallback
// ("" when HOME is not absolute either). A relative or empty value is ignored, as XDG says.
std::string xdg_base_folder(const char* value, const char* home, const char* fallback_under_home);

// The layout of a binary in program_folder: portable when dane/ lies beside it, installed when
// the installed data folder has dane/, else portable (the usual messages then name what is
// missing). Installed folders come from XDG_CONFIG_HOME, XDG_DATA_HOME and HOME; a player
// without any gets empty folders and the reason in problem.
TGameFolders folders_of_program(const std::string& program_folder, std::string& problem);

// The player's folders of an installed game, made where missing (mode 0700, as XDG asks);
// false when one cannot be made (a read-only home): the game still plays, and each save that
// fails says so.
bool make_player_folders(const TGameFolders& folders);

// Makes each missing folder on the way to path with mode 0700 (folders that exist keep their
// mode); false when one cannot be made.
bool make_private_folder(const std::string& path);
