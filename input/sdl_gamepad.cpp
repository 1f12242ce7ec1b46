/*
 * Presents every open SDL game controller as one combined TPadState. The event watch only records
 * plugging changes and button-down presses. Each read reconciles the pads list when plugging
 * changed, ORs the buttons of all pads, takes each axis from the pad pushed furthest, and passes
 * the buttons through TKeyTaps, so a press released between two reads still shows once. The pads
 * list holds the controllers this object opened, and the destructor closes them.
 */
#include "input/sdl_gamepad.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct TButtonPair {
    SDL_GameControllerButton sdl;
    TPadControl control;
};

// Only these SDL buttons map to controls; both read and the event watch ignore any others.
constexpr TButtonPair button_pairs[] = {
    {SDL_CONTROLLER_BUTTON_A, pad_a},
    {SDL_CONTROLLER_BUTTON_B, pad_b},
    {SDL_CONTROLLER_BUTTON_X, pad_x},
    {SDL_CONTROLLER_BUTTON_Y, pad_y},
    {SDL_CONTROLLER_BUTTON_BACK, pad_back},
    {SDL_CONTROLLER_BUTTON_START, pad_start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, pad_dpup},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, pad_dpdown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, pad_dpleft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, pad_dpright},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, pad_leftshoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, pad_rightshoulder},
};

// Element i is the SDL axis read into state.axes[i], so this order must agree with the numbering
// of the pad axes.
constexpr SDL_GameControllerAxis axis_of[pad_axis_count] = {
    SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

int32_t family_of(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
        return pad_family_xbox_360;
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return pad_family_xbox_one;
    case SDL_CONTROLLER_TYPE_PS3:
        return pad_family_ps3;
    case SDL_CONTROLLER_TYPE_PS4:
        return pad_family_ps4;
    case SDL_CONTROLLER_TYPE_PS5:
        return pad_family_ps5;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        return pad_family_nintendo;
    default:
        return pad_family_other;
    }
}

// Of two pads, the one pushed further decides the axis.
int16_t further(int16_t a, int16_t b) {
    // Comparing in int32_t gives -32768 a magnitude. On a tie a is kept, so the earlier pad wins:
    // a = -20000 and b = 15000 give -20000.
    return std::abs(int32_t{b}) > std::abs(int32_t{a}) ? b : a;
}

} // namespace

int32_t pad_control_from_sdl_button(int32_t button) {
    for (const TButtonPair& pair : button_pairs)
        if (pair.sdl == button) return pair.control;
    return pad_none;
}

TSdlPads::TSdlPads(SDL_Window* window) : window(window) {
    // If the subsystem fails to start, no watch is added, read reports no pads and nothing held,
    // and the destructor does nothing.
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (started) SDL_AddEventWatch(watch_event, this);
}

TSdlPads::~TSdlPads() {
    if (!started) return;
    SDL_DelEventWatch(watch_event, this);
    for (SDL_GameController* pad : pads)
        SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Opening a pad inside the event watch would reenter SDL's joystick code, so the watch only notes
// what happened and the next read opens and closes.
int TSdlPads::watch_event(void* pads, SDL_Event* event) {
    auto* self = static_cast<TSdlPads*>(pads);
    if (event->type == SDL_CONTROLLERDEVICEADDED || event->type == SDL_CONTROLLERDEVICEREMOVED)
        self->plugging_changed = true;
    if (event->type == SDL_CONTROLLERBUTTONDOWN) {
        const int32_t control = pad_control_from_sdl_button(event->cbutton.button);
        // The control number is queued as if it were a key code. read later applies the taps to a
        // control-indexed array, so the numbers line up.
        if (control != pad_none) note_key_press(self->taps, static_cast<uint8_t>(control));
    }
    return 0;
}

void TSdlPads::open_new_pads() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        // Pads are matched by instance id rather than device index, since the index of an already
        // open pad can change as devices come and go.
        const bool open = std::any_of(pads.begin(), pads.end(), [id](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
        });
        if (open) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(index)) pads.push_back(pad);
    }
}

void TSdlPads::close_pulled_pads() {
    std::erase_if(pads, [](SDL_GameController* pad) {
        if (SDL_GameControllerGetAttached(pad)) return false;
        SDL_GameControllerClose(pad);
        return true;
    });
}

bool TSdlPads::read(TPadState& state) {
    state = {};
    // Without the subsystem, read still reports success, so poll_gamepad takes this zeroed state
    // instead of treating it as a failed read.
    if (!started) return true;
    // Pulled pads are closed before new ones are opened, so the pads list holds only attached
    // controllers when it is counted.
    if (plugging_changed) {
        plugging_changed = false;
        close_pulled_pads();
        open_new_pads();
    }
    state.connected = static_cast<int32_t>(pads.size());
    if (!pads.empty()) state.family = family_of(pads.front());
    // Out of focus, the pad count and family still show but buttons and axes stay zero. Queued
    // presses are also dropped, so they do not fire when focus returns.
    if (!window || SDL_GetKeyboardFocus() != window) {
        clear_key_taps(taps);
        return true;
    }
    // TKeyStates serves as a 256-entry array indexed by control number, the form that
    // apply_key_taps works on.
    TKeyStates buttons{};
    for (SDL_GameController* pad : pads) {
        for (const TButtonPair& pair : button_pairs)
            if (SDL_GameControllerGetButton(pad, pair.sdl)) buttons[pair.control] = true;
        for (int32_t axis = 0; axis < pad_axis_count; ++axis)
            state.axes[axis] = further(state.axes[axis], SDL_GameControllerGetAxis(pad, axis_of[axis]));
    }
    // A pending press whose button is already up shows as held in this read only; apply_key_taps
    // keeps this result to compare against the next read.
    apply_key_taps(taps, buttons);
    // Only indices below pad_button_count are copied. The triggers and the stick's d-pad come from
    // the axes in pad_controls instead.
    for (int32_t control = pad_a; control < pad_button_count; ++control)
        state.buttons[control] = buttons[control];
    return true;
}
