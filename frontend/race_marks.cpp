/*
 * Defines the one race-marks record, starting at its defaults.
 */
#include "frontend/race_marks.h"

TRaceMarks race_marks;
