/*
 * Defines the one TFrontEnd record that front_state.h declares as front.
 */
#include "frontend/front_state.h"

TFrontEnd front;
