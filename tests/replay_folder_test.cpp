// The replays folder: names that sort by date and show set, well and score; the newest games kept,
// and every game that entered its high-score table.
#include "app/replay_folder.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "base/game_folders.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// A finished game on the Basic set in a 5x4x12 well, stamped with the current state layout and
// hash version; only its start time and score vary, and those two are what the file names tell
// apart.
TReplay replay_at(int64_t started_at, int64_t score) {
    TReplay replay;
    replay.started_at = started_at;
    replay.block_set = "Basic";
    replay.well_width = 5;
    replay.well_depth = 4;
    replay.well_height = 12;
    replay.score = score;
    replay.finished = true;
    replay.state_layout = current_state_layout;
    replay.hash_version = current_state_hash_version;
    return replay;
}

// Sorted because the names begin with date and time, so the oldest file comes first and the tests
// can check files by position.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct ReplayFolder : testing::Test {
    ReplayFolder() {
        // Pins the time zone so that the dates in the expected names, worked out in UTC, hold on
        // any machine.
        setenv("TZ", "UTC", 1);
        game_folders = {};
        // Saves land under the scratch folder's "replays" folder; the destructor resets
        // game_folders so later tests don't write there.
        game_folders.player = scratch.path.string();
    }
    ~ReplayFolder() override { game_folders = {}; }
    TScratchDir scratch;
};

TEST_F(ReplayFolder, NamesShowDateSetWellAndScore) {
    TReplay replay = replay_at(1'797'129'611, 46); // 2026-12-13 02:40:11 UTC
    EXPECT_EQ(replay_file_name(replay, false), "2026-12-13_02-40-11_Basic_5x4x12_000046.qrp");
    replay.finished = false;
    replay.block_set = "My set/2";
    EXPECT_EQ(replay_file_name(replay, true),
              "2026-12-13_02-40-11_My-set-2_5x4x12_000046_unfinished_best.qrp");
}

TEST_F(ReplayFolder, KeepsTheNewestFiftyAndEveryHighScoreGame) {
    std::string error;
    for (int64_t game = 0; game < 55; ++game) {
        const bool high_score = game == 0 || game == 30;
        // Fifty-five games one minute apart, game n scoring n; games 0 and 30 are saved as
        // high-score games.
        ASSERT_NE(save_replay(replay_at(1'797'129'611 + 60 * game, game), high_score, error), "") << error;
    }
    // Two games in one second keep a file each.
    ASSERT_NE(save_replay(replay_at(1'797'129'611 + 60 * 54, 54), false, error), "") << error;
    const std::vector<std::string> names = names_in(scratch.path / "replays");
    // The fifty newest files not marked best are games 5 to 54 without 30, plus the second file of
    // game 54; adding the two best files gives 52, and games 1 to 4 are pruned.
    ASSERT_EQ(names.size(), 52u);
    EXPECT_EQ(names.front(), "2026-12-13_02-40-11_Basic_5x4x12_000000_best.qrp");
    EXPECT_EQ(names[1], "2026-12-13_02-45-11_Basic_5x4x12_000005.qrp"); // games 1..4 pruned
    EXPECT_TRUE(std::count(names.begin(), names.end(), "2026-12-13_03-10-11_Basic_5x4x12_000030_best.qrp"));
    EXPECT_EQ(names.back(), "2026-12-13_03-34-11_Basic_5x4x12_000054.qrp");
    EXPECT_EQ(names[names.size() - 2], "2026-12-13_03-34-11_Basic_5x4x12_000054-2.qrp");
    EXPECT_EQ(decode_replay(read_bytes(scratch.path / "replays" / names.back())).replay.score, 54);
}

// Copies of the game ending games in the same second: every file kept, none written over.
TEST_F(ReplayFolder, ProcessesSavingUnderOneNameAtOnceKeepEveryFile) {
    constexpr int processes = 8, saves_each = 5;
    int gate[2];
    // The pipe is a gate: each child blocks in read until every write end is closed, then read
    // returns 0 and all start saving at once.
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int child = 0; child < processes; ++child) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child drops its own copy of the write end, or its read would never see the end
            // of the pipe.
            close(gate[1]);
            char go;
            if (read(gate[0], &go, 1) != 0) _exit(3); // all start when the parent closes the gate
            std::string error;
            for (int save = 0; save < saves_each; ++save) {
                TReplay replay = replay_at(1'797'129'611, 46);
                // Every save shares the start time and score, so all forty want the same file
                // name.
                replay.starting_level = 100 * child + save; // tells the files apart; not in the name
                if (save_replay(replay, false, error) == "") _exit(1);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    // Closing the parent's write end, the last one open, releases every child together.
    close(gate[0]);
    close(gate[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<int32_t> saved;
    const std::vector<std::string> names = names_in(scratch.path / "replays");
    for (const std::string& name : names)
        saved.insert(decode_replay(read_bytes(scratch.path / "replays" / name)).replay.starting_level);
    EXPECT_EQ(names.size(), size_t(processes * saves_each));
    // Forty files holding forty distinct starting levels show that no save wrote over another.
    EXPECT_EQ(saved.size(), size_t(processes * saves_each));
}

TEST_F(ReplayFolder, TheFolderIsThePlayersAlone) {
    std::string error;
    ASSERT_NE(save_replay(replay_at(0, 1), false, error), "") << error;
    struct stat folder {};
    ASSERT_EQ(stat((scratch.path / "replays").c_str(), &folder), 0);
    // Only the owner may read, write or enter the replays folder.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

TEST_F(ReplayFolder, AFailedSaveSaysWhy) {
    // With a plain file named "replays", the folder cannot be made, so save_replay returns "" and
    // fills error.
    write_bytes(scratch.path / "replays", {1}); // a file where the folder should be
    std::string error;
    EXPECT_EQ(save_replay(replay_at(0, 1), false, error), "");
    EXPECT_NE(error.find(".qrp could not be written (Not a directory). The replay of this game is not saved; make "
                         "its folder writable or free some disk space."),
              std::string::npos)
        << error;
}

} // namespace
