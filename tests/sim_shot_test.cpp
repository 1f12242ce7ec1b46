// quadrelon-sim --shot: one picture of the final state, the report unchanged, clear refusals.
#include "config/settings_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// A game folder with the built game's data and the default settings.
struct TShotFolder {
    // Copies the dane and Klocki folders of the built game into a scratch game folder and writes
    // the default settings next to them. It also writes, beside that folder, a script that presses
    // ENTER at tick 0 and SPACE at tick 40.
    TShotFolder() {
        fs::create_directories(path());
        for (const char* folder : {"dane", "Klocki"})
            fs::copy(fs::path(QUADRELON_GAME_DIR) / folder, path() / folder, fs::copy_options::recursive);
        write_bytes(path() / settings_file_name, encode_settings(default_settings()));
        std::ofstream(scratch.path / "script.txt") << "0 press ENTER\n40 press SPACE\n";
    }
    fs::path path() const { return scratch.path / "game"; }
    fs::path file(const char* name) const { return scratch.path / name; }
    TScratchDir scratch;
};

struct TRun {
    // Stays -1 unless the command exited normally.
    int status = -1;
    std::string out, err;
};

std::string read_text(const fs::path& path) {
    const std::vector<uint8_t> bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

TRun run_sim(const TShotFolder& folder, const std::string& arguments, const std::string& environment = "") {
    // Every run uses the same seed, tick count and script, so two runs differ only by the extra
    // arguments. The environment text goes before the command as assignments that apply to that
    // command alone.
    const std::string command =
        environment + " '" QUADRELON_GAME_DIR "/quadrelon-sim' --dir '" + folder.path().string() +
        "' --seed 7 --ticks 90 --script '" + folder.file("script.txt").string() + "' " + arguments + " > '" +
        folder.file("out.txt").string() + "' 2> '" + folder.file("err.txt").string() + "'";
    // std::system returns a wait status. WEXITSTATUS gives the exit code only when WIFEXITED says
    // the tool ended normally; a run ended by a signal counts as -1.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_text(folder.file("out.txt")),
            read_text(folder.file("err.txt"))};
}

struct TPngHeader {
    uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = -1;
};

// Reads four bytes from at, most significant first, which is how PNG stores its numbers.
uint32_t big_endian(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
           bytes[at + 3];
}

// The image header chunk, which a PNG file must start with after its signature.
TPngHeader png_header(const fs::path& path) {
    const std::vector<uint8_t> bytes = read_bytes(path);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 33 bytes are the 8-byte signature, the 4-byte chunk length, the 4-byte type at 12, 13
    // bytes of header data and a 4-byte CRC. A shorter file, or one that does not start this way,
    // gives the default header, which every check below fails.
    if (bytes.size() < 33 || !std::equal(signature, signature + 8, bytes.begin()) ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return {};
    // Width and height sit at offsets 16 and 20, bit depth and colour type at 24 and 25.
    return {big_endian(bytes, 16), big_endian(bytes, 20), bytes[24], bytes[25]};
}

TEST(SimShot, PictureOfTheFinalStateAndTheSameReport) {
    TShotFolder folder;
    const TRun plain = run_sim(folder, "");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const TRun shot = run_sim(folder, "--shot '" + folder.file("game.png").string() + "'");
    ASSERT_EQ(shot.status, 0) << shot.err;
    // The report on stdout must match, byte for byte, that of the run without --shot.
    EXPECT_EQ(shot.out, plain.out);
    const TPngHeader header = png_header(folder.file("game.png"));
    EXPECT_EQ(header.width, 800u);
    EXPECT_EQ(header.height, 600u);
    EXPECT_EQ(header.bit_depth, 8);
    EXPECT_EQ(header.colour_type, 2); // RGB
}

TEST(SimShot, LargerThanTheScreen) {
    TShotFolder folder;
    const TRun shot =
        run_sim(folder, "--shot '" + folder.file("big.png").string() + "' --shot-size 1920x1080");
    ASSERT_EQ(shot.status, 0) << shot.err;
    const TPngHeader header = png_header(folder.file("big.png"));
    EXPECT_EQ(header.width, 1920u);
    EXPECT_EQ(header.height, 1080u);
}

TEST(SimShot, Refusals) {
    TShotFolder folder;
    const std::string picture = "--shot '" + folder.file("no.png").string() + "'";
    // The SDL_VIDEODRIVER case names a driver that does not exist, so no GL context can be made
    // and the tool exits with 1 rather than the 2 of a bad argument.
    const struct {
        std::string arguments, environment, message;
        int status = 2; // a bad argument; 1: no OpenGL, as the game's window
    } cases[] = {
        {picture + " --shot-size 15x600", "", "--shot-size takes WIDTHxHEIGHT, each 16..8192, not '15x600'"},
        {picture + " --shot-size 800x8193", "", "not '800x8193'"},
        {picture + " --shot-size 800", "", "not '800'"},
        {picture + " --shot-size x600", "", "not 'x600'"},
        {picture + " --shot-size 800x600x2", "", "not '800x600x2'"},
        {picture + " --shot-size +800x600", "", "not '+800x600'"},
        {picture, "SDL_VIDEODRIVER=none-such", "quadrelon-sim: --shot: no display for a GL context", 1},
        {"--shot '" + folder.file("missing/no.png").string() + "'", "", "--shot: cannot create"},
    };
    for (const auto& c : cases) {
        const TRun run = run_sim(folder, c.arguments, c.environment);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << "\n" << run.err;
        // Every case names no.png, and a refused run must leave no such file behind, whatever
        // stage it stopped at.
        EXPECT_FALSE(fs::exists(folder.file("no.png"))) << c.arguments;
    }
}

} // namespace
