// What `quadrelon --help` prints, made from the program's own tables: the options of the command
// line and the actions of the controls page with their default keys.
#pragma once

#include <string>

std::string shell_help_text();
