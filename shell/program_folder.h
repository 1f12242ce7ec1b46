// The game finds its data beside its binary, wherever the folder was copied to.
#pragma once

#include <string>

// The folder that holds the running binary (from /proc/self/exe); empty when it cannot be told.
std::string program_folder();
// Makes that folder the current one; false when it cannot.
bool enter_program_folder();
