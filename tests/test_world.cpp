/*
 * Gives each test a known process state. The session is reset, the generator gets a fixed seed,
 * the scripted keys and recording sound are plugged in, and message boxes go into boxes instead of
 * being shown.
 */
#include "app/process_tick.h"
#include "app/session.h"
#include "base/message_box.h"
#include "base/random.h"
#include "input/keyboard.h"
#include "sound/sound.h"
#include "test_support.h"

TTestWorld::TTestWorld() {
    reset_session();
    seed_random(12345);
    set_key_source(&keys);
    set_sound_library(&sound);
    sound_state.started = true;
    set_message_box_handler([this](const std::string& caption, const std::string& text, TBoxIcon) {
        boxes.push_back({caption, text});
    });
}

TTestWorld::~TTestWorld() {
    // Unhooks first, because the handler captures this and must not outlive the world.
    set_message_box_handler(nullptr);
    set_sound_library(nullptr);
    set_key_source(nullptr);
}

void TTestWorld::poll(std::initializer_list<int> keys_down) {
    // Releasing everything first means only the listed keys are held. The keyboard is polled
    // before the player input is read.
    keys.release_all();
    for (int code : keys_down) keys.set(code, true);
    poll_keyboard();
    read_player_input();
}
