/*
 * Defines the one replay-marks record, its lines starting empty.
 */
#include "frontend/replay_marks.h"

TReplayMarks replay_marks;
