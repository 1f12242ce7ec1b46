// The game finds its data from where its binary lies, wherever the folder was copied or installed.
#pragma once

#include <string>

// The folder that holds the running binary (from /proc/self/exe); empty when it cannot be told.
std::string program_folder();
// Sets game_folders for the binary's layout, makes an installed game's player folders and works
// in the data folder from then on. False with the reason in problem when that cannot be.
bool enter_game_folders(std::string& problem);
