// The loading sequence, run behind the please-wait window once the GL context is current.
#pragma once

class TSoundLibrary;
class TKeySource;

// Sound and samples, the random seed, the block sets, textures, models, particle pool, fixed GL
// state, display lists, the keyboard and the title screen. False after the message box of the
// first failure: the program ends without saving.
bool load_game_data(TSoundLibrary& sound, TKeySource& keys);
