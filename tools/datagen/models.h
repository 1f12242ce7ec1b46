// The OBJ models of the game, written as text.
#pragma once

#include <string>
#include <vector>

std::string make_bevelled_cube_obj(); // kl.obj
std::string make_plain_cube_obj();    // klp.obj
std::string make_bomb_obj();          // bomba.obj
std::string make_logo_obj();          // logo.obj

// The rows of a title letter's blocks, top row first, '#' a block; empty for a letter the logo lacks.
std::vector<const char*> title_letter_rows(char letter);
