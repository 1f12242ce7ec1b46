/*
 * Tests starting and playing sound through a recording sound library: start_sound reads nine
 * samples from dane/ into numbered slots, reports each failure in a message box, and then
 * play_sound and set_sound_volume pass calls to the library. TSoundFolder builds a scratch folder
 * of nine tone samples and makes it the current folder, so the relative paths dane/<name> resolve
 * there. TFailingInit and TOldLibrary derive from TRecordingSound to act out a machine without a
 * device and a library that is too old; tests install them with set_sound_library. The cases cover
 * a missing sample, which stops the start, a broken one, which is skipped, a failed init, after
 * which the game goes on, a full start-up that reaches the title, the volume scale and how plays
 * are passed on.
 */
#include "app/load_game.h"
#include "app/process_tick.h"
#include "base/key_codes.h"
#include "config/settings.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "sound/sound.h"
#include "test_support.h"
#include "title_fixture.h"
#include "wav_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The index in this table is the slot number: slot k is loaded from sample_table[k], so slot 3,
// wyb.wav, is the one the broken-sample test finds empty for Sound::menu_move.
const char* const sample_table[9] = {"klocopad2.wav", "bzium1.wav", "bum.wav",  "wyb.wav",  "pop.wav",
                                     "obrot.wav",     "spusc.wav",  "etap.wav", "znik3.wav"};

// A fresh world with the nine samples in dane/ of the current folder.
struct TSoundFolder {
    // Every slot gets the same tone file; the current folder changes only after the files exist,
    // and settings are reset so sound_output and sound_volume start at their defaults.
    TSoundFolder() {
        std::filesystem::create_directory(dir.path / "dane");
        for (const char* name : sample_table)
            write_bytes(dir.path / "dane" / name, tone_wav(22050, 100, 440));
        std::filesystem::current_path(dir.path);
        settings = default_settings();
    }
    // All members, including previous, are built before the constructor body changes folder, and
    // this body runs before dir is destroyed, so the scratch folder is left before it is removed.
    ~TSoundFolder() { std::filesystem::current_path(previous); }

    TTestWorld world;
    TScratchDir dir;
    std::filesystem::path previous = std::filesystem::current_path();
};

// No sound device: only an init without output succeeds.
class TFailingInit : public TRecordingSound {
  public:
    // Any init that asks for output fails; an init without output goes on to the recording
    // library.
    bool init(int32_t rate, int32_t channels, bool enabled) override {
        return !enabled && TRecordingSound::init(rate, channels, enabled);
    }
    // "no sound device" is used only when the recording library has no error of its own, so a
    // sample error can still come through.
    std::string error_text() const override {
        const std::string sample_error = TRecordingSound::error_text();
        return sample_error.empty() ? "no sound device" : sample_error;
    }
};

class TOldLibrary : public TRecordingSound {
  public:
    // Reported by the start as 0.50 against the 1.00 it asks for.
    double version() const override { return 0.5; }
};

TEST(Sound, StartLoadsTheNineSamplesIntoTheirSlotsAndSetsTheVolume) {
    TSoundFolder folder;
    // Output opens only for sound_output 1.
    ASSERT_TRUE(start_sound(settings.sound_output == 1, settings.sound_volume));
    EXPECT_TRUE(folder.world.boxes.empty());
    EXPECT_TRUE(folder.world.sound.output_enabled);
    ASSERT_EQ(sound_state.sounds.size(), 9u);
    for (int number = 0; number < 9; ++number) {
        const int32_t handle = sound_state.sounds[number].sample;
        // Handles start at 1, and handle h was loaded from loaded_paths[h - 1], so 0 means an
        // empty slot; for example, slot 0 gets handle 1 and dane/klocopad2.wav.
        ASSERT_GT(handle, 0) << number;
        EXPECT_EQ(folder.world.sound.loaded_paths.at(handle - 1),
                  std::string("dane/") + sample_table[number]);
    }
    // The volume is the setting times ten, so the default setting gives 250.
    EXPECT_EQ(folder.world.sound.volumes, std::vector<int32_t>{250});
}

TEST(Sound, AMissingSampleStopsTheStartWithItsName) {
    for (const char* name : sample_table) {
        SCOPED_TRACE(name);
        // A fresh folder for each name, so exactly one sample is missing in each round.
        TSoundFolder folder;
        std::filesystem::remove(folder.dir.path / "dane" / name);
        EXPECT_FALSE(start_sound(settings.sound_output == 1, settings.sound_volume));
        ASSERT_EQ(folder.world.boxes.size(), 1u);
        EXPECT_EQ(folder.world.boxes[0].caption, "Blad!");
        // The box text is the design line, CRLF, the library's error, then a newline and the help
        // line.
        EXPECT_EQ(folder.world.boxes[0].text,
                  std::string("Blad przy wczytywaniu dzieku ") + name + "\r\ncannot open dane/" + name +
                      "\nThe sound dane/" + name + " could not be loaded. Reinstall the game to restore it.");
    }
}

TEST(Sound, ABrokenSampleIsToldAndStaysSilentWhileTheOthersPlay) {
    TSoundFolder folder;
    // Just the four bytes of the RIFF tag, which the reader rejects as not being a RIFF WAVE file.
    write_bytes(folder.dir.path / "dane" / "wyb.wav", {'R', 'I', 'F', 'F'});
    EXPECT_TRUE(start_sound(settings.sound_output == 1, settings.sound_volume));
    ASSERT_EQ(folder.world.boxes.size(), 1u);
    EXPECT_EQ(folder.world.boxes[0].caption, "Blad!");
    EXPECT_EQ(design_text_of(folder.world.boxes[0].text),
              "Blad przy wczytywaniu dzieku wyb.wav\r\nnot a RIFF WAVE file");
    EXPECT_EQ(help_line_of(folder.world.boxes[0].text),
              "The sound dane/wyb.wav could not be loaded. The game goes on without it. Reinstall the game "
              "to restore it.");
    // Eight paths are loaded; the broken slot keeps handle 0, so its play is dropped while the
    // others go out, and the device counts as available.
    EXPECT_EQ(folder.world.sound.loaded_paths.size(), 8u);
    EXPECT_EQ(sound_state.sounds.at(Sound::menu_move).sample, 0);
    play_sound(Sound::menu_move, false, 0, 0, 0, 0);
    play_sound(Sound::turn, false, 0, 0, 0, 0);
    ASSERT_EQ(folder.world.sound.plays.size(), 1u);
    EXPECT_EQ(folder.world.sound.plays[0].number, Sound::turn);
    EXPECT_FALSE(sound_unavailable());
}

TEST(Sound, AFailedInitIsToldAndTheGameGoesOnWithoutADevice) {
    TSoundFolder folder;
    TFailingInit failing;
    set_sound_library(&failing);
    EXPECT_TRUE(start_sound(settings.sound_output == 1, settings.sound_volume));
    ASSERT_EQ(folder.world.boxes.size(), 1u);
    EXPECT_EQ(folder.world.boxes[0].caption, "Blad!");
    EXPECT_EQ(design_text_of(folder.world.boxes[0].text),
              "Blad przy inicjalizacji dzwieku!\r\nno sound device");
    EXPECT_EQ(help_line_of(folder.world.boxes[0].text),
              "The game goes on without sound. To turn sound off for good, run quadrelon-setup --sound off "
              "(in the game folder).");
    // The failed library is closed once, and all nine samples are still read without a device.
    EXPECT_EQ(failing.closes, 1);
    EXPECT_TRUE(sound_unavailable());
    // The samples are still read without a device: a missing one is still found.
    EXPECT_EQ(failing.loaded_paths.size(), 9u);
}

// The whole start-up in the shipped game folder on a machine without a sound device: after the
// box the title comes up, and a new game starts and plays its pieces silently.
TEST(Sound, WithoutADeviceTheStartReachesTheTitleAndAGamePlays) {
    TTestWorld world;
    TScratchDir dir;
    // The real dane and Klocki folders are copied from the game folder, so the start-up reads the
    // shipped files.
    for (const char* folder : {"dane", "Klocki"})
        std::filesystem::copy(std::filesystem::path(QUADRELON_GAME_DIR) / folder, dir.path / folder,
                              std::filesystem::copy_options::recursive);
    TCurrentFolder current(dir.path);
    settings = default_settings();
    TFailingInit failing;
    ASSERT_TRUE(load_game(failing, world.keys));
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(design_text_of(world.boxes[0].text), "Blad przy inicjalizacji dzwieku!\r\nno sound device");
    EXPECT_FALSE(game.game_in_progress);
    ASSERT_FALSE(front.menu_items.empty());
    EXPECT_EQ(front.menu_items[0].text, "NEW GAME");
    // Enter on the title's first item, NEW GAME, starts a game; then space is pressed on ticks 0,
    // 10, …, 50, six presses in 60 ticks, and at least one piece must be placed without a second
    // box.
    world.keys.set(scan_enter, true);
    process_tick();
    world.keys.release_all();
    for (int tick = 0; tick < 60; ++tick) {
        world.keys.set(scan_space, tick % 10 == 0);
        process_tick();
    }
    EXPECT_TRUE(game.game_in_progress);
    EXPECT_GT(game.figures.pieces_placed, 0);
    EXPECT_EQ(world.boxes.size(), 1u);
}

TEST(Sound, AFailedInitStillStopsOnAMissingSample) {
    TSoundFolder folder;
    TFailingInit failing;
    set_sound_library(&failing);
    std::filesystem::remove(folder.dir.path / "dane" / "bum.wav");
    EXPECT_FALSE(start_sound(settings.sound_output == 1, settings.sound_volume));
    // Two boxes: first the failed init, then the missing bum.wav, which still makes the start
    // fail.
    ASSERT_EQ(folder.world.boxes.size(), 2u);
    EXPECT_EQ(design_text_of(folder.world.boxes[1].text),
              "Blad przy wczytywaniu dzieku bum.wav\r\ncannot open dane/bum.wav");
}

TEST(Sound, ATooOldLibraryPrintsOneLineAndLeavesSoundOff) {
    TSoundFolder folder;
    TOldLibrary old;
    set_sound_library(&old);
    // Captures stdout through gtest's internal API to check the single printed version line.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(start_sound(settings.sound_output == 1, settings.sound_volume));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error: You are using recorder version 0.50.  You should be using version 1.00\n");
    EXPECT_TRUE(folder.world.boxes.empty());
    EXPECT_TRUE(old.loaded_paths.empty());
    // After a start with a too-old library, no play, volume or update call reaches it.
    play_sound(3, false, 0, 0, 0, 0);
    set_sound_volume(settings.sound_volume);
    sound_update();
    EXPECT_TRUE(old.plays.empty());
    EXPECT_TRUE(old.volumes.empty());
    EXPECT_EQ(old.updates, 0);
}

TEST(Sound, MasterVolumeIsTheSettingTimesTen) {
    TTestWorld world;
    for (int32_t volume : {0, 1, 25}) {
        settings.sound_volume = volume;
        set_sound_volume(settings.sound_volume);
        // 0, 1 and 25 give 0, 10 and 250.
        EXPECT_EQ(world.sound.volumes.back(), volume * 10);
    }
}

TEST(Sound, OnlySoundOutputOneOpensTheOutputButEveryPlayStillGoesOut) {
    for (int32_t output : {0, 1, 2}) {
        SCOPED_TRACE(output);
        TSoundFolder folder;
        settings.sound_output = output;
        ASSERT_TRUE(start_sound(settings.sound_output == 1, settings.sound_volume));
        // Outputs 0 and 2 both start without output but still load all nine samples and pass every
        // play on.
        EXPECT_EQ(folder.world.sound.output_enabled, output == 1);
        EXPECT_EQ(folder.world.sound.loaded_paths.size(), 9u);
        for (int number = 0; number < 9; ++number)
            play_sound(number, false, 0, 0, 0, 0);
        EXPECT_EQ(folder.world.sound.plays.size(), 9u);
    }
}

TEST(Sound, PlaysPassPositionAndFrequencyAsGiven) {
    TSoundFolder folder;
    ASSERT_TRUE(start_sound(settings.sound_output == 1, settings.sound_volume));
    TRecordingSound& sound = folder.world.sound;
    struct TCase {
        int32_t number;
        bool positioned;
        double x, y, z;
        int32_t frequency;
        int32_t frequency_calls; // made for this play
    };
    // A frequency of 0 means the sample's own rate and makes no frequency call; any other value,
    // even a negative one, is passed on unchanged.
    const TCase cases[] = {
        {0, true, 2, 4, 6, -5000, 1}, // the lock sound of a slow level goes backwards, unchanged
        {0, true, 1.5, 0, -3, 28000, 1},
        {5, false, 0, 0, 0, 0, 0}, // own rate: no frequency at all
        {7, false, 0, 0, 0, 32000, 1},
    };
    for (const TCase& c : cases) {
        const int32_t calls_before = sound.frequency_calls;
        play_sound(c.number, c.positioned, c.x, c.y, c.z, c.frequency);
        ASSERT_FALSE(sound.plays.empty());
        const TSoundPlay& play = sound.plays.back();
        EXPECT_EQ(play.number, c.number);
        EXPECT_EQ(play.positioned, c.positioned);
        EXPECT_EQ(play.x, static_cast<float>(c.x));
        EXPECT_EQ(play.y, static_cast<float>(c.y));
        EXPECT_EQ(play.z, static_cast<float>(c.z));
        EXPECT_EQ(play.frequency, c.frequency);
        EXPECT_EQ(sound.frequency_calls - calls_before, c.frequency_calls);
    }
    // Slot 0 keeps the position of its last positioned play, the second case.
    EXPECT_EQ(sound_state.sounds[0].position, (TVector3f{1.5f, 0, -3}));
    const size_t plays = sound.plays.size();
    // Numbers outside 0 to 8 add no play.
    for (int32_t number : {-1, 9, 1000})
        play_sound(number, false, 0, 0, 0, 0);
    EXPECT_EQ(sound.plays.size(), plays);
}

} // namespace
