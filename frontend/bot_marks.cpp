/*
 * Defines the bot's shared marks record and the demo's footer line.
 */
#include "frontend/bot_marks.h"

TBotMarks bot_marks;

const char* const demo_leave_text = "PRESS ANY KEY TO RETURN TO THE TITLE";
