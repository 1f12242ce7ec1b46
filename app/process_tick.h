// The fixed step of all logic, 60 times a second: the game or the front end, then the work of
// every tick.
#pragma once

void process_tick();
// Fills the player input record from the last poll of the keyboard and the pads, the key slots of
// the settings, the pad bindings of Quadrelon.ini and the pointer's click latch, as each tick does before the game steps.
void read_player_input();
