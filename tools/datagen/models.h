// The OBJ models of the game, written as text.
#pragma once

#include <string>

std::string make_bevelled_cube_obj(); // kl.obj
std::string make_plain_cube_obj();    // klp.obj
std::string make_bomb_obj();          // bomba.obj
std::string make_logo_obj();          // logo.obj
