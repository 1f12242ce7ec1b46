// Hostile files against every reader, through the paths the game reads them by: each is read or
// refused within a bound of memory and without allocating what its header claims. Each is read
// in a process of its own, so its resident size is measured too, beside the peak of the heap
// (counted here by replacing operator new). The time each takes is printed.
#include "assets/obj_reader.h"
#include "assets/tga_reader.h"
#include "base/calendar.h"
#include "config/settings_file.h"
#include "core/block_sets.h"
#include "core/game_state.h"
#include "core/puzzle_file.h"
#include "frontend/daily_results.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "sound/wav_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// live_bytes is the usable size of every block from operator new not yet deleted; peak_bytes is
// the highest value live_bytes has reached since measure_in_child last reset it.
std::atomic<size_t> live_bytes{0}, peak_bytes{0};

// malloc_usable_size may exceed the size asked for, so the count is of what malloc really handed
// out. On failure compare_exchange_weak reloads peak, so the loop ends once the stored peak is at
// least now.
void count_allocation(void* block) {
    const size_t now = live_bytes += malloc_usable_size(block);
    size_t peak = peak_bytes.load();
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

// Every allocation made through operator new passes here and is counted. A request for zero bytes
// still gets one byte, so a distinct non-null pointer comes back, and a failed malloc throws as
// operator new must.
void* operator new(size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    count_allocation(block);
    return block;
}
// GCC takes this free for one of a block from new; here new takes its blocks from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept {
    // Subtracting the same usable size that count_allocation added brings live_bytes back to its
    // value before the allocation; deleting null changes nothing.
    if (!block) return;
    live_bytes -= malloc_usable_size(block);
    std::free(block);
}
#pragma GCC diagnostic pop
// The sized form forwards to the unsized one, so blocks freed either way leave the count.
void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

namespace {

namespace fs = std::filesystem;

// 64 MiB, below the 65 MiB and 2 GiB files in the table, so a reader that took a whole such file
// into memory would go over it.
constexpr size_t memory_bound = 64u << 20;

// A file of the given size that holds start and then zeros; the zeros take no disk space.
void write_sparse(const fs::path& path, const std::string& start, uintmax_t size) {
    std::ofstream(path, std::ios::binary).write(start.data(), static_cast<std::streamsize>(start.size()));
    fs::resize_file(path, size);
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Only whole pieces are appended, so the result is the largest multiple of piece.size() that fits:
// "f\n" with total_bytes 5 gives 4 bytes.
std::string repeated(const std::string& piece, size_t total_bytes) {
    std::string text;
    text.reserve(total_bytes);
    while (text.size() + piece.size() <= total_bytes)
        text += piece;
    return text;
}

// Low byte first: 0x7FFFFFFF gives the bytes FF FF FF 7F.
std::string le32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string le16(uint16_t value) {
    return le32(value).substr(0, 2);
}

// The 18 bytes of a TGA header. The image type is at offset 2 and nine zero bytes follow it. Width
// and height come next, then a pixel depth of 0x20 (32 bits) and a zero descriptor byte.
std::string tga_header(char type, uint16_t width, uint16_t height) {
    return std::string("\0\0", 2) + type + std::string(9, '\0') + le16(width) + le16(height) +
           std::string("\x20\0", 2);
}

// A valid encoding of the default settings, so the 65 MiB file begins as a real settings file and
// differs from one only in its length.
std::string settings_bytes() {
    const std::vector<uint8_t> bytes = encode_settings(default_settings());
    return std::string(bytes.begin(), bytes.end());
}

// what labels the printed row and each failed expectation; read_expected is compared with what
// read returns in the child.
struct THostileFile {
    const char* what;
    std::function<void(const fs::path& folder)> make; // writes the file into the game folder
    std::function<bool()> read;                       // reads it as the game does; true when read
    bool read_expected;
};

// The path is relative to the scratch folder that SetUp makes current.
bool load_model(const char* name) {
    TOBJModel model;
    return load_obj(model, std::string("dane/") + name, 0.87);
}

bool load_texture(const char* name) {
    TTgaImage image;
    return read_tga(image, std::string("dane/") + name);
}

// 1 x 1 x 64 pieces, the thinnest the reader takes, as many as the largest file holds.
std::string thin_pieces_set() {
    // Each piece is seven 32-bit words and 64 cell bytes, 92 bytes in all. 262144 / 92 is 2849,
    // minus one gives 2848 pieces, and the file is 4 + 2848 * 92 = 262020 bytes.
    const std::string piece =
        le32(1) + le32(1) + le32(64) + le32(0) + le32(0) + le32(0) + le32(1) + std::string(64, '\1');
    const size_t count = (256u << 10) / piece.size() - 1;
    return le32(static_cast<uint32_t>(count)) + repeated(piece, count * piece.size());
}

std::vector<THostileFile> hostile_files() {
    const auto settings_read = [] { return load_settings(); };
    // Counts as read when the first entry's entry_score is anything but high_score_count - 1.
    const auto high_scores_read = [] {
        game.block_set_names = {"x"};
        load_high_scores();
        return front.high_scores[0].entry_score != high_score_count - 1;
    };
    return {
        {"65 MiB Quadrelon.kfg",
         [](const fs::path& f) { write_sparse(f / "Quadrelon.kfg", settings_bytes(), 65u << 20); },
         settings_read, false},
        {"65 MiB .rek", [](const fs::path& f) { write_sparse(f / "Klocki/x.rek", "", 65u << 20); },
         high_scores_read, false},
        {"2 MiB of f lines in an OBJ",
         [](const fs::path& f) { write_text(f / "dane/m.obj", "g a\n" + repeated("f\n", 2u << 20)); },
         [] { return load_model("m.obj"); }, false},
        {"just under 1 MiB of f lines in an OBJ",
         [](const fs::path& f) { write_text(f / "dane/m.obj", "g a\n" + repeated("f\n", (1u << 20) - 4)); },
         [] { return load_model("m.obj"); }, true},
        {"just under 1 MiB of g lines in an OBJ",
         [](const fs::path& f) { write_text(f / "dane/m.obj", repeated("g\n", (1u << 20))); },
         [] { return load_model("m.obj"); }, false},
        {"an OBJ line of 1 MiB of words",
         [](const fs::path& f) { write_text(f / "dane/m.obj", "g a\nf" + repeated(" 1", (1u << 20) - 8)); },
         [] { return load_model("m.obj"); }, true},
        {"TGA header claiming 65535 x 65535 x 32 bits",
         [](const fs::path& f) { write_text(f / "dane/t.tga", tga_header(2, 65535, 65535) + "abcd"); },
         [] { return load_texture("t.tga"); }, false},
        {"RLE TGA claiming 2048 x 2048 x 32 bits in 64 KiB",
         [](const fs::path& f) {
             // A first byte of 0xFF is a TGA run packet of 128 pixels, so each 5-byte piece covers
             // 128 pixels. Here 65535 bytes hold 13107 packets, 1677696 pixels, fewer than the
             // 4194304 the header claims.
             write_text(f / "dane/t.tga", tga_header(10, 2048, 2048) + repeated("\xff\1\2\3\4", 64u << 10));
         },
         [] { return load_texture("t.tga"); }, false},
        {"RLE TGA of 2048 x 2048 x 32 bits in 160 KiB",
         [](const fs::path& f) {
             // 163840 bytes are exactly 32768 packets of 128 pixels, 4194304 in all, the whole
             // 2048 x 2048 image.
             write_text(f / "dane/t.tga", tga_header(10, 2048, 2048) + repeated("\xff\1\2\3\4", 160u << 10));
         },
         [] { return load_texture("t.tga"); }, true},
        {"WAV with a 4 GiB data chunk",
         [](const fs::path& f) {
             // The data chunk claims 0xFFFFFFF0 bytes, but only four follow it.
             write_text(f / "dane/s.wav", "RIFF" + le32(100) + "WAVEdata" + le32(0xFFFFFFF0u) + "abcd");
         },
         [] { return read_wav_file("dane/s.wav").error.empty(); }, false},
        {"65 MiB WAV", [](const fs::path& f) { write_sparse(f / "dane/s.wav", "RIFF", 65u << 20); },
         [] { return read_wav_file("dane/s.wav").error.empty(); }, false},
        {"block set claiming 2^31 pieces",
         [](const fs::path& f) {
             // The 28 zero bytes are the seven header words of a single piece, with no cells after
             // them.
             write_text(f / "Klocki/b.zkloc", le32(0x7FFFFFFF) + std::string(28, '\0'));
         },
         [] { return read_block_set_file("Klocki/b.zkloc").problem.empty(); }, false},
        {"block set with a 64 x 64 x 64 piece of weight 10^6",
         [](const fs::path& f) {
             write_text(f / "Klocki/b.zkloc", le32(1) + le32(64) + le32(64) + le32(64) + le32(0) + le32(0) +
                                                  le32(0) + le32(1000000) + std::string(64 * 64 * 64, '\1'));
         },
         [] { return read_block_set_file("Klocki/b.zkloc").problem.empty(); }, false},
        {"256 KiB block set of the thinnest pieces",
         [](const fs::path& f) { write_text(f / "Klocki/b.zkloc", thin_pieces_set()); },
         [] { return read_block_set_file("Klocki/b.zkloc").problem.empty(); }, true},
        {"2 GiB block set", [](const fs::path& f) { write_sparse(f / "Klocki/b.zkloc", "", 2ull << 30); },
         [] { return read_block_set_file("Klocki/b.zkloc").problem.empty(); }, false},
        {"2 GiB puzzle pack", [](const fs::path& f) { write_sparse(f / "p.txt", "pack P\n", 2ull << 30); },
         [] { return read_puzzle_pack("p.txt").error.empty(); }, false},
        {"just under 1 MiB of daily results, a date a line",
         [](const fs::path& f) {
             std::string text = "QUADRELON DAILY 1\n";
             for (int32_t day = day_number(2000, 1, 1); text.size() < (1u << 20) - 40; ++day)
                 text += date_text(day) + " 9999999 99 999999\n";
             write_text(f / "daily", text);
         },
         [] {
             TDailyResults results;
             // More than 30000 days must come back, so a reader that stops after a few lines fails
             // this case.
             return read_daily_results_file(results) && results.days.size() > 30000;
         },
         true},
        {"2 GiB daily results",
         [](const fs::path& f) { write_sparse(f / "daily", "QUADRELON DAILY 1\n", 2ull << 30); },
         [] {
             TDailyResults results;
             // Counts as read only if at least one day was parsed from the header followed by
             // zeros.
             return read_daily_results_file(results) && !results.days.empty();
         },
         false},
    };
}

// Passed from child to parent as raw bytes through a pipe, which works because both processes come
// from the same program after fork; it must stay trivially copyable.
struct TMeasurement {
    bool was_read = false;
    size_t peak_heap = 0;
    double milliseconds = 0;
    size_t max_resident = 0;
};

// The child sets peak_bytes to what it already holds, so peak_heap is only what the read adds on
// top.
TMeasurement measure_in_child(const std::function<bool()>& read_file) {
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        TMeasurement measured;
        const size_t before = live_bytes;
        peak_bytes = before;
        const auto start = std::chrono::steady_clock::now();
        measured.was_read = read_file();
        measured.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        measured.peak_heap = peak_bytes - before;
        // _exit runs no atexit handlers or static destructors and flushes no stdio buffers copied
        // from the parent, so nothing is printed twice. A short write gives exit status 1.
        _exit(write(channel[1], &measured, sizeof measured) == sizeof measured ? 0 : 1);
    }
    // With the parent's write end closed, read returns short instead of blocking forever if the
    // child dies before writing.
    close(channel[1]);
    TMeasurement measured;
    EXPECT_EQ(read(channel[0], &measured, sizeof measured), static_cast<ssize_t>(sizeof measured));
    close(channel[0]);
    rusage usage{};
    int status = 0;
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // On Linux ru_maxrss is given in kilobytes, hence the factor of 1024.
    measured.max_resident = static_cast<size_t>(usage.ru_maxrss) * 1024;
    return measured;
}

class ReaderBounds : public ::testing::Test {
  protected:
    TTestWorld world;
    TScratchDir dir;
    // Taken when the fixture is built, before SetUp changes the folder, so TearDown can put the
    // original folder back for later tests.
    fs::path old_folder = fs::current_path();

    void SetUp() override {
        // Both folders must exist before the files are made, because the table's make functions
        // and the readers use relative paths under them.
        fs::create_directories(dir.path / "dane");
        fs::create_directories(dir.path / "Klocki");
        fs::current_path(dir.path);
    }
    void TearDown() override { fs::current_path(old_folder); }
};

TEST_F(ReaderBounds, EveryHostileFileIsReadOrRefusedWithinTheMemoryBound) {
    // The files are written one after another into the same folder. A later case overwrites an
    // earlier one of the same name, so each read sees only its own file.
    for (const THostileFile& hostile : hostile_files()) {
        hostile.make(dir.path);
        const TMeasurement measured = measure_in_child(hostile.read);
        std::printf("%-52s %-7s heap peak %6.2f MiB, resident %6.2f MiB, %8.3f ms\n", hostile.what,
                    measured.was_read ? "read" : "refused", measured.peak_heap / 1048576.0,
                    measured.max_resident / 1048576.0, measured.milliseconds);
        EXPECT_EQ(measured.was_read, hostile.read_expected) << hostile.what;
        EXPECT_LT(measured.peak_heap, memory_bound) << hostile.what;
        EXPECT_LT(measured.max_resident, memory_bound) << hostile.what;
    }
}

TEST_F(ReaderBounds, AFileThatNeverEndsIsRefused) {
    // /dev/zero reports a size of zero and never ends, so these calls return only if each reader
    // bounds what it reads. They run in the test process itself, not in a child.
    EXPECT_FALSE(load_settings("/dev/zero"));
    EXPECT_FALSE(read_wav_file("/dev/zero").error.empty());
    EXPECT_FALSE(read_block_set_file("/dev/zero").problem.empty());
    EXPECT_FALSE(read_puzzle_pack("/dev/zero").error.empty());
    TOBJModel model;
    EXPECT_FALSE(load_obj(model, "/dev/zero", 1));
}

} // namespace
