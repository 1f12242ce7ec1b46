// A .zkloc as the game reads it at a new game; a set the game accepts is then played for two
// seconds with keys held, so a piece the reader lets through cannot break the game later.
#include "app/process_tick.h"
#include "app/session.h"
#include "base/random.h"
#include "config/settings.h"
#include "core/block_sets.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "fuzz_support.h"
#include "input/keyboard.h"
#include "input/scripted_keys.h"
#include "sound/recording_sound.h"
#include "sound/sound.h"

namespace {

constexpr int32_t ticks_played = 120;

void play_a_little(TScriptedKeys& keys, uint8_t key_choice) {
    for (int32_t tick = 0; tick < ticks_played && game.game_in_progress; ++tick) {
        keys.release_all();
        // The first byte of the file picks which game keys are held, a different set every 32 ticks.
        const int32_t slot = (key_choice + tick / 32) % (key_turn_modifier + 1);
        keys.set(settings.keys[slot], true);
        keys.set(settings.keys[key_drop], tick % 7 == 0);
        process_tick();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    static TScriptedKeys keys;
    static TRecordingSound sound;
    reset_session();
    settings = default_settings(); // the default keys, so the held keys move and turn the piece
    set_key_source(&keys);
    set_sound_library(&sound);
    sound.plays.clear();
    fix_clock_seed(size);
    allocate_particle_pool();
    write_fuzz_file("Klocki/fuzz.zkloc", data, size);
    game.block_set_names = {"fuzz"};
    // The game's own largest and narrowest wells.
    settings.well_width = size % 2 ? 15 : 1;
    settings.well_depth = size % 2 ? 15 : 3;
    settings.well_height = 20;
    settings.bonuses = 1;
    if (!start_new_game()) return 0; // reads the file; a set it refuses starts no game
    play_a_little(keys, size > 0 ? data[0] : 0);
    return 0;
}
