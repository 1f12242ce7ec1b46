/*
 * These tests run the built setup program as a child process on a scratch game folder, then check
 * its exit status, its output and the files it leaves behind. run_setup builds a shell command
 * with quoted paths and sends stdout and stderr to files in the scratch folder, which are read
 * back into a TRun. The SetupTool fixture creates the game subfolder and reads the settings file
 * from it. A run must end with status 0 on success and 2 on refusal, and a refused run must leave
 * both the settings file and the ini file byte for byte unchanged.
 */
#include "config/settings_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {

struct TRun {
    // -1 stays when the child did not exit normally.
    int status = -1;
    std::string out, err;
};

// Reads the whole file as text. A file that cannot be opened gives an empty string.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the built tool on dir with the given arguments (no quotes inside them).
TRun run_setup(const TScratchDir& dir, const std::string& args) {
    const std::filesystem::path out = dir.path / "out.txt", err = dir.path / "err.txt";
    // The single quotes keep paths with spaces together in the shell, which is why args may not
    // contain a quote. QUADRELON_GAME_DIR is a string literal, joined to the text beside it at
    // compile time.
    const std::string command = "'" QUADRELON_GAME_DIR "/quadrelon-setup' --dir '" +
                                (dir.path / "game").string() + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    TRun run;
    int raw = std::system(command.c_str());
    // std::system returns a wait status. Only a normal exit gives the tool's own code; a signal
    // gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = read_text(out);
    run.err = read_text(err);
    return run;
}

struct SetupTool : testing::Test {
    SetupTool() { std::filesystem::create_directory(dir.path / "game"); }
    std::vector<uint8_t> file() const { return read_bytes(dir.path / "game" / "Quadrelon.kfg"); }
    TScratchDir dir;
};

} // namespace

TEST_F(SetupTool, CreatesPlayableDefaultsAndLeavesAnExistingFile) {
    TRun created = run_setup(dir, "");
    ASSERT_EQ(created.status, 0) << created.err;
    std::optional<TGameSettings> settings = decode_settings(file());
    ASSERT_TRUE(settings);
    // 153 fixed bytes plus the 6 letters of "PLAYER".
    EXPECT_EQ(file().size(), 153u + 6);
    EXPECT_EQ(settings->screen_width, 800);
    EXPECT_EQ(settings->sound_volume, 25);
    EXPECT_EQ(settings->player_name, "PLAYER");
    EXPECT_EQ(settings->view_param, (std::array<double, 5>{0, 3, 30, 100, 0}));
    EXPECT_EQ(settings->well_width, 5);
    EXPECT_EQ(settings->well_depth, 5);
    EXPECT_EQ(settings->well_height, 12);
    EXPECT_EQ(settings->bonuses, 1);
    EXPECT_TRUE(std::equal(default_keys.begin(), default_keys.end(), settings->keys.begin()));

    settings->sound_volume = 3;
    write_bytes(dir.path / "game" / "Quadrelon.kfg", encode_settings(*settings));
    // When the file already exists a plain run must report that it left it and must not overwrite
    // the changed volume.
    TRun again = run_setup(dir, "");
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("left as it is"), std::string::npos) << again.out;
    EXPECT_EQ(file(), encode_settings(*settings));
}

TEST_F(SetupTool, ChangesKeysAndVolumeAndShowsThemByName) {
    TGameSettings before = default_settings();
    before.well_width = 10;
    before.player_name = "\xA3UKASZ";
    write_bytes(dir.path / "game" / "Quadrelon.kfg", encode_settings(before));

    // A key can be given by name (X becomes 45) or by number (57), and a slot with or without the
    // key_ prefix. All the changes in one run are written together.
    TRun changed = run_setup(dir, "--key drop=X --key key_fall_faster=57 --volume=7");
    ASSERT_EQ(changed.status, 0) << changed.err;
    TGameSettings expected = before;
    expected.keys[key_drop] = 45;
    expected.keys[key_fall_faster] = 57;
    expected.sound_volume = 7;
    EXPECT_EQ(file(), encode_settings(expected));

    TRun shown = run_setup(dir, "--show");
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The " +" in each pattern allows for aligned columns. The name stored with the byte 0xA3 must
    // print as ŁUKASZ, and --show must not change the file.
    for (const char* line : {"drop +X", "fall_faster +SPACE", "turn_modifier +LCTRL", "sound_volume +7",
                             "player_name +\"ŁUKASZ\"", "10 x 5 x 12"})
        EXPECT_TRUE(std::regex_search(shown.out, std::regex(line))) << line << "\n" << shown.out;
    EXPECT_EQ(file(), encode_settings(expected));
}

TEST_F(SetupTool, BadValuesAreRefusedAndLeaveTheFileAsItWas) {
    ASSERT_EQ(run_setup(dir, "--volume 11").status, 0);
    const std::vector<uint8_t> before = file();
    // Every one of these must be refused with a message on stderr: out-of-range numbers, unknown
    // options, key names or slots, missing values, and keys the tool will not bind. "--volume 5
    // --key drop=0" shows that a valid option is not written when another option in the same run
    // is refused.
    for (const char* args :
         {"--volume 26", "--volume -1", "--width 99999999999", "--sound maybe", "--frobnicate",
          "--key drop=NOSUCHKEY", "--key nosuchslot=X", "--key drop", "--volume 5 --key drop=0",
          "--depth-bits", "--key drop=ESCAPE", "--key drop=PRINTSCREEN", "--key move_up=183"}) {
        TRun refused = run_setup(dir, args);
        EXPECT_EQ(refused.status, 2) << args;
        EXPECT_FALSE(refused.err.empty()) << args;
        EXPECT_EQ(file(), before) << args;
    }

    // A file one byte short ends inside the key table. Every run, including --show, is refused
    // with "cannot be read", and only --defaults writes a readable file again.
    std::vector<uint8_t> broken(before.begin(), before.end() - 1); // ends inside the key table
    write_bytes(dir.path / "game" / "Quadrelon.kfg", broken);
    for (const char* args : {"", "--volume 5", "--show"}) {
        TRun refused = run_setup(dir, args);
        EXPECT_EQ(refused.status, 2) << args;
        EXPECT_NE(refused.err.find("cannot be read"), std::string::npos) << refused.err;
        EXPECT_EQ(file(), broken) << args;
    }
    EXPECT_EQ(run_setup(dir, "--defaults").status, 0);
    EXPECT_TRUE(decode_settings(file()));
}

TEST_F(SetupTool, SetChangesQuadrelonIniKeepingItsOtherLinesAndShowListsItsKeys) {
    ASSERT_EQ(run_setup(dir, "").status, 0);
    const std::vector<uint8_t> configuration = file();
    const std::filesystem::path ini = dir.path / "game" / "Quadrelon.ini";

    TRun shown = run_setup(dir, "--show");
    ASSERT_EQ(shown.status, 0) << shown.err;
    // After the last slot of the settings file, --show lists the ini file's keys with their
    // defaults. (.*\n){5} skips the five lines between fullscreen_style and window_display.
    EXPECT_TRUE(std::regex_search(shown.out, std::regex("toggle_level_coloring +F6\nQuadrelon.ini\n"
                                                        "  fullscreen_style +desktop\n(.*\n){5}"
                                                        "  window_display +0\n  key_xray +65\n"
                                                        "  key_layer_fill +66\n$")))
        << shown.out;
    EXPECT_FALSE(std::filesystem::exists(ini)); // the game writes it when it closes

    // Lines the tool does not know, such as the comment and other, stay where they are, and the
    // keys it knows follow after them. The later window_width=800 wins over 1024, EXCLUSIVE is
    // stored in lower case, and the settings file is left untouched.
    std::ofstream(ini) << "# mine\nwindow_x = 40\nother = 1\n";
    TRun changed = run_setup(
        dir, "--set window_width=1024 --set=fullscreen_style=EXCLUSIVE --set window_width=800 --show");
    ASSERT_EQ(changed.status, 0) << changed.err;
    const std::string expected =
        "# mine\nwindow_x = 40\nother = 1\nfullscreen_style = exclusive\n"
        "pause_on_focus_loss = yes\nwindow_width = 800\nwindow_height = 0\n"
        "window_y = centered\nwindow_display = 0\nkey_xray = 65\nkey_layer_fill = 66\n";
    EXPECT_EQ(read_text(ini), expected);
    EXPECT_EQ(file(), configuration);
    for (const char* line : {"fullscreen_style +exclusive", "window_width +800", "window_x +40"})
        EXPECT_TRUE(std::regex_search(changed.out, std::regex(line))) << line << "\n" << changed.out;

    // Refused: an unknown key, a negative position, a missing value, display 64, a yes/no key set
    // to maybe, width 1024 with height 1, and a good --set beside a bad --volume. None of them may
    // change either file.
    for (const char* args :
         {"--set nokey=1", "--set window_x=-5", "--set window_x", "--set window_display=64",
          "--set pause_on_focus_loss=maybe", "--set window_width=1024 --set window_height=1",
          "--set window_width=1024 --volume 26"}) {
        TRun refused = run_setup(dir, args);
        EXPECT_EQ(refused.status, 2) << args;
        EXPECT_FALSE(refused.err.empty()) << args;
        EXPECT_EQ(read_text(ini), expected) << args;
        EXPECT_EQ(file(), configuration) << args;
    }

    // A bad value already in the file is reported on stderr with its line number and replaced by
    // its default of 0, and the requested change is still made.
    std::ofstream(ini) << "window_width = wide\n";
    TRun repaired = run_setup(dir, "--set window_height=600");
    ASSERT_EQ(repaired.status, 0) << repaired.err;
    EXPECT_NE(
        repaired.err.find("line 1: window_width = \"wide\" is not 0 or 320..16384; the default 0 is used"),
        std::string::npos)
        << repaired.err;
    EXPECT_NE(read_text(ini).find("window_width = 0\nfullscreen_style = desktop\n"), std::string::npos);
}
