/*
 * Holds the single input record the processing tick fills each tick.
 */
#include "core/player_input.h"

TPlayerInput player_input;
