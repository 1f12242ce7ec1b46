// Helpers for tests of the title screen and the processing tick: a block set file written by
// the test, a working folder for the duration of a test, and one tick with keys held.
#pragma once

#include "app/process_tick.h"
#include "base/key_codes.h"
#include "base/stream_string.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "sound/sound.h"
#include "test_support.h"

#include <filesystem>
#include <initializer_list>
#include <vector>

struct TPieceSource {
    int32_t size_x, size_y, size_z;
    int32_t pivot_x, pivot_y, pivot_z;
    int32_t weight;
    std::vector<uint8_t> cubes; // z outermost, then y, x innermost
};

inline std::vector<uint8_t> block_set_bytes(const std::vector<TPieceSource>& pieces) {
    TByteWriter writer;
    writer.write_i32(static_cast<int32_t>(pieces.size()));
    for (const TPieceSource& piece : pieces) {
        for (int32_t value : {piece.size_x, piece.size_y, piece.size_z, piece.pivot_x, piece.pivot_y,
                              piece.pivot_z, piece.weight})
            writer.write_i32(value);
        for (uint8_t cube : piece.cubes)
            writer.write_u8(cube);
    }
    return writer.bytes;
}

// A single cube and a flat 2 x 2 square.
inline std::vector<TPieceSource> small_pieces() {
    return {{1, 1, 1, 0, 0, 0, 1, {1}}, {2, 1, 2, 0, 0, 0, 1, {1, 1, 1, 1}}};
}

// Makes a folder the current one for the life of the object.
struct TCurrentFolder {
    explicit TCurrentFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TCurrentFolder() { std::filesystem::current_path(previous); }
    std::filesystem::path previous;
};

// A handle in every sample slot, so the recorder hears each play by its number.
inline void give_every_slot_a_sample() {
    sound_state.sounds.resize(9);
    for (int32_t number = 0; number < 9; ++number)
        sound_state.sounds[number].sample = number + 1;
}

// The title screen of a game folder holding the one block set SMALL, with a well of the given size
// and a logo of the given number of letters.
inline void open_title_screen(const std::filesystem::path& folder, int32_t width, int32_t depth,
                              int32_t height, int32_t letters) {
    std::filesystem::create_directory(folder / "Klocki");
    write_bytes(folder / "Klocki" / "SMALL.zkloc", block_set_bytes(small_pieces()));
    game.block_set_names = {"SMALL"};
    settings = default_settings();
    settings.well_width = width;
    settings.well_depth = depth;
    settings.well_height = height;
    allocate_particle_pool();
    give_every_slot_a_sample();
    size_logo_letters(letters);
    load_high_scores();
    return_to_title();
}

// One processing tick with exactly these keys down.
inline void run_tick(TTestWorld& world, std::initializer_list<int> keys_down = {}) {
    world.keys.release_all();
    for (int code : keys_down)
        world.keys.set(code, true);
    process_tick();
}

// A key pressed in one tick; the menu handler acts on it in the next.
inline void press(TTestWorld& world, int key) {
    run_tick(world, {key});
    run_tick(world);
}

