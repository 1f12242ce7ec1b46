/*
 * These tests cover the binary settings file. encode_settings writes TGameSettings at fixed
 * little-endian offsets, with a length-prefixed player name after the bonuses byte and a 50-byte
 * key table at the end; load_settings, save_settings and load_configuration move that file in and
 * out of the process-wide settings. distinct_settings gives each field its own value, and
 * little_endian_at and double_at read raw bytes back. file_with_name builds files with a hand-made
 * name part for the edge cases, while TTestWorld collects the message boxes, whose captions and
 * texts are compared exactly.
 */
#include "app/load_game.h"
#include "config/settings_file.h"
#include "frontend/front_state.h"
#include "test_support.h"
#include "title_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// The first line of every load error. The tests append the path and the reason to it.
const char* const missing_file_text = "There is no config file! Run game configuration!";

// Every field different from its neighbours, so a shifted field shows.
TGameSettings distinct_settings() {
    TGameSettings s = default_settings();
    s.screen_width = 1024;
    s.screen_height = 768;
    s.color_depth = 16;
    s.refresh_rate = 60;
    s.fullscreen = 1;
    s.brightness = 7;
    s.sound_output = 0x1C8; // only the low byte is stored
    s.sound_volume = 13;
    // Kept distinct in memory, but the field table below expects 0 at offset 20, so this value
    // never reaches the file.
    s.music_volume = 99;
    s.blocks_look = 1;
    s.view_mode = 3;
    // Five doubles, stored as 8 bytes each from offset 29 to 68.
    s.view_param = {-12.0, 3.5, 30.0, 100.0, 179.0};
    s.show_small_well = 0;
    s.show_rotate_axis = 1;
    s.slow_well_display = 0;
    s.block_grid = 2;
    s.level_coloring = 0;
    s.block_set_index = 4;
    s.starting_level = 11;
    s.well_width = 10;
    s.well_depth = 1;
    s.well_height = 20;
    s.well_filling = 5;
    s.bonuses = 1;
    s.player_name = "ANNA";
    s.keys[0] = 72;
    s.keys[22] = 88;
    // The first, a middle and the last key slot. 0xEE checks that a byte with the high bit set
    // survives.
    s.keys[49] = 0xEE;
    return s;
}

// Builds the value from size bytes, lowest first; at() throws if a field runs past the end. A
// 4-byte value is sign-extended through int32_t so negative int fields compare correctly, and
// other sizes come back unsigned. For example, the bytes 00 04 00 00 give 1024.
int64_t little_endian_at(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint64_t{bytes.at(offset + i)} << (8 * i);
    return size == 4 ? static_cast<int32_t>(value) : static_cast<int64_t>(value);
}

// Reads 8 bytes as an integer and copies that bit pattern into a double, so the stored bits are
// compared and no numeric conversion takes place.
double double_at(const std::vector<uint8_t>& bytes, size_t offset) {
    uint64_t bits = little_endian_at(bytes, offset, 8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A file of distinct_settings() with the name part written by hand, followed by key_count key bytes.
std::vector<uint8_t> file_with_name(int32_t count, const std::string& text, size_t key_count = 50) {
    const std::vector<uint8_t> good = encode_settings(distinct_settings());
    // Bytes 0 to 98 are the fixed fields up to and including bonuses. The name count goes at
    // offset 99.
    std::vector<uint8_t> bytes(good.begin(), good.begin() + 99);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i)));
    // The text is written regardless of count, so the two can disagree on purpose.
    bytes.insert(bytes.end(), text.begin(), text.end());
    // The last 50 bytes of an encoded file are the key table. A key_count below 50 cuts the file
    // short inside it.
    bytes.insert(bytes.end(), good.end() - 50, good.end() - 50 + key_count);
    return bytes;
}

} // namespace

TEST(SettingsFile, FieldsLieAtTheirOffsets) {
    const std::vector<uint8_t> bytes = encode_settings(distinct_settings());
    // 99 bytes of fields, 4 of count and 50 of keys make 153, plus the 4 bytes of "ANNA".
    ASSERT_EQ(bytes.size(), 153u + 4);

    struct TField {
        const char* name;
        size_t offset, size;
        int64_t value;
    };
    // The key slots sit 4 bytes later because of the name: slot 0 at 107, and slot 49 at 156, the
    // last byte of the file. The gap from offset 29 to 68 holds view_param and is checked
    // separately.
    const TField fields[] = {
        {"screen_width", 0, 4, 1024},   {"screen_height", 4, 4, 768},    {"color_depth", 8, 4, 16},
        {"refresh_rate", 12, 4, 60},    {"fullscreen", 16, 1, 1},        {"brightness", 17, 1, 7},
        {"sound_output", 18, 1, 0xC8},  {"sound_volume", 19, 1, 13},     {"music_volume", 20, 1, 0},
        {"blocks_look", 21, 4, 1},      {"view_mode", 25, 4, 3},         {"show_small_well", 69, 1, 0},
        {"show_rotate_axis", 70, 1, 1}, {"slow_well_display", 71, 1, 0}, {"block_grid", 72, 1, 2},
        {"level_coloring", 73, 1, 0},   {"block_set_index", 74, 4, 4},   {"starting_level", 78, 4, 11},
        {"well_width", 82, 4, 10},      {"well_depth", 86, 4, 1},        {"well_height", 90, 4, 20},
        {"well_filling", 94, 4, 5},     {"bonuses", 98, 1, 1},           {"name count", 99, 4, 4},
        {"key slot 0", 103 + 4, 1, 72}, {"key slot 22", 125 + 4, 1, 88}, {"key slot 49", 152 + 4, 1, 0xEE},
    };
    for (const TField& field : fields)
        EXPECT_EQ(little_endian_at(bytes, field.offset, field.size), field.value) << field.name;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(double_at(bytes, 29 + 8 * i), distinct_settings().view_param[i]) << i;
    EXPECT_EQ(std::string(bytes.begin() + 103, bytes.begin() + 107), "ANNA");
}

TEST(SettingsFile, LoadingReadsEveryFieldAndResetsMusic) {
    TTestWorld world;
    TScratchDir dir;
    const std::string path = dir.path / "Quadrelon.kfg";
    std::vector<uint8_t> bytes = encode_settings(distinct_settings());
    // Loading must reset the music volume whatever byte 20 holds.
    bytes[20] = 200; // a music volume some other program left there
    write_bytes(path, bytes);
    ASSERT_TRUE(load_settings(path));
    EXPECT_TRUE(world.boxes.empty());
    TGameSettings expected = distinct_settings();
    expected.sound_output = 0xC8; // widened with zero, not sign-extended
    expected.music_volume = 0;
    EXPECT_EQ(encode_settings(settings), encode_settings(expected));
    EXPECT_EQ(settings.sound_output, 0xC8);
    EXPECT_EQ(settings.music_volume, 0);

    // After the reset, saving writes 0 at offset 20, so the reset persists in the file.
    save_settings(path);
    EXPECT_EQ(read_bytes(path)[20], 0);
}

TEST(SettingsFile, TheStartUpReadsTheFileOfTheGameFolderAndNamesItsWell) {
    TTestWorld world;
    TScratchDir dir;
    TCurrentFolder folder(dir.path);
    struct {
        int32_t width, depth, height;
        const char* preset;
    } cases[] = {
        {5, 5, 12, "STANDARD PIT"}, {10, 1, 20, "FLAT WALL"}, {6, 6, 12, "BROAD PIT"},
        {3, 3, 10, "NARROW SHAFT"}, {5, 5, 10, "SHORT PIT"},  {5, 5, 11, "USER"},
        {1, 10, 20, "USER"},
    };
    // load_configuration reads settings_file_name from the current folder and picks
    // front.well_preset by the well's width, depth and height. Sizes that match no preset, such as
    // 5x5x11, give USER.
    for (const auto& c : cases) {
        TGameSettings saved = distinct_settings();
        saved.well_width = c.width;
        saved.well_depth = c.depth;
        saved.well_height = c.height;
        write_bytes(dir.path / settings_file_name, encode_settings(saved));
        // A stale preset left over from an earlier load would show as a wrong name if the load did
        // not set it again.
        front.well_preset = 3;
        ASSERT_TRUE(load_configuration());
        EXPECT_EQ(settings.well_width, c.width);
        EXPECT_STREQ(well_presets.at(front.well_preset).name, c.preset) << c.width << "x" << c.depth << "x" << c.height;
    }
    std::filesystem::remove(dir.path / settings_file_name);
    // Without the file the start-up load fails and shows exactly one box.
    EXPECT_FALSE(load_configuration());
    ASSERT_EQ(world.boxes.size(), 1u);
}

TEST(SettingsFile, AFreshConfigurationIsTheStandardPit) {
    TTestWorld world;
    TScratchDir dir;
    TCurrentFolder folder(dir.path);
    write_bytes(dir.path / settings_file_name, encode_settings(default_settings()));
    ASSERT_TRUE(load_configuration());
    EXPECT_STREQ(well_presets.at(front.well_preset).name, "STANDARD PIT");
}

TEST(SettingsFile, ALongNameIsCutToTwentyOnLoadingAndSavedCut) {
    TTestWorld world;
    TScratchDir dir;
    const std::string path = dir.path / "Quadrelon.kfg";
    // A count of 25 with 25 letters: a well-formed file whose name is longer than the game keeps.
    write_bytes(path, file_with_name(25, "ABCDEFGHIJKLMNOPQRSTUVWXY"));

    ASSERT_TRUE(load_settings(path));
    EXPECT_EQ(settings.player_name, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(settings.keys[49], 0xEE); // the keys after the long name are read in their place

    save_settings(path);
    // The cut name is saved with a matching count of 20, byte for byte what file_with_name builds
    // for it.
    EXPECT_EQ(read_bytes(path), file_with_name(20, "ABCDEFGHIJKLMNOPQRST"));
}

TEST(SettingsFile, TheEmptyNameIsStoredAsOneTwoAndComesBackEmpty) {
    TTestWorld world;
    TScratchDir dir;
    const std::string path = dir.path / "Quadrelon.kfg";
    settings = distinct_settings();
    settings.player_name.clear();

    save_settings(path);
    const std::vector<uint8_t> bytes = read_bytes(path);
    // 153 plus 2 name bytes.
    ASSERT_EQ(bytes.size(), 155u);
    // An empty name is written as a count of 2 followed by the bytes 0x01 0x02, and loading those
    // bytes gives back an empty name.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 99, bytes.begin() + 105),
              (std::vector<uint8_t>{2, 0, 0, 0, 0x01, 0x02}));

    settings = {};
    ASSERT_TRUE(load_settings(path));
    EXPECT_EQ(settings.player_name, "");
    EXPECT_EQ(settings.keys[49], 0xEE);
}

TEST(SettingsFile, AMissingOrBrokenFileIsRefusedWithTheMessage) {
    const std::vector<uint8_t> good = file_with_name(4, "ANNA");
    struct TCase {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Each broken file must be refused with the same damaged-file text, whose byte count is the
    // size of that file. The count cases set the name length to -1, to 0x7FFFFFFF and past the end
    // of the key table.
    const TCase cases[] = {
        {"empty", {}},
        {"ends inside the fields", std::vector<uint8_t>(good.begin(), good.begin() + 50)},
        {"ends inside the key table", file_with_name(4, "ANNA", 49)},
        {"negative name length", file_with_name(-1, "ANNA")},
        {"huge name length", file_with_name(0x7FFFFFFF, "ANNA")},
        {"name length past the keys", file_with_name(55, "ANNA")},
    };
    for (const TCase& broken : cases) {
        TTestWorld world;
        TScratchDir dir;
        const std::string path = dir.path / "Quadrelon.kfg";
        write_bytes(path, broken.bytes);
        EXPECT_FALSE(load_settings(path)) << broken.what;
        ASSERT_EQ(world.boxes.size(), 1u) << broken.what;
        EXPECT_EQ(world.boxes[0].caption, "Error!");
        EXPECT_EQ(world.boxes[0].text,
                  missing_file_text + ("\n" + path) + " is damaged: its " +
                      std::to_string(broken.bytes.size()) +
                      " bytes do not hold all the settings. Run quadrelon-setup --defaults "
                      "(in the game folder) to write a new one with the default settings.");
    }
    TTestWorld world;
    TScratchDir dir;
    const std::string path = dir.path / "Quadrelon.kfg";
    EXPECT_FALSE(load_settings(path));
    // A directory at the path gives the cannot-be-read text with the system's error string, not
    // the missing-file text.
    EXPECT_FALSE(load_settings(dir.path)); // a folder in the file's place
    ASSERT_EQ(world.boxes.size(), 2u);
    EXPECT_EQ(world.boxes[0].text, missing_file_text + ("\n" + path) +
                                       " is missing. Run quadrelon-setup (in the game folder) to create it.");
    EXPECT_EQ(design_text_of(world.boxes[1].text), missing_file_text);
    EXPECT_EQ(help_line_of(world.boxes[1].text),
              dir.path.string() + " cannot be read (Is a directory). Run quadrelon-setup "
                                  "--defaults (in the game folder) to write a new one with the "
                                  "default settings.");
}

TEST(SettingsFile, AFailedSaveShowsTheMessageAndKeepsTheOldFile) {
    TTestWorld world;
    TScratchDir dir;
    const std::string path = dir.path / "Quadrelon.kfg";
    const std::vector<uint8_t> old_file = file_with_name(4, "ANNA");
    write_bytes(path, old_file);
    settings = distinct_settings();
    settings.player_name = "SOMEONE ELSE";

    // The disk refuses the write after a few bytes, as a full disk would.
    rlimit old_limit{};
    // RLIMIT_FSIZE caps each file write at 10 bytes. With SIGXFSZ ignored, writing past the cap
    // fails with "File too large" instead of killing the test process.
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small_limit = old_limit;
    small_limit.rlim_cur = 10;
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small_limit);
    save_settings(path);
    // The old limit and handler are restored right after the save, so the later saves and other
    // tests write normally.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    ASSERT_EQ(world.boxes.size(), 1u);
    // The caption and the first line are fixed byte strings, compared byte for byte.
    EXPECT_EQ(world.boxes[0].caption, "B\xB3\xB9\x64");
    EXPECT_EQ(design_text_of(world.boxes[0].text), "B\xB3\xB9\x64 podczas zapisu pliku konfiguracji!");
    EXPECT_EQ(help_line_of(world.boxes[0].text), path +
                                                     " could not be written (File too large). The settings "
                                                     "changed in this session are not saved; make its folder "
                                                     "writable or free some disk space.");
    // After the failed write the old file is byte-identical and the folder holds nothing else, so
    // the failed save leaves no temporary file behind.
    EXPECT_EQ(read_bytes(path), old_file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1)
        << "a temporary file was left";

    std::filesystem::create_directory(dir.path / "folder.kfg");
    // Saving onto a directory fails with a second box and leaves the directory in place. The two
    // entries expected below are that directory and the old file.
    save_settings(dir.path / "folder.kfg");
    EXPECT_EQ(world.boxes.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "folder.kfg"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2)
        << "a temporary file was left";

    // With the limit gone, the same save succeeds, shows no box, and writes exactly the encoded
    // settings.
    save_settings(path);
    EXPECT_EQ(world.boxes.size(), 2u);
    EXPECT_EQ(read_bytes(path), encode_settings(settings));
}

TEST(SettingsFile, ALinkedFileIsSavedWhereItLiesAndTheLinkStays) {
    TTestWorld world;
    TScratchDir dir;
    std::filesystem::create_directory(dir.path / "home");
    const std::filesystem::path real = dir.path / "home" / "my.kfg";
    const std::filesystem::path link = dir.path / "Quadrelon.kfg";
    write_bytes(real, file_with_name(4, "ANNA"));
    std::filesystem::create_symlink(real, link);
    settings = distinct_settings();
    settings.player_name = "OLA";

    // The save follows the link: the real file gets the new bytes, the link stays a link, and home
    // holds no extra file.
    save_settings(link);
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_bytes(real), encode_settings(settings));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path / "home"), {}), 1);
}
