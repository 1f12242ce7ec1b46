// Saving the player's files (the settings, a high score, a replay, the statistics, Quadrelon.ini)
// onto a full disk and into a read-only folder, for real: a small tmpfs mounted for the test (which
// needs root; without it the test says why it skips).
#include "app/replay_folder.h"
#include "config/ini_file.h"
#include "config/settings_file.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/statistics_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/mount.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string settings_box = "B\xB3\xB9\x64 podczas zapisu pliku konfiguracji!";
const std::string high_scores_box = "B\xB3\xB9\x64 podczas zapisu pliku rekord\xF3w!";

// Fills the file system with one file until it refuses more.
void fill_up(const fs::path& filler) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    ::close(fd);
}

class SaveFailures : public ::testing::Test {
  protected:
    TTestWorld world;
    TScratchDir dir;
    fs::path game_folder = dir.path / "game";
    fs::path old_folder = fs::current_path();
    bool mounted = false;

    void SetUp() override {
        fs::create_directories(game_folder);
        if (::mount("tmpfs", game_folder.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); a full disk and a read-only folder need root";
        mounted = true;
        fs::create_directories(game_folder / "Klocki");
        fs::current_path(game_folder);
        game.block_set_names = {"set"};
        settings.block_set_index = 0;
    }
    void TearDown() override {
        fs::current_path(old_folder);
        if (mounted) ::umount2(game_folder.c_str(), MNT_DETACH);
    }

    // Saves both files once, as they are now; no box.
    void save_both() {
        save_settings();
        save_high_scores();
        ASSERT_TRUE(world.boxes.empty());
    }

    // Both saves fail with the game's messages, naming the file and the reason, and leave the old
    // files and nothing else.
    void expect_both_refused(const std::string& reason) {
        const std::vector<uint8_t> old_settings = read_bytes(settings_file_name);
        const std::vector<uint8_t> old_scores = read_bytes("Klocki/set.rek");
        settings.player_name = "SOMEONE NEW";
        front.high_scores[0].entry_name = "SOMEONE NEW";
        save_settings();
        save_high_scores();
        ASSERT_EQ(world.boxes.size(), 2u);
        EXPECT_EQ(world.boxes[0].text, settings_box + "\nQuadrelon.kfg could not be written (" + reason +
                                           "). The settings changed in this session are not saved; make its "
                                           "folder writable or free some disk space.");
        EXPECT_EQ(world.boxes[1].text, high_scores_box + "\nKlocki/set.rek could not be written (" + reason +
                                           "). The new score is not saved; make its folder writable or free "
                                           "some disk space.");
        EXPECT_EQ(read_bytes(settings_file_name), old_settings);
        EXPECT_EQ(read_bytes("Klocki/set.rek"), old_scores);
        EXPECT_EQ(std::distance(fs::directory_iterator("Klocki"), fs::directory_iterator()), 1);
        world.boxes.clear();
    }
};

// Every file under the game folder but the filler and the (empty) lock files, with its bytes.
std::map<std::string, std::vector<uint8_t>> files_in(const fs::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "filler" &&
            !entry.path().filename().string().ends_with(".lock"))
            files[fs::relative(entry.path(), folder).string()] = read_bytes(entry.path());
    return files;
}

TReplay game_replay() {
    TReplay replay;
    replay.block_set = "set";
    replay.well_width = replay.well_depth = 6;
    replay.well_height = 15;
    replay.score = 1234;
    replay.finished = true;
    return replay;
}

// The replay, the statistics, Quadrelon.ini and a new high score, saved once while they can be.
void save_the_others(TIniRead& ini) {
    load_ini_settings(ini, "Quadrelon.ini");
    save_ini_settings(ini, "Quadrelon.ini");
    std::string error;
    ASSERT_NE(save_replay(game_replay(), false, error), "") << error;
    count_game_in_statistics({"set", 6, 6, 15, 100, 600, 1});
}

// Each save fails with its message naming the file and the reason, and nothing on disk changes.
void expect_the_others_refused(std::vector<TRecordedBox>& boxes, const fs::path& folder, TIniRead& ini,
                               const std::string& reason) {
    const auto before = files_in(folder);
    const std::string help_end = "; make its folder writable or free some disk space.";
    std::string error;
    EXPECT_EQ(save_replay(game_replay(), true, error), "");
    EXPECT_EQ(error.substr(0, 8), "replays/");
    EXPECT_NE(error.find("_best.qrp could not be written (" + reason + "). The replay of this game is not saved" +
                         help_end),
              std::string::npos)
        << error;
    count_game_in_statistics({"set", 6, 6, 15, 200, 600, 1});
    save_ini_settings(ini, "Quadrelon.ini");
    const THighScoreEntry entry{"NEW", 5000, 3, 30, 6, 6, 15};
    record_high_score(&entry);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "statistics could not be written (" + reason +
                                 "). The game is not counted in the statistics" + help_end);
    EXPECT_EQ(boxes[1].text, "Quadrelon.ini could not be written (" + reason +
                                 "). The settings in it changed in this session are not saved" + help_end);
    EXPECT_EQ(help_line_of(boxes[2].text),
              "Klocki/set.rek could not be written (" + reason + "). The new score is not saved" + help_end);
    EXPECT_EQ(files_in(folder), before);
    boxes.clear();
}

TEST_F(SaveFailures, AFullDiskKeepsTheOldFilesAndTheGameGoesOn) {
    front.high_scores = default_high_scores();
    save_both();
    fill_up(game_folder / "filler");
    expect_both_refused("No space left on device");
    EXPECT_EQ(std::distance(fs::directory_iterator(game_folder), fs::directory_iterator()), 3)
        << "the configuration, Klocki and the filler, and no temporary";

    // Room again: the next saves land.
    fs::remove(game_folder / "filler");
    save_both();
    EXPECT_EQ(decode_settings(read_bytes(settings_file_name))->player_name, "SOMEONE NEW");
    EXPECT_EQ(decode_high_scores(read_bytes("Klocki/set.rek"))[0].entry_name, "SOMEONE NEW");

    TIniRead ini;
    save_the_others(ini);
    ASSERT_TRUE(world.boxes.empty());
    fill_up(game_folder / "filler");
    expect_the_others_refused(world.boxes, game_folder, ini, "No space left on device");
}

TEST_F(SaveFailures, AReadOnlyFolderKeepsTheOldFilesAndTheGameGoesOn) {
    front.high_scores = default_high_scores();
    save_both();
    TIniRead ini;
    save_the_others(ini);
    ASSERT_TRUE(world.boxes.empty());
    ASSERT_EQ(::mount(nullptr, game_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    expect_both_refused("Read-only file system");
    expect_the_others_refused(world.boxes, game_folder, ini, "Read-only file system");

    ASSERT_EQ(::mount(nullptr, game_folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    save_both();
    EXPECT_EQ(decode_settings(read_bytes(settings_file_name))->player_name, "SOMEONE NEW");
}

// A damaged table that cannot be renamed aside stays as it is, and no score is written over it.
TEST_F(SaveFailures, ADamagedTableInAReadOnlyFolderIsLeftAsItIs) {
    const std::vector<uint8_t> damaged(300, 0xFF);
    write_bytes("Klocki/set.rek", damaged);
    ASSERT_EQ(::mount(nullptr, game_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    load_high_scores();
    const THighScoreEntry entry{"NEW", 5000, 3, 30, 6, 6, 15};
    record_high_score(&entry);
    ASSERT_EQ(world.boxes.size(), 2u);
    for (const TRecordedBox& box : world.boxes)
        EXPECT_EQ(box.text, "Klocki/set.rek is damaged: entry 1 of 10 has a name of negative length. It could "
                            "not be renamed aside (Read-only file system); it is left as it is, and no score is "
                            "saved in it until it can be.");
    EXPECT_EQ(read_bytes("Klocki/set.rek"), damaged);
    ASSERT_EQ(::mount(nullptr, game_folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
}

} // namespace
