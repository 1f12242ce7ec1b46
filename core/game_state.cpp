/*
 * Defines the single process-wide game record that the header declares extern.
 */
#include "core/game_state.h"

TGame game;
