// A puzzle pack written in the form the game reads.
#pragma once

#include "core/puzzle_file.h"

#include <string>

std::string puzzle_pack_text(const TPuzzlePack& pack);
std::string puzzle_text(const TPuzzle& puzzle);
