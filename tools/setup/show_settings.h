// A readable listing of the settings for people: keys by name, the player name in UTF-8.
#pragma once

#include "config/settings.h"

#include <string>

std::string describe_settings(const TGameSettings& settings);
