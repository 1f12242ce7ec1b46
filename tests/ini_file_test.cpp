/*
 * Tests the settings file: parse_ini_text turns text into settings, the kept lines and complaints;
 * ini_text writes those lines back, rewriting known keys in place as "key = value" and appending
 * missing keys in table order. load_ini_settings and save_ini_settings do the same against a file,
 * reporting problems on stderr or in a message box and leaving files they could not read
 * untouched. set_ini_setting applies the reader's ranges to changes made by the program.
 * TIniSettings{} gives the defaults, and the ini_keys table, through member pointers, lets every
 * key be compared field by field.
 */
#include "base/atomic_file.h"
#include "base/message_box.h"
#include "config/ini_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string read_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Written in binary mode so line ends reach the file exactly as given, with no translation.
void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every key in table order with its default, but window_display.
std::string defaults_with_display(int display) {
    // The first seven keys in table order, then later_ini_defaults() for the rest; this is what
    // ini_text writes for a file with no lines at all.
    return "fullscreen_style = desktop\npause_on_focus_loss = yes\nwindow_width = 0\nwindow_height = 0\n"
           "window_x = centered\nwindow_y = centered\nwindow_display = " +
           std::to_string(display) + "\n" + later_ini_defaults();
}

} // namespace

// Each case is parsed, checked for no complaints and compared key by key; window_display is then
// set to 2 and written back, and parsing and writing that result again must give the same text.
TEST(IniFile, KnownKeysAreReadAndRewrittenInPlaceAndEverythingElseKept) {
    struct TCase {
        const char* name;
        std::string text;
        TIniSettings read;     // what the text holds
        std::string rewritten; // the text written back with window_display = 2
    };
    // read_back holds the values case two's text gives; spelt_freely differs only in
    // pause_on_focus_loss, which the text spells "No".
    TIniSettings read_back;
    read_back.fullscreen_style = fullscreen_exclusive;
    read_back.window_x = 40;
    read_back.window_width = 1024;
    TIniSettings spelt_freely = read_back;
    spelt_freely.pause_on_focus_loss = 0;
    // In the expected rewrites, comments, blank lines, unknown keys and junk stay in place word
    // for word, known keys are rewritten as "key = value" with single spaces, and missing keys
    // follow at the end; of two window_display lines the later value 0 is read, and both are
    // rewritten to 2.
    const std::vector<TCase> cases = {
        {"empty", "", {}, defaults_with_display(2)},
        {"comments, blank lines, unknown keys and junk in their places",
         "# mine\nwindow_x = 40\n\nfuture_key = 3\nfullscreen_style = exclusive\n  # window_display = 5\n"
         "not a setting\nwindow_width=1024\n",
         read_back,
         "# mine\nwindow_x = 40\n\nfuture_key = 3\nfullscreen_style = exclusive\n  # window_display = 5\n"
         "not a setting\nwindow_width = 1024\npause_on_focus_loss = yes\nwindow_height = 0\n"
         "window_y = centered\nwindow_display = 2\n" +
             later_ini_defaults()},
        {"words in any case, spaces around, Windows line ends, no last line end",
         "  fullscreen_style\t=  EXCLUSIVE \r\npause_on_focus_loss = No\r\nwindow_x = 40\r\nwindow_width = "
         "1024",
         spelt_freely,
         "fullscreen_style = exclusive\npause_on_focus_loss = no\nwindow_x = 40\nwindow_width = 1024\n"
         "window_height = 0\nwindow_y = centered\nwindow_display = 2\n" +
             later_ini_defaults()},
        {"the later of two lines wins and both are rewritten",
         "window_display = 7\nwindow_display = 0\n",
         {},
         "window_display = 2\nwindow_display = 2\nfullscreen_style = desktop\npause_on_focus_loss = yes\n"
         "window_width = 0\nwindow_height = 0\nwindow_x = centered\nwindow_y = centered\n" +
             later_ini_defaults()},
    };
    for (const TCase& c : cases) {
        TIniRead read = parse_ini_text(c.text, "Quadrelon.ini");
        EXPECT_TRUE(read.complaints.empty()) << c.name;
        for (const TIniKey& key : ini_keys)
            EXPECT_EQ(read.settings.*key.field, c.read.*key.field) << c.name << ": " << key.name;
        // Setting a value that no case's text holds shows that the rewrite takes values from the
        // settings, not from the lines: the 7 and 0 of the duplicate case both come out as 2.
        read.settings.window_display = 2;
        const std::string rewritten = ini_text(read.lines, read.settings);
        EXPECT_EQ(rewritten, c.rewritten) << c.name;
        // Rewriting must be a fixed point: parsing the rewrite and writing it again changes
        // nothing.
        EXPECT_EQ(ini_text(parse_ini_text(rewritten, "Quadrelon.ini").lines, read.settings), rewritten)
            << c.name;
    }
}

TEST(IniFile, ABadValueIsOneComplaintAndItsDefault) {
    struct TCase {
        const char* line;
        const char* complaint;
    };
    for (const TCase& c : std::vector<TCase>{
             {"window_width = 100",
              "Quadrelon.ini line 2: window_width = \"100\" is not 0 or 320..16384; the default 0 is used"},
             {"window_x = -1", "Quadrelon.ini line 2: window_x = \"-1\" is not centered or 0..16384; the "
                               "default centered is used"},
             {"fullscreen_style = windowed", "Quadrelon.ini line 2: fullscreen_style = \"windowed\" is not "
                                             "exclusive or desktop; the default desktop is used"},
             {"pause_on_focus_loss =",
              "Quadrelon.ini line 2: pause_on_focus_loss = \"\" is not no or yes; the default yes is used"},
             {"window_display = 99999999999",
              "Quadrelon.ini line 2: window_display = \"99999999999\" is not 0..63; the default 0 is used"},
             {"key_xray = 0", "Quadrelon.ini line 2: key_xray = \"0\" is not 1..255; the default 65 is used"},
             {"xray = on", "Quadrelon.ini line 2: xray = \"on\" is not no or yes; the default no is used"},
             {"window_height = 700 # tall", "Quadrelon.ini line 2: window_height = \"700 # tall\" is not 0 "
                                            "or 200..16384; the default 0 is used"},
             {"pad_dead_zone = 32001",
              "Quadrelon.ini line 2: pad_dead_zone = \"32001\" is not 0..32000; the default 8000 is used"},
             {"pad_drop = start",
              "Quadrelon.ini line 2: pad_drop = \"start\" is not none or a or b or x or y or "
              "back or dpup or dpdown or dpleft or dpright or leftshoulder or rightshoulder or "
              "lefttrigger or righttrigger; the default righttrigger is used"},
         }) {
        // The key is the text before the first space, e.g. "pause_on_focus_loss =" gives
        // "pause_on_focus_loss".
        const std::string key = std::string(c.line).substr(0, std::string(c.line).find(' '));
        // An earlier good value of the same key does not survive the bad one.
        TIniRead read = parse_ini_text("window_display = 5\n" + std::string(c.line) + "\n", "Quadrelon.ini");
        ASSERT_EQ(read.complaints.size(), 1u) << c.line;
        EXPECT_EQ(read.complaints[0], c.complaint);
        const TIniKey& bad = *find_ini_key(key);
        EXPECT_EQ(read.settings.*bad.field, TIniSettings{}.*bad.field) << c.line;
        EXPECT_EQ(read.settings.window_display, key == "window_display" ? 0 : 5) << c.line;
    }
}

// Files a player may be handed or an editor may mangle: read without a crash, each problem one
// short line, and the rewrite a file that reads back without a complaint.
TEST(IniFile, HostileFilesAreReadWithShortComplaintsAndRewrittenClean) {
    struct TCase {
        const char* name;
        std::string text;
        int32_t window_x;   // as read
        size_t complaints;  // how many
        std::string quoted; // in the first complaint, if any
    };
    // The length 15 must be given, because a char pointer alone would stop at the NUL: "window_x =
    // 4" is 12 bytes, then the NUL, then "0\n".
    const std::string nul_inside("window_x = 4\0"
                                 "0\n",
                                 15);
    // Expected: UTF-8 byte-order marks are skipped, even two; a UTF-16 mark turns the line into
    // junk with no complaint; control bytes are quoted as '?'; a long value is cut to 40
    // characters plus "..."; each out-of-range, signed, hex or fractional number is one complaint,
    // and since the last bad line resets window_x, it ends centered.
    const std::vector<TCase> cases = {
        {"a UTF-8 byte-order mark before the first key", "\xEF\xBB\xBFwindow_x = 40\n", 40, 0, ""},
        {"a byte-order mark alone", "\xEF\xBB\xBF", window_centered, 0, ""},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBFwindow_x = 40\n", 40, 0, ""},
        {"a UTF-16 byte-order mark is junk, not a key", "\xFF\xFEwindow_x = 40\n", window_centered, 0, ""},
        {"a NUL inside a value", nul_inside, window_centered, 1, "\"4?0\""},
        {"a NUL after a word", std::string("window_x = centered\0 40\n", 24), window_centered, 1,
         "\"centered? 40\""},
        {"terminal escapes in a value", "window_x = \x1B[2J\n", window_centered, 1, "\"?[2J\""},
        {"a value of 100000 bytes", "window_x = " + std::string(100000, '9') + "\n", window_centered, 1,
         "\"" + std::string(40, '9') + "...\""},
        {"numbers past every range", "window_x = 2147483648\nwindow_y = -2147483649\nwindow_width = 1e9\n",
         window_centered, 3, "\"2147483648\""},
        {"signs, hex and fractions", "window_x = +40\nwindow_x = 0x10\nwindow_x = 40.0\n", window_centered, 3,
         "\"+40\""},
        {"lines of only equals signs, spaces and carriage returns", "=\n==\n = 5\n\r\r\n\t\n",
         window_centered, 0, ""},
        {"a key without a line end after 100000 lines", std::string(100000, '\n') + "window_x = 7", 7, 0, ""},
    };
    for (const TCase& c : cases) {
        const TIniRead read = parse_ini_text(c.text, "Quadrelon.ini");
        EXPECT_EQ(read.settings.window_x, c.window_x) << c.name;
        ASSERT_EQ(read.complaints.size(), c.complaints) << c.name;
        // Every complaint must stay under 200 bytes and hold no NUL, line end or escape byte, so
        // it prints as one plain line.
        for (const std::string& complaint : read.complaints) {
            EXPECT_LT(complaint.size(), 200u) << c.name;
            // The length 4 is needed so the NUL is part of the set searched for.
            EXPECT_EQ(complaint.find_first_of(std::string("\0\n\r\x1B", 4)), std::string::npos) << c.name;
        }
        if (c.complaints > 0) {
            EXPECT_NE(read.complaints[0].find(c.quoted), std::string::npos) << read.complaints[0];
        }
        // Bad values are written back as their defaults, so the rewrite must read with no
        // complaint and with the same window_x.
        const std::string rewritten = ini_text(read.lines, read.settings);
        const TIniRead again = parse_ini_text(rewritten, "Quadrelon.ini");
        EXPECT_TRUE(again.complaints.empty()) << c.name;
        EXPECT_EQ(again.settings.window_x, c.window_x) << c.name;
    }
}

// One byte over largest_game_file_bytes makes the file unreadable as settings: one "cannot read"
// complaint, and may_replace false so a save would not overwrite it.
TEST(IniFile, AFileTooLargeForSettingsIsReportedAndLeftAlone) {
    TScratchDir dir;
    const std::filesystem::path path = dir.path / "Quadrelon.ini";
    write_text(path, std::string(largest_game_file_bytes + 1, '#'));
    const TIniRead read = read_ini_file(path);
    EXPECT_FALSE(read.may_replace);
    ASSERT_EQ(read.complaints.size(), 1u);
    EXPECT_NE(read.complaints[0].find("cannot read " + path.string()), std::string::npos)
        << read.complaints[0];
}

// A missing file is silent: the global goes from 9 back to its default 0 and load creates nothing;
// only the save writes the full default text with the current display 3.
TEST(IniFile, TheGameReadsAMissingFileAsDefaultsAndWritesItOnlyWhenSaving) {
    TIniRead loaded;
    TScratchDir dir;
    const std::filesystem::path path = dir.path / "Quadrelon.ini";
    ini_settings.window_display = 9;
    testing::internal::CaptureStderr();
    load_ini_settings(loaded, path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ini_settings.window_display, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    ini_settings.window_display = 3;
    save_ini_settings(loaded, path);
    EXPECT_EQ(read_text(path), defaults_with_display(3));
}

// Turns the first "layer_fill = no" line into "yes"; the line must be present, since a failed find
// makes replace throw std::out_of_range.
std::string with_layer_fill_on(std::string lines) {
    const std::string off = "layer_fill = no\n";
    return lines.replace(lines.find(off), off.size(), "layer_fill = yes\n");
}

// The bad width is reported once on stderr, prefixed with "Quadrelon: " and the path; the save
// keeps the comment and the unknown key, rewrites the bad line with the current 0, and appends the
// missing keys with the values set here.
TEST(IniFile, TheGameReportsABadValueOnceAndSavesTheFileKeepingItsOtherLines) {
    TIniRead loaded;
    TScratchDir dir;
    const std::filesystem::path path = dir.path / "Quadrelon.ini";
    write_text(path, "# window\nwindow_width = huge\nsomething_else = 1\n");
    testing::internal::CaptureStderr();
    load_ini_settings(loaded, path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quadrelon: " + path.string() +
                  " line 2: window_width = \"huge\" is not 0 or 320..16384; the default 0 is used\n");
    ini_settings.window_height = 480;
    ini_settings.layer_fill = 1; // as F8 leaves it
    save_ini_settings(loaded, path);
    EXPECT_EQ(read_text(path), "# window\nwindow_width = 0\nsomething_else = 1\nfullscreen_style = desktop\n"
                               "pause_on_focus_loss = yes\nwindow_height = 480\nwindow_x = centered\n"
                               "window_y = centered\nwindow_display = 0\n" +
                                   with_layer_fill_on(later_ini_defaults()));
}

// A directory at the settings path cannot be read: load reports it, and save must leave the
// directory where it is.
TEST(IniFile, AFileThatCannotBeReadIsReportedAndLeftAlone) {
    TIniRead loaded;
    TScratchDir dir;
    const std::filesystem::path path = dir.path / "Quadrelon.ini";
    std::filesystem::create_directory(path);
    testing::internal::CaptureStderr();
    load_ini_settings(loaded, path);
    const std::string complaint = testing::internal::GetCapturedStderr();
    EXPECT_NE(complaint.find("cannot read " + path.string()), std::string::npos) << complaint;
    // Exactly one newline means the failure is reported as a single line.
    EXPECT_EQ(std::count(complaint.begin(), complaint.end(), '\n'), 1);
    save_ini_settings(loaded, path);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The path's folder "gone" does not exist, so writing fails; the message box handler is replaced
// to collect boxes as "caption: text".
TEST(IniFile, AFailedSaveIsToldInABox) {
    TIniRead loaded;
    TScratchDir dir;
    const std::filesystem::path path = dir.path / "gone" / "Quadrelon.ini";
    load_ini_settings(loaded, path);
    std::vector<std::string> boxes;
    set_message_box_handler([&boxes](const std::string& caption, const std::string& text, TBoxIcon) {
        boxes.push_back(caption + ": " + text);
    });
    save_ini_settings(loaded, path);
    // The handler is restored before the assertions so a failing check does not leave it set for
    // later tests.
    set_message_box_handler(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Settings: " + path.string() +
                            " could not be written (No such file or directory). The settings in it changed in "
                            "this session are not saved; make its folder writable or free some disk space.");
}

// The settings documentation must hold one table row per key giving its name, its default as the
// file would print it, and its range.
TEST(IniFile, TheSettingsPageListsEveryKeyWithItsDefaultAndRange) {
    const std::string page = read_text(QUADRELON_SETTINGS_DOC);
    for (const TIniKey& key : ini_keys) {
        const std::string row = "| `" + std::string(key.name) + "` | `" +
                                print_ini_value(key, TIniSettings{}.*key.field) + "` | " +
                                ini_value_range(key) + " |";
        EXPECT_NE(page.find(row), std::string::npos) << row;
    }
}

// The program's own changes take only what the file's reader would: a value out of the key's
// range leaves the setting as it was.
TEST(IniFile, TheOneSetterTakesOnlyValuesTheKeyTakes) {
    struct TCase {
        int32_t TIniSettings::*field;
        int32_t value;
        bool taken;
    };
    const TCase cases[] = {
        {&TIniSettings::window_x, 40, true},        {&TIniSettings::window_x, window_centered, true},
        {&TIniSettings::window_x, -5, false},       {&TIniSettings::window_width, 100, false},
        {&TIniSettings::ui_scale, 150, true},       {&TIniSettings::ui_scale, 175, false},
        {&TIniSettings::xray, 1, true},             {&TIniSettings::xray, 2, false},
        {&TIniSettings::key_hint, 0, false},        {&TIniSettings::key_hint, 255, true},
    };
    for (const TCase& c : cases) {
        // Reset on every case so before is always the key's default and cases cannot affect each
        // other.
        ini_settings = {};
        const int32_t before = ini_settings.*c.field;
        EXPECT_EQ(set_ini_setting(c.field, c.value), c.taken) << c.value;
        EXPECT_EQ(ini_settings.*c.field, c.taken ? c.value : before) << c.value;
    }
    ini_settings = {};
}
