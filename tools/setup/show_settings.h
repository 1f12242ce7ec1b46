// A readable listing of the settings for people: keys by name, the player name in UTF-8.
#pragma once

#include "config/ini_settings.h"
#include "config/settings.h"

#include <string>

std::string describe_settings(const TGameSettings& settings);
// The same for the keys of Quadrelon.ini, as the file writes their values.
std::string describe_ini_settings(const TIniSettings& settings);
