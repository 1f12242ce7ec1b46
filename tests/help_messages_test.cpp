// The boxes of the failures a player meets: the game's own text kept as it is, and under it a line
// naming the file, what is wrong with it and what to do.
#include "assets/model_table.h"
#include "assets/tga_reader.h"
#include "config/settings_file.h"
#include "core/block_sets.h"
#include "frontend/high_scores.h"
#include "sound/sound.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

// One failure case holds a label for SCOPED_TRACE, the setup and the failing step, and the caption
// and two-part text of the single message box expected.
struct TFailure {
    const char* what;
    std::function<void()> prepare; // in the empty game folder
    std::function<void()> fail;    // the step of the game that meets the failure
    const char* caption;
    // The box text must be game_text exactly, then a newline, then help.
    std::string game_text;
    std::string help;
};

// The name is relative, so the folder lands in the case's scratch folder. The texture, model and
// sample cases use it so that only the file inside is missing.
void make_folder(const char* name) {
    fs::create_directory(name);
}

TEST(HelpMessages, EveryFailureNamesItsFileWhatIsWrongAndWhatToDo) {
    // Both settings load cases share this text, so a missing file and one cut short are told apart
    // only by the help line.
    const std::string settings_text = "There is no config file! Run game configuration!";
    // These are byte escapes, not UTF-8, and the box text is compared byte for byte.
    const std::string settings_save_text = "B\xB3\xB9\x64 podczas zapisu pliku konfiguracji!";
    const std::string scores_save_text = "B\xB3\xB9\x64 podczas zapisu pliku rekord\xF3w!";
    // The order of cases does not matter, because each one runs in a fresh world and folder.
    const TFailure failures[] = {
        {"no settings file", [] {}, [] { load_settings(); }, "Error!", settings_text,
         "Quadrelon.kfg is missing. Run quadrelon-setup (in the game folder) to create it."},
        {"settings file cut short", [] { write_bytes(settings_file_name, std::vector<uint8_t>(40, 1)); },
         [] { load_settings(); }, "Error!", settings_text,
         "Quadrelon.kfg is damaged: its 40 bytes do not hold all the settings. Run quadrelon-setup "
         "--defaults (in "
         "the game folder) to write a new one with the default settings."},
        {"a texture missing", [] { make_folder("dane"); },
         [] {
             TTgaImage image;
             read_tga(image, "dane/syf.tga");
         },
         "ERROR", "Nie mozna otworzyc tekstury! dane/syf.tga",
         "dane/syf.tga is missing. Reinstall the game to restore it."},
        {"a texture cut short",
         [] {
             // Five bytes are too few for a header, so the read opens the file and then fails on
             // the header rather than on the open.
             make_folder("dane");
             write_bytes("dane/syf.tga", {0, 0, 2, 0, 0});
         },
         [] {
             TTgaImage image;
             read_tga(image, "dane/syf.tga");
         },
         "ERROR", "Could not read file header",
         "dane/syf.tga is damaged: it is not a picture the game reads (TGA, type 2 or 10, 24 or 32 bits). "
         "Reinstall the game to restore it."},
        {"a model missing", [] { make_folder("dane"); }, [] { load_models(); }, "ERROR",
         "Nie wczytano obiektu! dane/kl.obj", "dane/kl.obj is missing. Reinstall the game to restore it."},
        {"a sample missing", [] { make_folder("dane"); }, [] { start_sound(settings.sound_output == 1, settings.sound_volume); }, "Blad!",
         "Blad przy wczytywaniu dzieku klocopad2.wav\r\ncannot open dane/klocopad2.wav",
         "The sound dane/klocopad2.wav could not be loaded. Reinstall the game to restore it."},
        {"no block set folder", [] {}, [] { list_block_sets(); }, "Error!",
         "There is no blocks set in game directory!", "Klocki is missing. Reinstall the game to restore it."},
        {"no block set", [] { make_folder("Klocki"); }, [] { list_block_sets(); }, "Error!",
         "There is no blocks set in game directory!",
         "The folder Klocki holds no block set file (NAME.zkloc). Put one there, or reinstall the game to "
         "restore them."},
        {"settings saved onto a folder", [] { make_folder(settings_file_name); }, [] { save_settings(); },
         "B\xB3\xB9\x64", settings_save_text,
         "Quadrelon.kfg could not be written (Is a directory). The settings changed in this session are not "
         "saved; make its folder writable or free some disk space."},
        {"scores saved without their folder, set name in UTF-8",
         [] { game.block_set_names = {"\xC5\x81\xC3\xB3\x64\xC5\xBA"}; }, [] { save_high_scores(); },
         "B\xB3\xB9\x64", scores_save_text,
         "Klocki/\xA3\xF3\x64\x9F.rek could not be written (No such file or directory). The new score is not "
         "saved; make its folder writable or free some disk space."},
    };
    // Each case builds its own TTestWorld, scratch folder and current folder. All three go out of
    // scope at the end of the iteration, so boxes and files never carry into the next case.
    for (const TFailure& failure : failures) {
        SCOPED_TRACE(failure.what);
        TTestWorld world;
        TScratchDir dir;
        // Relative names such as dane/syf.tga, Klocki and settings_file_name resolve inside this
        // scratch folder.
        TCurrentFolder folder(dir.path);
        failure.prepare();
        // prepare runs before fail, so only the failure each case sets up is met.
        failure.fail();
        // Each failure must raise exactly one box, with no earlier or later box.
        ASSERT_EQ(world.boxes.size(), 1u);
        EXPECT_EQ(world.boxes[0].caption, failure.caption);
        EXPECT_EQ(world.boxes[0].text, failure.game_text + "\n" + failure.help);
    }
}

} // namespace
