/*
 * Runs the loading steps in a fixed order and returns false at the first step that reports
 * failure; the steps with no result cannot stop the loading.
 */
#include "shell/load_game_data.h"

#include "assets/model_table.h"
#include "assets/textures.h"
#include "core/block_sets.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "core/random.h"
#include "frontend/mouse.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "input/keyboard.h"
#include "render/render.h"
#include "sound/sound.h"

bool load_game_data(TSoundLibrary& sound, TKeySource& keys) {
    set_sound_library(&sound);
    if (!fmodstart()) return false;
    seed_random_from_clock();
    if (!list_block_sets()) return false;
    if (!load_textures()) return false;
    if (!load_models()) return false;
    allocate_particle_pool();
    set_fixed_gl_state();
    game.tick_count = 0;
    clear_mouse_state();
    build_display_lists();
    size_logo_letters(logo_letter_count());
    // The key source is set before Initialize and return_to_title, the last two steps of the
    // sequence.
    set_key_source(&keys);
    Initialize();
    return_to_title();
    return true;
}
