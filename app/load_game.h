// The one loading sequence of the game, shared by the window, quadrelon-sim, the fuzz targets and
// the tests: what start-up reads and sets up, in its order.
#pragma once

#include <functional>

class TSoundLibrary;
class TKeySource;

// Reads Quadrelon.kfg into the settings, false after its message box (an installed game without
// one yet takes the default settings and writes them at close); then Quadrelon.ini into
// ini_settings (missing: the defaults; a bad value: a line on standard error and its default).
// The title menu's well preset starts at "USER".
bool load_configuration();

// After the configuration: sound and its samples, the random seed, the block sets and the
// selected set's high scores, the models, the particle pool, then draw_setup where there is
// drawing (textures, fixed GL state, display lists: the window gives it, the runner none), the
// logo's letters, the pointer, the keyboard and the title screen. False after the message box of
// the first failure: the program ends without saving.
bool load_game(TSoundLibrary& sound, TKeySource& keys, const std::function<bool()>& draw_setup = {});
