// The kind of game that runs now: what drives it (the player, a replay, the bot, the lesson) and,
// for the player's own games, what the state records.
#pragma once

#include "frontend/game_kinds.h"

TGameKind game_kind();
const TGameKindRules& game_rules();
