// The window's pads through SDL's virtual joysticks: SDL's own game-controller mapping, buttons and
// axes of several pads read as one, presses shorter than a read, and pads that come and go.
#include "input/sdl_gamepad.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// A virtual pad with every game-controller button and axis, in SDL's order.
struct TVirtualPad {
    // Both masks set one bit per button or axis, marking every one as present. index is what the
    // attach returns, -1 when SDL fails, and the joystick is opened at that index.
    explicit TVirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = type;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Quadrelon test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        joystick = SDL_JoystickOpen(index);
    }
    ~TVirtualPad() { unplug(); }
    // The instance id is read before closing, because detaching takes a device index that has to
    // be found by that id. Clearing joystick first makes a second call, such as the destructor
    // after an explicit unplug, do nothing.
    void unplug() {
        if (!joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick, which, down);
    }
    void axis(SDL_GameControllerAxis which, int16_t value) {
        SDL_JoystickSetVirtualAxis(joystick, which, value);
    }
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

struct SdlPads : testing::Test {
    // Each test gets a fresh SDL with one small window, which must hold the keyboard focus before
    // the pads are created.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("pads", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // The pads count only while the window has the keyboard, as the keys do.
        for (int tries = 0; tries < 200 && SDL_GetKeyboardFocus() != window; ++tries) {
            SDL_RaiseWindow(window);
            SDL_SetWindowInputFocus(window);
            pump();
            // Events are pumped and 10 ms waited on each try, so focus has about two seconds to
            // arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(SDL_GetKeyboardFocus(), window);
        pads = std::make_unique<TSdlPads>(window);
    }
    void TearDown() override {
        // The pads are released before the window they were made for, and before SDL quits.
        pads.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    static void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    TPadState read() {
        // Events are drained first so SDL's joystick state is current. A failed read is reported,
        // but its state is still returned.
        pump();
        TPadState state;
        EXPECT_TRUE(pads->read(state));
        return state;
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<TSdlPads> pads;
};

TEST_F(SdlPads, AVirtualJoystickIsAGameControllerByItself) {
    // A pad attached with the game-controller type is counted with no mapping.
    TVirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    EXPECT_TRUE(SDL_IsGameController(pad.index));
    const TPadState state = read();
    EXPECT_EQ(pads->open_pads(), 1);
    // Named by SDL's words: its buttons carry no labels SDL knows.
    EXPECT_EQ(state.connected, 1);
    EXPECT_EQ(state.family, pad_family_other);
}

// A joystick SDL does not know becomes a pad through a mapping in SDL_GAMECONTROLLERCONFIG.
TEST_F(SdlPads, AMappingFromTheEnvironment) {
    // The pads are dropped so that SDL's joystick subsystem can be started on its own, used to
    // read the unknown pad's GUID, and then quit.
    pads.reset();
    std::string guid(64, '\0');
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
        TVirtualPad unknown(SDL_JOYSTICK_TYPE_UNKNOWN);
        EXPECT_FALSE(SDL_IsGameController(unknown.index));
        // The GUID string is written into a 64-byte buffer and cut at its first zero byte.
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(unknown.joystick), guid.data(), 64);
        guid.resize(guid.find('\0'));
        guid.replace(4, 4, "0000"); // mappings name no CRC of the joystick's name: SDL then ignores it
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    // Its button 3 is "a" and its axis 1 the left stick's x; SDL reads this as it starts.
    setenv("SDL_GAMECONTROLLERCONFIG", (guid + ",Odd pad,a:b3,leftx:a1,platform:Linux,").c_str(), 1);
    // The variable is set only while the new pads start. The pad attached afterwards matches the
    // mapping by its GUID.
    pads = std::make_unique<TSdlPads>(window);
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    TVirtualPad pad(SDL_JOYSTICK_TYPE_UNKNOWN);
    EXPECT_TRUE(SDL_IsGameController(pad.index));
    SDL_JoystickSetVirtualButton(pad.joystick, 3, 1);
    SDL_JoystickSetVirtualAxis(pad.joystick, 1, -30000);
    read();
    // The state checked comes from the second read after the button and axis are set.
    const TPadState state = read();
    EXPECT_EQ(pads->open_pads(), 1);
    EXPECT_TRUE(state.buttons[pad_a]);
    EXPECT_EQ(state.axes[pad_leftx], -30000);
}

TEST_F(SdlPads, EveryButtonReadsAsItsControl) {
    TVirtualPad pad;
    // Guide and left-stick clicks map to pad_none, so no control may read as pressed for them.
    const struct {
        SDL_GameControllerButton sdl;
        int32_t control;
    } buttons[] = {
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
        {SDL_CONTROLLER_BUTTON_GUIDE, pad_none},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, pad_none},
    };
    read();
    for (const auto& button : buttons) {
        pad.button(button.sdl, true);
        const TPadState down = read();
        // Every control is checked each time, so a button that also lights another control fails
        // too.
        for (int32_t control = pad_a; control < pad_button_count; ++control)
            EXPECT_EQ(down.buttons[control], control == button.control)
                << SDL_GameControllerGetStringForButton(button.sdl) << " " << pad_control_names[control];
        // Releasing and reading again leaves all controls up before the next button.
        pad.button(button.sdl, false);
        read();
    }
}

// Buttons from both pads combine, and for an axis the pad pushed further wins, so 20000 beats
// -9000. With a threshold of 8000, the trigger at 32767 and the left stick at 20000 read as the
// right trigger and d-pad right.
TEST_F(SdlPads, TwoPadsReadAsOne) {
    TVirtualPad first, second;
    read();
    ASSERT_EQ(pads->open_pads(), 2);
    first.button(SDL_CONTROLLER_BUTTON_A, true);
    second.button(SDL_CONTROLLER_BUTTON_B, true);
    first.axis(SDL_CONTROLLER_AXIS_LEFTX, -9000);
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, 20000); // pushed further: this pad decides
    second.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    const TPadState state = read();
    EXPECT_TRUE(state.buttons[pad_a]);
    EXPECT_TRUE(state.buttons[pad_b]);
    EXPECT_EQ(state.axes[pad_leftx], 20000);
    EXPECT_GT(state.axes[pad_righttrigger_axis], 30000);
    EXPECT_TRUE(pad_controls(state, 8000)[pad_righttrigger]);
    EXPECT_TRUE(pad_controls(state, 8000)[pad_dpright]);
}

TEST_F(SdlPads, PadsComeAndGo) {
    read();
    EXPECT_EQ(pads->open_pads(), 0);
    auto plugged = std::make_unique<TVirtualPad>();
    plugged->button(SDL_CONTROLLER_BUTTON_START, true);
    read();
    EXPECT_EQ(pads->open_pads(), 1);
    EXPECT_TRUE(read().buttons[pad_start]);
    // Destroying the pad detaches it, so the next read drops its held button and the count falls
    // to zero. A pad attached later is picked up again.
    plugged.reset();
    EXPECT_FALSE(read().buttons[pad_start]);
    EXPECT_EQ(pads->open_pads(), 0);
    TVirtualPad again;
    again.button(SDL_CONTROLLER_BUTTON_X, true);
    read();
    EXPECT_TRUE(read().buttons[pad_x]);
}

TEST_F(SdlPads, APressShorterThanAReadShowsOnce) {
    // The button goes down and up with only a pump between them, before any read. The first read
    // still reports the press, and the next one does not.
    TVirtualPad pad;
    read();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(read().buttons[pad_a]);
    EXPECT_FALSE(read().buttons[pad_a]);
}

} // namespace
