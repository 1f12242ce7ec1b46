/*
 * Tests where the game keeps its data, configuration and player files. `xdg_base_folder` picks a
 * base folder from an environment value and a home folder. `folders_of_program` looks beside the
 * binary to choose a portable or an installed layout. `make_player_folders` creates the player's
 * folders with private permissions. The `InstalledGame` fixture points the global `game_folders`
 * at a scratch home, so block-set listing, loading and high-score paths can be checked against the
 * player's folder. Tests change the process environment only through `EnvironmentValue`, which
 * puts each variable back when it goes out of scope.
 */
#include "base/game_folders.h"
#include "core/block_sets.h"
#include "core_fixtures.h"
#include "frontend/high_scores.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// An absolute value is used as given; an unset, empty or relative value falls back to home plus
// the suffix. A trailing slash on home still gives "/home/p/.config", and with neither value
// usable the result is an empty string.
TEST(GameFolders, XdgBaseFolderTakesOnlyAbsolutePaths) {
    struct Case {
        const char *value, *home, *expected;
    };
    const Case cases[] = {
        {"/x/conf", "/home/p", "/x/conf"},
        {nullptr, "/home/p", "/home/p/.config"},
        {"", "/home/p", "/home/p/.config"},     // empty: as if unset
        {"conf", "/home/p", "/home/p/.config"}, // relative: ignored
        {"./conf", "/home/p/", "/home/p/.config"},
        {nullptr, nullptr, ""},
        {"rel", "also/relative", ""},
        {"/only/xdg", nullptr, "/only/xdg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xdg_base_folder(c.value, c.home, ".config"), c.expected)
            << (c.value ? c.value : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

// An environment variable set for one test and put back after it.
class EnvironmentValue {
  public:
    // The old value is saved before anything changes. A null value unsets the variable, so tests
    // can check true absence and not merely an empty value.
    EnvironmentValue(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Locals are destroyed in reverse order of declaration, so several of these in one test each
    // restore their own variable, or unset it if it had none.
    ~EnvironmentValue() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

// No dane/ sits in usr/bin, so a binary there counts as installed, and its data folder is the
// sibling share/quadrelon (checked below).
struct InstalledTree {
    InstalledTree() {
        fs::create_directories(root.path / "usr/bin");
        fs::create_directories(root.path / "usr/share/quadrelon/dane");
        fs::create_directories(root.path / "usr/share/quadrelon/Klocki");
    }
    std::string bin() const { return (root.path / "usr/bin").string(); }
    TScratchDir root;
};

// A folder with dane/ directly inside is portable: data is that folder itself, and config and
// player stay empty.
TEST(GameFolders, LayoutFollowsWhatLiesBesideTheBinary) {
    TScratchDir portable;
    fs::create_directories(portable.path / "dane");
    std::string problem;
    TGameFolders folders = folders_of_program(portable.path.string(), problem);
    EXPECT_EQ(folders.layout, TLayout::portable);
    EXPECT_EQ(folders.data, portable.path.string());
    EXPECT_EQ(folders.config, "");
    EXPECT_EQ(folders.player, "");

    InstalledTree tree;
    EnvironmentValue home("HOME", "/home/player");
    EnvironmentValue config("XDG_CONFIG_HOME", "/elsewhere/cfg");
    // A relative XDG_DATA_HOME is skipped, so the player folder falls back to
    // HOME/.local/share/quadrelon. The absolute XDG_CONFIG_HOME is used, with /quadrelon appended.
    EnvironmentValue data("XDG_DATA_HOME", "relative/data"); // ignored
    folders = folders_of_program(tree.bin(), problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(folders.layout, TLayout::installed);
    EXPECT_EQ(folders.data, (tree.root.path / "usr/share/quadrelon").string());
    EXPECT_EQ(folders.config, "/elsewhere/cfg/quadrelon");
    EXPECT_EQ(folders.player, "/home/player/.local/share/quadrelon");

    // dane/ beside the binary wins: a game folder copied next to an installed one stays portable.
    fs::create_directories(tree.root.path / "usr/bin/dane");
    EXPECT_EQ(folders_of_program(tree.bin(), problem).layout, TLayout::portable);
}

// With neither HOME nor XDG_CONFIG_HOME there is nothing to derive the config folder from, even
// though XDG_DATA_HOME is absolute. Only the problem text is checked; the returned folders are
// ignored.
TEST(GameFolders, InstalledGameWithoutAnyHomeSaysWhy) {
    InstalledTree tree;
    EnvironmentValue home("HOME", nullptr);
    EnvironmentValue config("XDG_CONFIG_HOME", nullptr);
    EnvironmentValue data("XDG_DATA_HOME", "/d");
    std::string problem;
    folders_of_program(tree.bin(), problem);
    EXPECT_NE(problem.find("Set HOME"), std::string::npos) << problem;
}

// Intermediate folders such as .config are created as well, and every one must have mode 0700. The
// 0777 mask compares only the permission bits.
TEST(GameFolders, PlayerFoldersAreMadePrivate) {
    TScratchDir home;
    TGameFolders folders;
    folders.layout = TLayout::installed;
    folders.config = (home.path / ".config/quadrelon").string();
    folders.player = (home.path / ".local/share/quadrelon").string();
    ASSERT_TRUE(make_player_folders(folders));
    for (const fs::path& made : {home.path / ".config", home.path / ".config/quadrelon",
                                 home.path / ".local/share/quadrelon/Klocki"}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0) << made;
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    // A home the player cannot write: no folders, and the caller goes on.
    TGameFolders blocked = folders;
    // A plain file stands where a parent folder should be, so the config folder cannot be created
    // and the call must report failure instead of aborting.
    write_bytes(home.path / "file", {1});
    blocked.config = (home.path / "file/quadrelon").string();
    EXPECT_FALSE(make_player_folders(blocked));
}

// The installed game works in its data folder; the player's files are under their home.
class InstalledGame : public ::testing::Test {
  protected:
    // The global `game_folders` is copied into `previous` and restored in the destructor, so later
    // tests see the original layout.
    InstalledGame() : previous(game_folders) {
        game_folders.layout = TLayout::installed;
        game_folders.config = (home.path / "config").string();
        game_folders.player = (home.path / "data").string();
        fs::create_directories(home.path / "data/Klocki");
    }
    ~InstalledGame() override { game_folders = previous; }
    void add_player_set(const std::string& name, const std::vector<uint8_t>& bytes) {
        write_bytes(home.path / "data/Klocki" / (name + ".zkloc"), bytes);
    }

    TTestWorld world;
    TGameFolder shipped; // the data folder, entered
    TScratchDir home;
    TGameFolders previous;
};

// One piece of a single cube, with the given weight.
std::vector<uint8_t> one_cube_set(int32_t weight) {
    TByteWriter writer;
    for (int32_t value : {1, 1, 1, 1, 0, 0, 0, weight})
        writer.write_i32(value);
    writer.write_u8(1);
    return writer.bytes;
}

// "Dual" exists both shipped and in the player's folder, yet it is listed only once. Loading it
// gives a draw table of 5 entries, the player's weight, not the shipped weight of 1.
TEST_F(InstalledGame, ListsThePlayersSetsWithTheShippedOnesAndUsesThePlayersOfTheSameName) {
    shipped.add_block_set("Basic", one_cube_set(1));
    shipped.add_block_set("Dual", one_cube_set(1));
    add_player_set("Dual", one_cube_set(5));
    add_player_set("Mine", one_cube_set(1));
    ASSERT_TRUE(list_block_sets());
    EXPECT_EQ(game.block_set_names, (std::vector<std::string>{"Basic", "Dual", "Mine"}));
    ASSERT_EQ(load_block_set("Dual"), TBlockSetRefusal::none);
    EXPECT_EQ(game.draw_table.size(), 5u); // the player's file, weight 5
    EXPECT_EQ(load_block_set("Mine"), TBlockSetRefusal::none);
}

// The high-score file for a set is named after the set with a .rek extension, placed in the
// player's Klocki folder.
TEST_F(InstalledGame, HighScoresGoToThePlayersFolder) {
    EXPECT_EQ(high_score_path("Basic"), (home.path / "data/Klocki/Basic.rek").string());
}

} // namespace
