// Block set files Klocki/<name>.zkloc: listing, loading with the weighted draw table, fit check.
#pragma once

#include <string>

// False (after its message box) when there is no block set: the program must end.
bool list_block_sets();
void load_block_set(const std::string& name);
bool block_set_fits();
