#include "frontend/high_scores.h"

#include "base/atomic_file.h"
#include "base/game_folders.h"
#include "base/file_lock.h"
#include "base/message_box.h"
#include "base/random.h"
#include "base/stream_string.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/camera.h"
#include "frontend/menu.h"

#include <unistd.h>
#include <utility>

namespace {

constexpr size_t high_score_name_max = 60;

bool read_entry(TByteReader& reader, THighScoreEntry& entry) {
    // Each field lands in the entry as soon as it is read, so a file cut inside a record keeps
    // what it had of that record.
    if (!reader.read_i64(entry.entry_score)) return false;
    if (!reader.read_i32(entry.entry_level)) return false;
    if (!reader.read_i32(entry.entry_lines)) return false;
    if (!reader.read_u8(entry.entry_width)) return false;
    if (!reader.read_u8(entry.entry_depth)) return false;
    if (!reader.read_u8(entry.entry_height)) return false;
    std::string name;
    if (!read_stream_string(reader, name)) return false;
    if (name.size() > high_score_name_max) name.resize(high_score_name_max);
    entry.entry_name = std::move(name);
    return true;
}

// The file of the selected block set, or empty when the selection names no set.
std::string selected_high_score_path() {
    const int32_t index = settings.block_set_index;
    if (index < 0 || index >= static_cast<int32_t>(game.block_set_names.size())) return {};
    return high_score_path(game.block_set_names[index]);
}

// The table in the file as it is now; the table in memory where the file is there but cannot be
// read, so that writing it back never puts defaults over entries the player saved.
THighScoreTable table_on_disk(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!path.empty() && read_whole_file(path, bytes)) return decode_high_scores(bytes);
    if (!path.empty() && ::access(path.c_str(), F_OK) == 0) return front.high_scores;
    return default_high_scores();
}

// The place of a new entry of this score once the table is sorted: below every equal score.
int32_t place_of_new_entry(const THighScoreTable& table, int64_t score) {
    int32_t place = 0;
    while (place < high_score_count && table[place].entry_score >= score)
        ++place;
    return place - 1;
}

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

THighScoreTable decode_high_scores(const std::vector<uint8_t>& bytes) {
    THighScoreTable table = default_high_scores();
    TByteReader reader{bytes};
    for (THighScoreEntry& entry : table)
        if (!read_entry(reader, entry)) break;
    return table;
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
    std::vector<uint8_t> bytes;
    if (!path.empty() && read_whole_file(path, bytes)) front.high_scores = decode_high_scores(bytes);
    sort_high_scores();
}

void save_high_scores() {
    const std::string path = selected_high_score_path();
    if (path.empty() || !write_file_atomically(path, encode_high_scores(front.high_scores)))
        show_message_box("B\xB3\xB9"
                         "d",
                         with_help_line("B\xB3\xB9"
                                        "d podczas zapisu pliku rekord\xF3w!",
                                        failed_save_help(path, "The new score is not saved")));
}

int32_t record_high_score(const THighScoreEntry* entry) {
    const std::string path = selected_high_score_path();
    const TFileLock lock(path);
    front.high_scores = table_on_disk(path);
    sort_high_scores();
    int32_t place = -1;
    if (entry && entry->entry_score > front.high_scores[high_score_count - 1].entry_score) {
        front.high_scores[high_score_count - 1] = *entry;
        sort_high_scores();
        place = place_of_new_entry(front.high_scores, entry->entry_score);
    }
    save_high_scores();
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
        !front.practice_game && game.score > front.high_scores[high_score_count - 1].entry_score;
    front.name_entry_ticks = 0;
    front.highlighted_high_score = -1;
}
