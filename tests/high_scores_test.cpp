/*
 * Tests the per-block-set high score table. It covers the byte format, how damaged files are read,
 * set aside and carried into a new table, loading, saving and merging a new entry, and end_game's
 * switch to the game-over screen. encode_high_scores and read_high_scores are checked as functions
 * on byte vectors. The HighScoreFiles fixture then runs load_high_scores, save_high_scores and
 * record_high_score against a real Klocki/cubes.rek, checking its bytes, its inode, the files left
 * in Klocki and the boxes shown. Several tests show that record_high_score merges with the table
 * on disk, not only the one in memory.
 */
#include "base/random.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the test inside a scratch game folder with a Klocki directory and one block set selected.
class HighScoreFiles : public ::testing::Test {
  protected:
    TTestWorld world;
    TScratchDir dir;
    // This is taken when the fixture is built, before SetUp moves into the scratch folder, so
    // TearDown can return there and later tests start in the same place.
    fs::path previous = fs::current_path();
    void SetUp() override {
        fs::create_directory(dir.path / "Klocki");
        fs::current_path(dir.path);
        game.block_set_names = {"other", "cubes"};
        // Index 1 selects "cubes", so the file under test is Klocki/cubes.rek, and a file for
        // "other" can show that another set's table is ignored.
        settings.block_set_index = 1;
    }
    void TearDown() override { fs::current_path(previous); }
    fs::path file() const { return dir.path / "Klocki" / "cubes.rek"; }
};

// Names run from P0 to P9, two characters each so every record is 25 bytes, with scores from 1000
// down to 991 already in descending order.
THighScoreTable numbered_table() {
    THighScoreTable table = default_high_scores();
    for (int32_t i = 0; i < high_score_count; ++i) {
        table[i].entry_name = "P" + std::to_string(i);
        table[i].entry_score = 1000 - i;
        table[i].entry_level = 20 - i;
        table[i].entry_lines = 300 + i;
        table[i].entry_width = 10;
        table[i].entry_depth = 1;
        table[i].entry_height = 20;
    }
    return table;
}

// A default entry's score is passed in: it is the index i in a table straight from the bytes, and
// 9 - i once the table is sorted.
void expect_default_entry(const THighScoreEntry& entry, int64_t score) {
    EXPECT_EQ(entry.entry_name, "");
    EXPECT_EQ(entry.entry_score, score);
    EXPECT_EQ(entry.entry_level, 1);
    EXPECT_EQ(entry.entry_lines, 1);
    EXPECT_EQ(entry.entry_width, 6);
    EXPECT_EQ(entry.entry_depth, 6);
    EXPECT_EQ(entry.entry_height, 15);
}

// Offset of record `index` in the file of numbered_table() (every name there has two characters).
size_t record_offset(int32_t index) {
    return static_cast<size_t>(index) * (19 + 4 + 2);
}

// Only name and score vary; level, lines and well size are the same for every entry made here.
THighScoreEntry entry_of(const std::string& name, int64_t score) {
    return {name, score, 2, 3, 5, 5, 12};
}

// An inode that stays the same shows the file was neither replaced nor recreated. If stat fails,
// st_ino stays 0.
ino_t inode_of(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

// Returns -1 when no entry has the name.
int32_t place_of(const THighScoreTable& table, const std::string& name) {
    for (int32_t i = 0; i < high_score_count; ++i)
        if (table[i].entry_name == name) return i;
    return -1;
}

TEST(HighScoreBytes, RecordLayout) {
    THighScoreTable table = default_high_scores();
    // A negative score and a level above 255 show the fields are full-width little-endian
    // integers: -2 is FE followed by seven FF, and the level is 04 03 02 01.
    table[0] = {"Kowalski", -2, 0x01020304, 7, 10, 1, 20};
    const std::vector<uint8_t> bytes = encode_high_scores(table);
    const std::vector<uint8_t> first = {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // score -2
                                        0x04, 0x03, 0x02, 0x01, 7,    0,    0,    0,    // level, lines
                                        10,   1,    20, // width, depth, height
                                        8,    0,    0,    0,    'K',  'o',  'w',  'a',  'l', 's', 'k', 'i'};
    ASSERT_GE(bytes.size(), first.size() + 2);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + first.size()), first);
    // The default entry 1, with score 1, is written with name length 2 and bytes 1 and 2. It still
    // reads back with an empty name, and a first record with length 0 and no name bytes also reads
    // whole.
    const std::vector<uint8_t> empty_name_record = {1, 0, 0, 0, 0, 0,  0, 0, 1, 0, 0, 0, 1,
                                                    0, 0, 0, 6, 6, 15, 2, 0, 0, 0, 1, 2};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + first.size(), bytes.begin() + first.size() + 25),
              empty_name_record);
    // The eight-character name makes the first record 31 bytes, and the nine records after it are
    // 25 bytes each.
    EXPECT_EQ(bytes.size(), first.size() + 9 * 25);
}

TEST(HighScoreBytes, RoundTrip) {
    const THighScoreTable table = numbered_table();
    const THighScoreTable back = decode_high_scores(encode_high_scores(table));
    for (int32_t i = 0; i < high_score_count; ++i) {
        EXPECT_EQ(back[i].entry_name, table[i].entry_name);
        // Only name, score and lines are compared.
        EXPECT_EQ(back[i].entry_score, table[i].entry_score);
        EXPECT_EQ(back[i].entry_lines, table[i].entry_lines);
    }
}

// Writes value little-endian at offset at into a copy of bytes, the way the format stores its
// 32-bit fields.
std::vector<uint8_t> with_int32_at(std::vector<uint8_t> bytes, size_t at, int32_t value) {
    for (int b = 0; b < 4; ++b)
        bytes[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * b));
    return bytes;
}

// problem is the text the reader gives for the damage. sound_entries is how many leading entries
// it keeps.
struct TDamagedTable {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string problem;
    int32_t sound_entries;
};

// Tables no game writes, each with what the reader says of it and the entries it can keep.
std::vector<TDamagedTable> damaged_tables() {
    const std::vector<uint8_t> good = encode_high_scores(numbered_table());
    std::vector<uint8_t> cut = good, junk = good, wide = good, negative = good;
    // record_offset(3) + 8 = 83 stops the file just after entry 4's score, so only three whole
    // entries remain.
    cut.resize(record_offset(3) + 8);
    junk.insert(junk.end(), 3000, 0xAB);
    // Offset 16 in a record is the width byte. The value 16 is rejected, while 15 reads in the
    // format test below.
    wide[record_offset(4) + 16] = 16;
    negative[record_offset(2) + 15] = 0x80; // the top byte of the lines
    return {
        {"all 0xFF", std::vector<uint8_t>(good.size(), 0xFF), "entry 1 of 10 has a name of negative length", 0},
        {"empty", {}, "it is empty", 0},
        {"cut after the fourth score", cut, "it ends inside entry 4 of 10", 3},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
         "it ends inside entry 6 of 10", 5},
        {"junk after a good table", junk, "3000 more bytes follow its tenth entry", 10},
        {"a negative name length", with_int32_at(good, record_offset(1) + 19, -1),
         "entry 2 of 10 has a name of negative length", 1},
        {"a name longer than the file", with_int32_at(good, record_offset(1) + 19, 1 << 30),
         "it ends inside entry 2 of 10", 1},
        {"a well 16 wide", wide, "entry 5 of 10 has a well size no game has", 4},
        {"negative layers", negative, "entry 3 of 10 has a negative count of layers", 2},
    };
}

TEST(HighScoreBytes, DamagedTablesSayWhatIsWrongAndKeepTheEntriesBeforeIt) {
    const THighScoreTable numbered = numbered_table();
    for (const TDamagedTable& damaged : damaged_tables()) {
        SCOPED_TRACE(damaged.what);
        const THighScoreRead read = read_high_scores(damaged.bytes);
        EXPECT_EQ(read.problem, damaged.problem);
        EXPECT_EQ(read.sound_entries, damaged.sound_entries);
        // Entries before the damage match numbered_table, and each later one is the default whose
        // score equals its index.
        for (int32_t i = 0; i < read.sound_entries; ++i)
            EXPECT_EQ(read.table[i].entry_name, numbered[i].entry_name);
        for (int32_t i = read.sound_entries; i < high_score_count; ++i)
            expect_default_entry(read.table[i], i);
    }
}

TEST(HighScoreBytes, EveryTableTheFormatAllowsReadsWhole) {
    THighScoreTable unusual = numbered_table();
    unusual[0].entry_name = std::string(200, 'n'); // cut to 60 when read
    unusual[1] = {"", 0, 0, 0, 1, 1, 7};
    unusual[2] = {"\xA5\xB3", INT64_MAX, INT32_MAX, INT32_MAX, 15, 15, 20};
    unusual[3].entry_score = 5000; // out of order: the loader sorts
    std::vector<uint8_t> zero_name_count = encode_high_scores(default_high_scores());
    // Drops the two name bytes of the first default record, and the next step writes 0 into its
    // length at offset 19.
    zero_name_count.erase(zero_name_count.begin() + 23, zero_name_count.begin() + 25); // no 0x01 0x02
    zero_name_count = with_int32_at(zero_name_count, 19, 0);
    for (const std::vector<uint8_t>& bytes : {encode_high_scores(default_high_scores()),
                                              encode_high_scores(numbered_table()), encode_high_scores(unusual),
                                              zero_name_count}) {
        const THighScoreRead read = read_high_scores(bytes);
        EXPECT_EQ(read.problem, "");
        // Every one of these tables keeps all ten entries.
        EXPECT_EQ(read.sound_entries, high_score_count);
    }
    // Name bytes above 0x7F are read back unchanged.
    EXPECT_EQ(read_high_scores(encode_high_scores(unusual)).table[2].entry_name, "\xA5\xB3");
}

TEST(HighScoreBytes, LongNameIsCutToSixtyCharacters) {
    THighScoreTable table = numbered_table();
    // The name has 61 characters, so the 60th, b, is kept and c is dropped.
    table[0].entry_name = std::string(59, 'a') + "bc";
    const THighScoreTable back = decode_high_scores(encode_high_scores(table));
    EXPECT_EQ(back[0].entry_name, std::string(59, 'a') + "b");
    // Finding P1 shows the reader skipped the full stored length, not only the 60 characters it
    // kept.
    EXPECT_EQ(back[1].entry_name, "P1") << "the next record is still found";
}

TEST(HighScoreSort, DescendingAndStable) {
    TTestWorld world;
    // Names are a to j by index. Sorted, the two 9s give h and i, the 7s give b and e, the 5s give
    // a, c and g, then come f and the -3s d and j, each tie kept in index order.
    const int64_t scores[] = {5, 7, 5, -3, 7, 0, 5, 9, 9, -3};
    for (int32_t i = 0; i < high_score_count; ++i) {
        front.high_scores[i].entry_score = scores[i];
        front.high_scores[i].entry_name = std::string(1, static_cast<char>('a' + i));
    }
    sort_high_scores();
    std::string order;
    for (const THighScoreEntry& entry : front.high_scores)
        order += entry.entry_name;
    EXPECT_EQ(order, "hibeacgfdj");
}

TEST_F(HighScoreFiles, MissingFileGivesTheSortedDefaultTable) {
    load_high_scores();
    for (int32_t i = 0; i < high_score_count; ++i)
        expect_default_entry(front.high_scores[i], 9 - i);

    // Index 5 is past both names, and loading still gives the sorted defaults.
    settings.block_set_index = 5; // names no set
    load_high_scores();
    expect_default_entry(front.high_scores[0], 9);
}

TEST_F(HighScoreFiles, LoadsTheSelectedSetSortedAndLeavesASoundFileAlone) {
    write_bytes(dir.path / "Klocki" / "other.rek", encode_high_scores(default_high_scores()));
    THighScoreTable unsorted = numbered_table();
    // Swapping P0 and P9 makes the file itself unsorted, while the loaded table comes out sorted.
    std::swap(unsorted[0], unsorted[9]);
    const std::vector<uint8_t> bytes = encode_high_scores(unsorted);
    write_bytes(file(), bytes);
    const ino_t inode = inode_of(file()); // a save replaces the file
    load_high_scores();
    EXPECT_EQ(front.high_scores[0].entry_name, "P0");
    EXPECT_EQ(front.high_scores[9].entry_name, "P9");
    // The bytes, the inode and the count of two files in Klocki are all unchanged, so loading a
    // sound but unsorted table neither rewrites it nor sets it aside.
    EXPECT_EQ(read_bytes(file()), bytes);
    EXPECT_EQ(inode_of(file()), inode);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "Klocki"), fs::directory_iterator()), 2);
    EXPECT_TRUE(world.boxes.empty());
}

// The box about a damaged cubes.rek set aside as aside.
std::string damaged_box_text(const TDamagedTable& damaged, const std::string& aside) {
    const int32_t kept = damaged.sound_entries;
    // For example, kept = 3 gives "its first 3 entries are carried into a new table", and kept = 1
    // uses "entry is".
    const std::string carried =
        kept == 0    ? "a new table is started"
        : kept == 10 ? "its ten entries are carried into a new table"
                     : "its first " + std::to_string(kept) + (kept == 1 ? " entry is" : " entries are") +
                           " carried into a new table";
    return "Klocki/cubes.rek is damaged: " + damaged.problem + ". It is kept as Klocki/" + aside + "; " +
           carried + ".";
}

TEST_F(HighScoreFiles, ADamagedTableIsKeptAsideAtAGamesEndAndItsEntriesCarried) {
    const THighScoreEntry entry = entry_of("NEW", 995);
    for (const TDamagedTable& damaged : damaged_tables()) {
        SCOPED_TRACE(damaged.what);
        // Klocki is rebuilt for each case, so the .damaged name is free and no file from the last
        // case remains.
        fs::remove_all(dir.path / "Klocki");
        fs::create_directory(dir.path / "Klocki");
        write_bytes(file(), damaged.bytes);
        world.boxes.clear();
        // Memory holds only defaults, so every P entry found afterwards came from the damaged
        // file.
        front.high_scores = default_high_scores();
        record_high_score(&entry);
        EXPECT_EQ(read_bytes(dir.path / "Klocki" / "cubes.rek.damaged"), damaged.bytes);
        ASSERT_EQ(world.boxes.size(), 1u);
        EXPECT_EQ(world.boxes[0].caption, "High scores");
        EXPECT_EQ(world.boxes[0].text, damaged_box_text(damaged, "cubes.rek.damaged"));
        const THighScoreRead now = read_high_scores(read_bytes(file()));
        EXPECT_EQ(now.problem, "");
        EXPECT_EQ(encode_high_scores(now.table), encode_high_scores(front.high_scores));
        int32_t carried = 0;
        // NEW at 995 pushes out P9 at 991 when all ten are carried. With fewer carried, a default
        // entry scoring below 10 drops out instead, so every carried P entry stays.
        for (const THighScoreEntry& kept : now.table)
            carried += kept.entry_name.size() == 2 && kept.entry_name[0] == 'P';
        EXPECT_EQ(carried, damaged.sound_entries == 10 ? 9 : damaged.sound_entries) << "P9 gives way to NEW";
        EXPECT_EQ(front.high_scores[place_of(front.high_scores, "NEW")].entry_score, 995);
    }
}

TEST_F(HighScoreFiles, AGoodTableFollowedByTenMegabytesOfJunkKeepsItsEntries) {
    std::vector<uint8_t> bytes = encode_high_scores(numbered_table());
    // 10 << 20 adds 10485760 bytes of 0x5A. Unlike the 3000-byte junk, the message gives no count,
    // yet all ten entries are still carried.
    bytes.resize(bytes.size() + (10 << 20), 0x5A);
    write_bytes(file(), bytes);
    load_high_scores();
    EXPECT_EQ(read_bytes(dir.path / "Klocki" / "cubes.rek.damaged"), bytes);
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text, "Klocki/cubes.rek is damaged: it is far larger than a table can be. It is kept as "
                                   "Klocki/cubes.rek.damaged; its ten entries are carried into a new table.");
    EXPECT_EQ(read_bytes(file()), encode_high_scores(numbered_table()));
}

TEST_F(HighScoreFiles, ADamagedTableIsKeptAsideWhenLoadedAndTheNextOneBesideIt) {
    const std::vector<TDamagedTable> damaged = damaged_tables();
    // Each earlier aside file is still present, so the next free name takes -2, then -3.
    const char* aside[] = {"cubes.rek.damaged", "cubes.rek.damaged-2", "cubes.rek.damaged-3"};
    for (size_t k = 0; k < 3; ++k) {
        // These are damaged_tables entries 2, 3 and 4.
        const TDamagedTable& table = damaged[k + 2]; // the cut ones and the junk
        write_bytes(file(), table.bytes);
        load_high_scores();
        EXPECT_EQ(read_bytes(dir.path / "Klocki" / aside[k]), table.bytes);
        ASSERT_EQ(world.boxes.size(), k + 1);
        EXPECT_EQ(world.boxes[k].text, damaged_box_text(table, aside[k]));
        EXPECT_EQ(read_bytes(file()), encode_high_scores(front.high_scores)) << "the carried table is saved";
        EXPECT_EQ(front.high_scores[0].entry_name, "P0");
    }
    // The table saved by the last load is sound, so this load adds no fourth box.
    load_high_scores();
    EXPECT_EQ(world.boxes.size(), 3u) << "the new table is sound";
}

TEST_F(HighScoreFiles, SaveWritesTheSelectedSetsFile) {
    front.high_scores = numbered_table();
    save_high_scores();
    EXPECT_TRUE(world.boxes.empty());
    EXPECT_EQ(read_bytes(file()), encode_high_scores(front.high_scores));
    front.high_scores = default_high_scores();
    load_high_scores();
    EXPECT_EQ(front.high_scores[4].entry_name, "P4");
}

// Limits the size of files this process may write, as a full disk would.
struct TFileSizeLimit {
    // The previous limit and SIGXFSZ handler are restored by the destructor, so later tests write
    // without a limit.
    rlimit saved{};
    void (*saved_handler)(int);
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // With SIGXFSZ ignored, a write past the limit fails with "File too large" instead of the
        // signal ending the test process.
        saved_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit changes, and the hard limit stays as it was.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, saved_handler);
    }
};

TEST_F(HighScoreFiles, FailedSaveKeepsTheOldFileAndTheTableAndSaysSo) {
    const std::vector<uint8_t> old_bytes = encode_high_scores(numbered_table());
    write_bytes(file(), old_bytes);
    front.high_scores = default_high_scores();
    front.high_scores[0].entry_name = "NEW";
    {
        // 16 bytes is smaller than one record, so every write of the table fails.
        TFileSizeLimit full_disk(16);
        save_high_scores();
    }
    // The old bytes survive, so the failed save did not write over the file in place.
    EXPECT_EQ(read_bytes(file()), old_bytes);
    EXPECT_EQ(front.high_scores[0].entry_name, "NEW");
    ASSERT_EQ(world.boxes.size(), 1u);
    // The literal is split so that d is not read as part of the \xB9 hex escape.
    EXPECT_EQ(world.boxes[0].caption, "B\xB3\xB9"
                                      "d");
    EXPECT_EQ(design_text_of(world.boxes[0].text), "B\xB3\xB9"
                                                   "d podczas zapisu pliku rekord\xF3w!");
    EXPECT_EQ(help_line_of(world.boxes[0].text),
              "Klocki/cubes.rek could not be written (File too large). The new "
              "score is not saved; make its folder writable or free some disk "
              "space.");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "Klocki"), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}


TEST_F(HighScoreFiles, ANewEntryJoinsTheTableOnDisk) {
    write_bytes(file(), encode_high_scores(numbered_table())); // 1000 down to 991
    front.high_scores = default_high_scores();                  // read before another copy saved
    struct {
        int64_t score;
        int32_t place;
    } cases[] = {{995, 6}, {991, -1}, {2000, 0}, {994, 9}};
    for (const auto& c : cases) {
        const THighScoreEntry entry = entry_of("N", c.score);
        EXPECT_EQ(record_high_score(&entry), c.place) << c.score;
        // After every call, including the miss, the file matches the table in memory.
        EXPECT_EQ(read_bytes(file()), encode_high_scores(front.high_scores));
        if (c.place >= 0) {
            EXPECT_EQ(front.high_scores[c.place].entry_score, c.score);
        }
    }
    EXPECT_EQ(front.high_scores[0].entry_score, 2000);
    EXPECT_EQ(front.high_scores[1].entry_name, "P0");
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(HighScoreFiles, AGameWithoutANewEntryLeavesTheFileAsItIs) {
    const std::vector<uint8_t> bytes = encode_high_scores(numbered_table());
    write_bytes(file(), bytes);
    const ino_t inode = inode_of(file());
    const THighScoreEntry low = entry_of("LOW", 991); // ties with the tenth
    // Both a missing entry and a tie with the tenth score return -1, and the unchanged inode shows
    // the file was not rewritten.
    EXPECT_EQ(record_high_score(nullptr), -1);
    EXPECT_EQ(record_high_score(&low), -1);
    EXPECT_EQ(inode_of(file()), inode);
    EXPECT_EQ(read_bytes(file()), bytes);
    fs::remove(file());
    EXPECT_EQ(record_high_score(nullptr), -1);
    EXPECT_FALSE(fs::exists(file())) << "the defaults need no file";
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(HighScoreFiles, ATableThatCannotBeReadIsNeverWrittenOver) {
    fs::create_directory(file()); // reads fail (Is a directory), as they would for a file without leave to read
    fs::create_directory(file() / "inside");
    front.high_scores = numbered_table();
    const THighScoreEntry entry = entry_of("NEW", 5000);
    // The place in the table is returned even though nothing is saved.
    EXPECT_EQ(record_high_score(&entry), 0);
    EXPECT_TRUE(fs::exists(file() / "inside"));
    ASSERT_EQ(world.boxes.size(), 1u);
    EXPECT_EQ(world.boxes[0].text, "Klocki/cubes.rek cannot be read (Is a directory). The new score is not "
                                   "saved, so as not to replace it.");
    EXPECT_EQ(front.high_scores[1].entry_name, "P0") << "the table read before stands in";
}

TEST_F(HighScoreFiles, TwoCopiesSavingAtOnceLoseNoEntry) {
    constexpr int rounds = 60;
    pid_t children[2];
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = fork();
        ASSERT_GE(children[copy], 0);
        // The parent goes on to fork the second copy. Each child falls through to the rounds and
        // never returns to this loop.
        if (children[copy] > 0) continue;
        // Rising scores, so each of the ten best entries of both copies beat the table when it came:
        // an entry lost to the other copy's save shows at the end.
        for (int round = 0; round < rounds; ++round) {
            // Copy 0 scores even and copy 1 odd, so the 120 scores from 100 to 219 are all
            // distinct.
            const THighScoreEntry entry = entry_of("C" + std::to_string(copy), 100 + 2 * round + copy);
            record_high_score(&entry);
        }
        // _exit ends the child without running destructors or the test framework's exit handling.
        // Exit status 1 reports that a box was shown.
        _exit(world.boxes.empty() ? 0 : 1);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const THighScoreTable table = decode_high_scores(read_bytes(file()));
    for (int32_t i = 0; i < high_score_count; ++i)
        EXPECT_EQ(table[i].entry_score, 100 + 2 * rounds - 1 - i) << i;
}

TEST_F(HighScoreFiles, ASetWithTheLongestNameSavesItsTable) {
    const std::string longest(249, 'L'); // the longest name the block set list takes
    game.block_set_names = {longest};
    settings.block_set_index = 0;
    const THighScoreEntry entry = entry_of("LONG", 5000);
    EXPECT_EQ(record_high_score(&entry), 0);
    EXPECT_TRUE(world.boxes.empty());
    // With .rek added, the file name is 253 characters.
    EXPECT_EQ(decode_high_scores(read_bytes(dir.path / "Klocki" / (longest + ".rek")))[0].entry_name, "LONG");
    // No name containing .tmp may remain in Klocki after the save.
    for (const auto& left : fs::directory_iterator(dir.path / "Klocki"))
        EXPECT_EQ(left.path().filename().string().find(".tmp"), std::string::npos) << left.path();
}

class EndGame : public ::testing::Test {
  protected:
    TTestWorld world;
    // Every field end_game is expected to reset starts at a value it must change, and the
    // particles are all marked in use.
    void SetUp() override {
        allocate_particle_pool();
        for (TParticle& particle : game.particles)
            particle.in_use = true;
        game.well_size_x = 2;
        game.well_size_y = 3;
        game.well_size_z = 2;
        game.well = make_grid3<TWellCell>(2, 3, 2);
        // This one cell is not fully shown, so the check that all cells end at 1.0 means
        // something.
        game.well[1][2][0].appear = 0.25;
        game.game_in_progress = true;
        game.game_paused = true;
        game.tick_count = 123456;
        front.camera_current = {1, 2, 3, 4, 5, 6, 0, 1, 0};
        front.projection_kind = 2;
        front.view_scale = 10;
        front.high_scores = default_high_scores();
        // Scores run from 1000 down to 100, so the tenth score is 100.
        for (int32_t i = 0; i < high_score_count; ++i)
            front.high_scores[i].entry_score = 1000 - 100 * i;
    }
};

TEST_F(EndGame, OpensTheGameOverScreen) {
    end_game();
    for (const TParticle& particle : game.particles)
        ASSERT_FALSE(particle.in_use);
    // The tick count becomes random_int(9999), a value from 0 to 9998.
    EXPECT_GE(game.tick_count, 0);
    EXPECT_LE(game.tick_count, 9998);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(front.camera_current[i], 0);
    EXPECT_EQ(front.projection_kind, 1);
    EXPECT_DOUBLE_EQ(front.view_scale, 1.0);
    for (const auto& layer : game.well)
        for (const auto& row : layer)
            for (const TWellCell& cell : row)
                EXPECT_EQ(cell.appear, 1.0);

    ASSERT_EQ(front.menu_item_count, 1);
    const TMenuItem& item = front.menu_items[0];
    EXPECT_EQ(item.text, "BACK TO TITLE");
    EXPECT_DOUBLE_EQ(item.x, 400 - 8 * 12);
    EXPECT_DOUBLE_EQ(item.y, 150);
    EXPECT_DOUBLE_EQ(item.size, 8);
    EXPECT_FALSE(item.adjustable);
    EXPECT_EQ(front.menu_selection, 0);

    EXPECT_FALSE(game.game_in_progress);
    EXPECT_FALSE(game.game_paused);
    EXPECT_TRUE(front.game_over_screen);
    EXPECT_EQ(game.backdrop_angle, -9999);
    EXPECT_DOUBLE_EQ(game.backdrop_spin, 1.0 / 150);
}

TEST_F(EndGame, TickCountIsTheFirstDrawAfterTheReseed) {
    // The reseed and draw are done once here, rng is put back, and end_game must reach the same
    // value by doing the same steps.
    fix_clock_seed(77);
    const TRandom before = rng;
    seed_random_from_clock();
    const int32_t expected = random_int(9999);
    rng = before;
    end_game();
    EXPECT_EQ(game.tick_count, expected);
}

TEST_F(EndGame, QualifiesOnlyAboveTheTenthScore) {
    struct Case {
        int64_t score;
        bool qualifies;
    } cases[] = {{100, false}, {101, true}, {-5, false}, {INT64_MAX, true}};
    for (const Case& c : cases) {
        game.score = c.score;
        end_game();
        EXPECT_EQ(front.on_high_score_table, c.qualifies) << c.score;
    }
}

} // namespace
