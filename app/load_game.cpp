/*
 * Runs the program's start-up in two calls. load_configuration reads both settings files.
 * load_game then brings up sound, block sets, scores, models, drawing and input, and ends on the
 * title screen. Each step that fails returns false at once and skips everything after it.
 */
#include "app/load_game.h"

#include "app/session.h"
#include "assets/model_table.h"
#include "base/game_folders.h"
#include "base/random.h"
#include "config/ini_file.h"
#include "config/play_settings.h"
#include "config/settings.h"
#include "config/settings_file.h"
#include "core/block_sets.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/how_to_play.h"
#include "frontend/mouse.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "input/keyboard.h"
#include "sound/sound.h"

#include <filesystem>

namespace {

// An installed game's first start: the settings quadrelon-setup would write, saved at close.
bool first_start_of_installed_game() {
    std::error_code error;
    // symlink_status looks at the path itself, so a dangling link still counts as an existing
    // file.
    return game_folders.layout == TLayout::installed &&
           !std::filesystem::exists(std::filesystem::symlink_status(config_file(settings_file_name), error));
}

// Nothing played yet: no name on the high-score table, no replay saved.
bool nothing_played_yet() {
    for (const THighScoreEntry& entry : front.high_scores)
        if (!entry.entry_name.empty()) return false;
    std::error_code error;
    // Because of the error code, a missing replays folder gives an empty loop instead of throwing,
    // and so counts as nothing played.
    for (const auto& entry : std::filesystem::directory_iterator(player_file("replays"), error))
        if (entry.path().extension() == ".qrp") return false;
    return true;
}

} // namespace

bool load_configuration() {
    if (first_start_of_installed_game()) {
        settings = default_settings();
    } else if (!load_settings()) {
        return false;
    }
    load_ini_settings(session.ini_file);
    play_settings = play_settings_of(ini_settings);
    match_well_preset(); // a well the size of a preset goes by its name from the start
    return true;
}

bool load_game(TSoundLibrary& sound, TKeySource& keys, const std::function<bool()>& draw_setup) {
    set_sound_library(&sound);
    if (!start_sound(settings.sound_output == 1, settings.sound_volume)) return false;
    seed_random_from_clock();
    if (!list_block_sets()) return false;
    load_high_scores();
    // Must follow load_high_scores, because it reads the names in front.high_scores.
    how_to_play.first_start = nothing_played_yet();
    if (!load_models()) return false;
    allocate_particle_pool();
    if (draw_setup && !draw_setup()) return false;
    size_logo_letters(logo_letter_count());
    game.tick_count = 0;
    clear_mouse_state();
    // The key source goes in before initialize_keyboard.
    set_key_source(&keys);
    initialize_keyboard();
    return_to_title();
    return true;
}
