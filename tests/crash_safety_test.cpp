// Saves killed with SIGKILL at random moments: the file is always some whole save, byte for byte,
// never older than before, and no temporary outlives the next save. QUADRELON_KILLS sets the
// number of kills per file (default 100; scripts/crash_safety.sh runs thousands).
#include "config/settings_file.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int32_t kills_wanted() {
    const char* text = std::getenv("QUADRELON_KILLS");
    return text ? std::max(1, std::atoi(text)) : 100;
}

// One file the game writes, with a generation number stored inside it.
struct TSavedFile {
    const char* what;
    fs::path relative_path;
    std::function<void(int64_t generation)> save;          // as the game saves it
    std::function<std::vector<uint8_t>(int64_t)> bytes_of; // what that save writes
    std::function<int64_t(const std::vector<uint8_t>&)> generation_in;
};

// Names and sizes change with the generation, so a torn or mixed file cannot pass for a whole one.
TGameSettings settings_of(int64_t generation) {
    TGameSettings settings = default_settings();
    settings.screen_width = static_cast<int32_t>(generation);
    settings.player_name = std::string(generation % 21, static_cast<char>('A' + generation % 26));
    settings.keys[generation % 50] = static_cast<uint8_t>(generation);
    return settings;
}

THighScoreTable table_of(int64_t generation) {
    THighScoreTable table = default_high_scores();
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].entry_score = generation * 100 - static_cast<int64_t>(i);
        table[i].entry_name = std::string((generation + i) % 61, static_cast<char>('a' + i));
    }
    return table;
}

std::vector<TSavedFile> saved_files() {
    return {
        {"settings", settings_file_name,
         [](int64_t generation) {
             settings = settings_of(generation);
             save_settings();
         },
         [](int64_t generation) { return encode_settings(settings_of(generation)); },
         [](const std::vector<uint8_t>& bytes) {
             const std::optional<TGameSettings> settings = decode_settings(bytes);
             return settings ? int64_t{settings->screen_width} : -1;
         }},
        {"high scores", "Klocki/set.rek",
         [](int64_t generation) {
             game.block_set_names = {"set"};
             settings.block_set_index = 0;
             front.high_scores = table_of(generation);
             save_high_scores();
         },
         [](int64_t generation) { return encode_high_scores(table_of(generation)); },
         [](const std::vector<uint8_t>& bytes) { return (decode_high_scores(bytes)[0].entry_score) / 100; }},
    };
}

// Says on started that it begins, then saves generation first, first + 1, ... until killed.
[[noreturn]] void save_forever(const TSavedFile& file, int64_t first, int started) {
    alarm(20); // never outlive a test that went away
    const char ready = 1;
    if (write(started, &ready, 1) != 1) _exit(1);
    for (int64_t generation = first;; ++generation)
        file.save(generation);
}

// Files beside path whose names start with its name: a temporary of a save of it.
size_t temporaries_of(const fs::path& path) {
    size_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path())) {
        const std::string name = entry.path().filename().string();
        count += name != path.filename() && name.starts_with(path.filename().string()) ? 1 : 0;
    }
    return count;
}

class CrashSafety : public ::testing::TestWithParam<size_t> {
  protected:
    TTestWorld world;
    TScratchDir dir;
    fs::path old_folder = fs::current_path();

    void SetUp() override {
        fs::create_directories(dir.path / "Klocki");
        fs::current_path(dir.path);
    }
    void TearDown() override { fs::current_path(old_folder); }
};

TEST_P(CrashSafety, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    const TSavedFile file = saved_files()[GetParam()];
    const fs::path path = dir.path / file.relative_path;
    file.save(1);
    ASSERT_TRUE(world.boxes.empty());
    std::mt19937 random(77);
    int64_t last_generation = 1;
    int32_t kills = 0, names_left = 0, unchanged = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; kills < kills_wanted(); ++kills) {
        const int64_t first = (kills + 1) * int64_t{100000}; // far above what one process saves
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_forever(file, first, started[1]);
        // From just before the first save starts to some saves later (on a busy machine, often
        // inside the first).
        char ready = 0;
        ASSERT_EQ(read(started[0], &ready, 1), 1);
        close(started[0]);
        close(started[1]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;

        const std::vector<uint8_t> bytes = read_bytes(path);
        const int64_t generation = file.generation_in(bytes);
        ASSERT_GE(generation, 1) << "kill " << kills << ": not a whole save";
        ASSERT_EQ(bytes, file.bytes_of(generation)) << "kill " << kills << ": not a whole save";
        ASSERT_GE(generation, last_generation) << "kill " << kills << ": an older file came back";
        unchanged += generation == last_generation ? 1 : 0;
        last_generation = generation;
        names_left += temporaries_of(path) > 0 ? 1 : 0;
    }
    // The next save removes what a killed one left.
    file.save(last_generation + 1);
    EXPECT_EQ(temporaries_of(path), 0u) << "a temporary file outlived the next save";
    EXPECT_TRUE(world.boxes.empty());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%s: %d kills in %.1f s, %d before a new save landed, %d left a temporary name until the next save\n",
        file.what, kills, seconds, unchanged, names_left);
}

TEST_F(CrashSafety, ASaveRemovesOnlyTheTemporariesOfDeadSavesOfItsFile) {
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string stale = "Quadrelon.kfg.tmp" + std::to_string(dead) + "-3";
    const std::vector<std::string> kept = {"Quadrelon.kfg.tmp1-0", // its process still runs
                                           "Quadrelon.kfg.tmp" + std::to_string(dead) + "-3x",
                                           "Quadrelon.kfg.tmpx-0",
                                           "Other.kfg.tmp" + std::to_string(dead) + "-0"};
    for (const std::string& name : kept)
        write_bytes(name, {1});
    write_bytes(stale, {1});
    save_settings();
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, CrashSafety, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return info.param == 0 ? std::string("Settings") : std::string("HighScores");
                         });

} // namespace
