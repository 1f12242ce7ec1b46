// The lesson's page over the title menu: its steps, each marked when done once, a chosen one
// starting the lesson there, and BACK.
#pragma once

#include <string>

// Opens the page with a note over the steps (the lesson's own when empty).
void open_lesson_page(const std::string& note);
// The page's menu step: a chosen step starts the lesson there, Escape or BACK returns to the
// title menu.
void lesson_page_step();
