#include "frontend/high_scores.h"

#include "base/atomic_file.h"
#include "base/cp1250.h"
#include "base/damaged_file.h"
#include "base/game_folders.h"
#include "base/file_lock.h"
#include "base/message_box.h"
#include "base/random.h"
#include "base/stream_string.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/camera.h"
#include "frontend/game_kinds.h"
#include "frontend/menu.h"
#include "frontend/puzzles_page.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr size_t high_score_name_max = 60;
constexpr const char* high_scores_caption = "High scores";

// What read_entry says of a record the bytes end in.
constexpr const char* record_cut = "cut";

// Why the record cannot be read whole (record_cut, or what is wrong with it), or nullptr.
const char* read_entry(TByteReader& reader, THighScoreEntry& entry) {
    if (!reader.read_i64(entry.entry_score) || !reader.read_i32(entry.entry_level) ||
        !reader.read_i32(entry.entry_lines) || !reader.read_u8(entry.entry_width) ||
        !reader.read_u8(entry.entry_depth) || !reader.read_u8(entry.entry_height))
        return record_cut;
    int32_t count = 0;
    std::string name;
    // A failed name leaves the reader at its count.
    if (!read_stream_string(reader, name))
        return reader.read_i32(count) && count < 0 ? "a name of negative length" : record_cut;
    if (name.size() > high_score_name_max) name.resize(high_score_name_max);
    entry.entry_name = std::move(name);
    return nullptr;
}

// Why an entry's figures cannot be those of a game, or nullptr. Names are not judged: the format
// takes any bytes, and a long one is only cut.
const char* impossible_entry(const THighScoreEntry& entry) {
    if (entry.entry_score < 0) return "a negative score";
    if (entry.entry_level < 0) return "a negative level";
    if (entry.entry_lines < 0) return "a negative count of layers";
    const auto within = [](int32_t size, int32_t low, int32_t high) { return size >= low && size <= high; };
    if (!within(entry.entry_width, narrowest_well, widest_well) ||
        !within(entry.entry_depth, narrowest_well, widest_well) ||
        !within(entry.entry_height, lowest_well, highest_well))
        return "a well size no game has";
    return nullptr;
}

// The file of the selected block set, or empty when the selection names no set.
std::string selected_high_score_path() {
    const int32_t index = settings.block_set_index;
    if (index < 0 || index >= static_cast<int32_t>(game.block_set_names.size())) return {};
    return high_score_path(game.block_set_names[index]);
}

// The file's table as read, nothing set aside; false when there is none to read (errno says why).
bool read_table_file(const std::string& path, THighScoreRead& read) {
    std::vector<uint8_t> bytes;
    if (path.empty() || !read_file_start(path, bytes, largest_game_file_bytes + 1)) return false;
    read = read_high_scores(bytes);
    if (bytes.size() > largest_game_file_bytes) read.problem = "it is far larger than a table can be";
    return true;
}

std::string carried_entries_text(int32_t count) {
    if (count == 0) return "a new table is started";
    if (count == high_score_count) return "its ten entries are carried into a new table";
    return "its first " + std::to_string(count) + (count == 1 ? " entry is" : " entries are") +
           " carried into a new table";
}

// The table file as it is now, under its lock.
struct TTableOnDisk {
    THighScoreTable table;
    bool set_aside = false; // a damaged file was renamed aside: the table read from it takes its place
    bool replaceable = true; // false: a file is there that must not be written over
    int read_error = 0;      // why a file there could not be read
};

// The table on disk; a damaged file is renamed aside with a message box.
TTableOnDisk table_on_disk(const std::string& path) {
    TTableOnDisk disk;
    disk.table = default_high_scores();
    THighScoreRead read;
    if (!read_table_file(path, read)) {
        disk.replaceable = path.empty() || errno == ENOENT;
        disk.read_error = disk.replaceable ? 0 : errno;
        return disk;
    }
    disk.table = read.table;
    if (read.problem.empty()) return disk;
    std::string aside;
    disk.set_aside = set_damaged_file_aside(path, aside);
    disk.replaceable = disk.set_aside;
    const std::string remedy =
        disk.set_aside ? "It is kept as " + utf8_to_cp1250_for_display(aside) + "; " +
                             carried_entries_text(read.sound_entries) + "."
                       : "It could not be renamed aside (" + utf8_to_cp1250_for_display(std::strerror(errno)) +
                             "); it is left as it is, and no score is saved in it until it can be.";
    show_message_box(high_scores_caption, damaged_file_help(path, read.problem, remedy), TBoxIcon::warning);
    return disk;
}

// The place of a new entry of this score once the table is sorted: below every equal score.
int32_t place_of_new_entry(const THighScoreTable& table, int64_t score) {
    int32_t place = 0;
    while (place < high_score_count && table[place].entry_score >= score)
        ++place;
    return place - 1;
}

constexpr const char* carried_entries_lost = "The entries carried from the damaged table are not saved";

} // namespace

std::string high_score_path(const std::string& block_set_name) {
    return player_file("Klocki/" + block_set_name + ".rek");
}

THighScoreTable default_high_scores() {
    THighScoreTable table;
    for (int32_t i = 0; i < high_score_count; ++i) {
        THighScoreEntry& entry = table[i];
        entry.entry_name.clear();
        entry.entry_score = i;
        entry.entry_level = 1;
        entry.entry_lines = 1;
        entry.entry_width = 6;
        entry.entry_depth = 6;
        entry.entry_height = 15;
    }
    return table;
}

THighScoreRead read_high_scores(const std::vector<uint8_t>& bytes) {
    THighScoreRead read;
    read.table = default_high_scores();
    TByteReader reader{bytes};
    for (int32_t i = 0; i < high_score_count; ++i) {
        THighScoreEntry entry;
        const std::string place = "entry " + std::to_string(i + 1) + " of " + std::to_string(high_score_count);
        const char* fault = read_entry(reader, entry);
        if (fault == record_cut) {
            read.problem = bytes.empty() ? "it is empty" : "it ends inside " + place;
            return read;
        }
        if (fault || (fault = impossible_entry(entry))) {
            read.problem = place + " has " + fault;
            return read;
        }
        read.table[i] = std::move(entry);
        read.sound_entries += 1;
    }
    if (reader.remaining() > 0)
        read.problem = std::to_string(reader.remaining()) + " more bytes follow its tenth entry";
    return read;
}

THighScoreTable decode_high_scores(const std::vector<uint8_t>& bytes) {
    return read_high_scores(bytes).table;
}

std::vector<uint8_t> encode_high_scores(const THighScoreTable& table) {
    TByteWriter writer;
    for (const THighScoreEntry& entry : table) {
        writer.write_i64(entry.entry_score);
        writer.write_i32(entry.entry_level);
        writer.write_i32(entry.entry_lines);
        writer.write_u8(entry.entry_width);
        writer.write_u8(entry.entry_depth);
        writer.write_u8(entry.entry_height);
        write_stream_string(writer, entry.entry_name);
    }
    return std::move(writer.bytes);
}

void load_high_scores() {
    front.high_scores = default_high_scores();
    front.highlighted_high_score = -1;
    const std::string path = selected_high_score_path();
    THighScoreRead read;
    if (read_table_file(path, read)) {
        front.high_scores = read.table;
        if (!read.problem.empty()) {
            // Set aside under the lock: another copy of the game may be saving the file just now.
            const TFileLock lock(path);
            const TTableOnDisk disk = table_on_disk(path);
            front.high_scores = disk.table;
            sort_high_scores();
            if (disk.set_aside) save_high_scores(carried_entries_lost);
        }
    }
    sort_high_scores();
}

void save_high_scores(const std::string& lost) {
    const std::string path = selected_high_score_path();
    if (path.empty() || !write_file_atomically(path, encode_high_scores(front.high_scores)))
        show_message_box("B\xB3\xB9"
                         "d",
                         with_help_line("B\xB3\xB9"
                                        "d podczas zapisu pliku rekord\xF3w!",
                                        failed_save_help(path, lost)));
}

int32_t record_high_score(const THighScoreEntry* entry) {
    const std::string path = selected_high_score_path();
    const TFileLock lock(path);
    const TTableOnDisk disk = table_on_disk(path);
    // A file there that cannot be read is never written over: the table read before stands in.
    if (disk.replaceable) front.high_scores = disk.table;
    sort_high_scores();
    const bool qualifies = entry && entry->entry_score > front.high_scores[high_score_count - 1].entry_score;
    int32_t place = -1;
    if (qualifies) {
        front.high_scores[high_score_count - 1] = *entry;
        sort_high_scores();
        place = place_of_new_entry(front.high_scores, entry->entry_score);
    }
    if (!qualifies && !disk.set_aside) return place;
    if (disk.replaceable)
        save_high_scores(qualifies ? "The new score is not saved" : carried_entries_lost);
    else if (disk.read_error != 0)
        show_message_box(high_scores_caption,
                         unreadable_file_help(path, disk.read_error,
                                              "The new score is not saved, so as not to replace it."));
    return place;
}

void sort_high_scores() {
    auto& table = front.high_scores;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int32_t i = 0; i + 1 < high_score_count; ++i) {
            if (table[i].entry_score < table[i + 1].entry_score) {
                std::swap(table[i], table[i + 1]);
                swapped = true;
            }
        }
    }
}

void end_game() {
    stop_game();
    open_game_over_screen();
}

void open_game_over_screen() {
    game.game_over_pending = false;
    reset_camera_to_origin();
    size_menu(1);
    set_menu_item(0, "BACK TO TITLE", 1, 400, 150, 8, false);
    front.menu_selection = 0;
    front.game_over_screen = true;

    front.on_high_score_table =
        recorded_rules().high_scores && game.score > front.high_scores[high_score_count - 1].entry_score;
    front.name_entry_ticks = 0;
    front.highlighted_high_score = -1;
    if (recorded_kind() == TGameKind::puzzle) open_puzzle_over();
}
