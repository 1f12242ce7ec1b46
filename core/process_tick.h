// The fixed step of all logic, 60 times a second: the game or the front end, then the work of
// every tick.
#pragma once

void process_tick();
