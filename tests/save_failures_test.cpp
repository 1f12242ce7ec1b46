// Saving the settings and a high score onto a full disk and into a read-only folder, for real: a
// small tmpfs mounted for the test (which needs root; without it the test says why it skips).
#include "config/settings_file.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
}

TEST_F(SaveFailures, AReadOnlyFolderKeepsTheOldFilesAndTheGameGoesOn) {
    front.high_scores = default_high_scores();
    save_both();
    ASSERT_EQ(::mount(nullptr, game_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
    expect_both_refused("Read-only file system");

    ASSERT_EQ(::mount(nullptr, game_folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    save_both();
    EXPECT_EQ(decode_settings(read_bytes(settings_file_name))->player_name, "SOMEONE NEW");
}

} // namespace
