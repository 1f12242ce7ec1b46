// quadrelon-assets, run as a player would run it.
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Holds the exit status and the captured standard output and error of one run; the status is -1
// when the tool did not exit normally.
struct TRun {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives empty text, so a run that writes nothing still compares
// cleanly.
std::string read_text(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the built tool in dir with the given arguments (no quotes inside them).
TRun run_tool(const TScratchDir& dir, const std::string& args) {
    const fs::path out = dir.path / "out.txt", err = dir.path / "err.txt";
    // The paths are single-quoted so spaces survive, which means a path must hold no single quote.
    // args goes in unquoted, so the shell splits it into separate arguments.
    const std::string command = "cd '" + dir.path.string() +
                                "' && '" QUADRELON_GAME_DIR "/quadrelon-assets' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    // WIFEXITED and WEXITSTATUS decode the POSIX wait status that std::system returns.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(out), read_text(err)};
}

// Writes each value as a little-endian 32-bit word: 1 gives 1,0,0,0 and -1 gives four bytes of
// 0xFF.
std::vector<uint8_t> le32s(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> shift));
    return bytes;
}

// Takes bytes by value and returns it with more appended, so cases can be built in one expression.
std::vector<uint8_t> with(std::vector<uint8_t> bytes, const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

struct TRefusedFile {
    const char* name;
    std::vector<uint8_t> bytes; // not written when empty
    const char* message;        // as the JSON line carries it
};

TEST(AssetsTool, CheckPrintsTheGamesMessageForEveryRefusedFile) {
    TScratchDir dir;
    const TRefusedFile cases[] = {
        {"missing.tga",
         {},
         R"("caption":"ERROR","text":"Nie mozna otworzyc tekstury! missing.tga\nmissing.tga is missing.)"},
        {"mapped.tga",
         {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0},
         R"("caption":"Invalid Image","text":"TGA file be type 2 or type 10\r\nJest=1\nmapped.tga is damaged)"},
        {"short.tga",
         {0, 0, 2, 0},
         R"("caption":"ERROR","text":"Could not read file header\nshort.tga is damaged)"},
        {"bad.obj",
         {'g', ' ', 'a', '\n', 'v', ' ', '1', ' ', 'x', ' ', '2', '\n'},
         R"("caption":"ERROR","text":"Nie wczytano obiektu! bad.obj\nbad.obj is damaged)"},
        {"short.zkloc", {1, 0}, R"("text":"SELECTED BLOCKS SET FILE IS DAMAGED")"},
        {"nothing_to_draw.zkloc", with(le32s({1, 1, 1, 1, 0, 0, 0, 0}), {1}),
         R"("text":"SELECTED BLOCKS SET IS EMPTY")"},
        {"too_wide.zkloc", with(le32s({1, 16, 1, 16, 0, 0, 0, 1}), std::vector<uint8_t>(256, 1)),
         R"("text":"THE WELL IS TOO SMALL FOR SELECTED BLOCKS SET")"},
        {"Quadrelon.kfg",
         {1, 2, 3},
         R"("caption":"Error!","text":"There is no config file! Run game configuration!\nQuadrelon.kfg is damaged)"},
        {"noise.wav",
         {'R', 'I', 'F', 'F'},
         R"("caption":"Blad!","text":"Blad przy wczytywaniu dzieku noise.wav\r\nnot a RIFF WAVE file\nThe sound )"
         R"(noise.wav could not be loaded.)"},
    };
    // All cases share one scratch folder. missing.tga has no bytes, so it is never written and the
    // tool finds no file.
    for (const TRefusedFile& c : cases) {
        if (!c.bytes.empty()) write_bytes(dir.path / c.name, c.bytes);
        const TRun run = run_tool(dir, std::string("check ") + c.name);
        // Status 2 is what the tool returns for a refused file.
        EXPECT_EQ(run.status, 2) << c.name;
        // A substring search, so the expected message need only appear somewhere in the tool's
        // output.
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.name << ": " << run.out;
    }
}

TEST(AssetsTool, CheckAcceptsTheShippedGameFolder) {
    TScratchDir dir;
    std::string files;
    // Every entry of both shipped folders is passed, quoted, to a single check run.
    for (const char* folder : {"dane", "Klocki"})
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QUADRELON_GAME_DIR) / folder))
            files += " '" + entry.path().string() + "'";
    const TRun run = run_tool(dir, "check" + files);
    EXPECT_EQ(run.status, 0) << run.out;
    // Besides status 0, the output must not contain the word refused for any file.
    EXPECT_EQ(run.out.find("refused"), std::string::npos) << run.out;
}

TEST(AssetsTool, BlocksetCompilesASourceOrNamesTheFaultyLine) {
    TScratchDir dir;
    const std::string good = "piece T\nweight 3\n#@#\n.#.\n", bad = "piece T\nweight 3\n#x#\n";
    write_bytes(dir.path / "good.txt", {good.begin(), good.end()});
    write_bytes(dir.path / "bad.txt", {bad.begin(), bad.end()});

    // The source is compiled in the scratch folder, so the output file lands there and is compared
    // byte for byte.
    const TRun made = run_tool(dir, "blockset good.txt Mine.zkloc");
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(read_bytes(dir.path / "Mine.zkloc"), with(le32s({1, 3, 2, 1, 1, 1, 0, 3}), {0, 1, 0, 1, 1, 1}));

    const TRun refused = run_tool(dir, "blockset bad.txt Bad.zkloc");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "bad.txt: line 3: a row of cubes holds only # . @ and +\n");
    // A refused source must leave no output file behind.
    EXPECT_FALSE(fs::exists(dir.path / "Bad.zkloc"));
}

} // namespace
