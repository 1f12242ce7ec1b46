// The DAILY CHALLENGE page drawn in the 800 x 480 units of the flat screen: today's date and
// setup, what today's attempt came to, the streaks and the best days.
#pragma once

void draw_daily_page();
