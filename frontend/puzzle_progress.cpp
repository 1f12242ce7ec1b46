/*
 * Reads, merges and writes the player's solved-puzzle records as text: a header line with the
 * version, then one SOLVED line per puzzle. parse_puzzle_progress checks each line through
 * read_record and folds it in with add_solved_puzzle, so a repeated puzzle keeps its best stars
 * and fewest pieces. format_puzzle_progress writes the same layout back. save_solved_puzzle takes
 * the file's lock, rereads the file, merges the new solution and writes the whole text atomically;
 * when the reread fails it writes nothing, so an unreadable, newer or damaged file is not written
 * over.
 */
#include "frontend/puzzle_progress.h"

#include "base/atomic_file.h"
#include "base/cp1250.h"
#include "base/damaged_file.h"
#include "base/file_lock.h"
#include "base/game_folders.h"
#include "base/message_box.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <sstream>

namespace {

constexpr const char* progress_header = "QUADRELON PUZZLES";
constexpr const char* caption = "Puzzles";
// A file that could not be set aside stays, and nothing is saved over it.
constexpr const char* progress_stuck =
    "It could not be renamed aside and is left as it is; no puzzle is recorded in it until it is moved.";

// A title or a name as a pack may hold it: printable ASCII, no tab, at most 40 characters.
bool fair_name(const std::string& name) {
    // Only characters from space to tilde pass, which rules out the tab and newline that separate
    // a record's fields and lines.
    return !name.empty() && name.size() <= longest_puzzle_name &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

bool read_number(const std::string& word, int32_t lowest, int32_t highest, int32_t& value) {
    // from_chars takes no leading space or plus sign, and the whole word must be used, so "2x"
    // fails, as does a number outside the range.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && value >= lowest && value <= highest;
}

// "SOLVED STARS PIECES PACK<tab>PUZZLE"; nullptr, or what is wrong.
const char* read_record(const std::string& line, TPuzzleRecord& record) {
    // The first tab splits the puzzle's name from the rest; any later tab ends up in the name,
    // where fair_name rejects it.
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return "a record without its puzzle's name";
    std::istringstream words(line.substr(0, tab));
    std::string keyword, stars, pieces;
    if (!(words >> keyword >> stars >> pieces) || keyword != "SOLVED") return "not a SOLVED line";
    if (!read_number(stars, 1, 3, record.stars)) return "stars outside 1 to 3";
    if (!read_number(pieces, 1, static_cast<int32_t>(most_puzzle_pieces), record.fewest_pieces))
        return "pieces outside 1 to 40";
    // Whatever follows the pieces count, spaces included, is the pack title: "SOLVED 3 12 Easy
    // Start<tab>Corner" gives stars 3, pieces 12, pack "Easy Start" and puzzle "Corner".
    std::getline(words >> std::ws, record.pack);
    record.puzzle = line.substr(tab + 1);
    if (!fair_name(record.pack) || !fair_name(record.puzzle)) return "a pack or puzzle name no pack can hold";
    return nullptr;
}

} // namespace

std::string puzzle_progress_path() {
    return player_file("puzzles");
}

std::string format_puzzle_progress(const TPuzzleProgress& progress) {
    std::string text = std::string(progress_header) + " " + std::to_string(puzzle_progress_version) + "\n";
    for (const TPuzzleRecord& record : progress.solved)
        text += "SOLVED " + std::to_string(record.stars) + " " + std::to_string(record.fewest_pieces) + " " +
                record.pack + "\t" + record.puzzle + "\n";
    return text;
}

bool parse_puzzle_progress(const std::string& text, TPuzzleProgress& progress, std::string& problem) {
    progress = {};
    std::istringstream lines(text);
    std::string line;
    int32_t number = 0;
    const auto fault = [&](const std::string& what) {
        problem = "line " + std::to_string(number) + ": " + what;
        progress = {};
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // A carriage return left by CRLF line ends is dropped before the line is checked.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (line != std::string(progress_header) + " " + std::to_string(puzzle_progress_version))
                return fault("not a puzzle progress file of version 1");
            continue;
        }
        // Checked before each merge; a repeated puzzle merges into its record and does not count
        // twice.
        if (progress.solved.size() >= most_puzzle_records) return fault("more records than a file can hold");
        TPuzzleRecord record;
        if (const char* wrong = read_record(line, record)) return fault(wrong);
        add_solved_puzzle(progress, record);
    }
    if (number == 0) {
        number = 1;
        return fault("the file is empty");
    }
    return true;
}

const TPuzzleRecord* find_puzzle_record(const TPuzzleProgress& progress, const std::string& pack,
                                        const std::string& puzzle) {
    for (const TPuzzleRecord& record : progress.solved)
        if (record.pack == pack && record.puzzle == puzzle) return &record;
    return nullptr;
}

void add_solved_puzzle(TPuzzleProgress& progress, const TPuzzleRecord& solved) {
    for (TPuzzleRecord& record : progress.solved)
        if (record.pack == solved.pack && record.puzzle == solved.puzzle) {
            // Stars and pieces are kept separately, so the best of each may come from different
            // solutions.
            record.stars = std::max(record.stars, solved.stars);
            record.fewest_pieces = std::min(record.fewest_pieces, solved.fewest_pieces);
            return;
        }
    progress.solved.push_back(solved);
}

int32_t stars_earned(const TPuzzleProgress& progress, const TPuzzlePack& pack) {
    int32_t stars = 0;
    // Only records whose pack title and puzzle name match a puzzle of this pack are counted.
    for (const TPuzzle& puzzle : pack.puzzles)
        if (const TPuzzleRecord* record = find_puzzle_record(progress, pack.title, puzzle.name))
            stars += record->stars;
    return stars;
}

bool read_puzzle_progress_file(TPuzzleProgress& progress) {
    progress = {};
    const std::string path = puzzle_progress_path();
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes)) {
        // A missing file is no fault: the result is true with empty progress.
        if (errno == ENOENT) return true;
        if (errno == EFBIG)
            return report_damaged_file(caption, path, "it is far larger than puzzle progress can be",
                                       progress_stuck);
        show_message_box(caption,
                         unreadable_file_help(path, errno, "No puzzle is recorded in it until it can."),
                         TBoxIcon::warning);
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    // A newer file is refused before parsing, so it is neither reported as damaged nor set aside.
    if (written_by_newer_version(text, progress_header, puzzle_progress_version)) {
        show_message_box(caption,
                         utf8_to_cp1250_for_display(path) +
                             " was written by a newer version of the game. It is left as it is; no puzzle is "
                             "recorded in it by this one.",
                         TBoxIcon::warning);
        return false;
    }
    std::string problem;
    if (parse_puzzle_progress(text, progress, problem)) return true;
    return report_damaged_file(caption, path, problem, progress_stuck);
}

void save_solved_puzzle(const TPuzzleRecord& solved) {
    // The parser rejects such a name, so writing it would make the next read treat the whole file
    // as damaged; such a record is not saved.
    if (!fair_name(solved.pack) || !fair_name(solved.puzzle)) return;
    const std::string path = puzzle_progress_path();
    // Held from the reread through the atomic write, so the merge starts from what is on disk now.
    const TFileLock lock(path);
    TPuzzleProgress progress;
    if (!read_puzzle_progress_file(progress)) return;
    add_solved_puzzle(progress, solved);
    const std::string text = format_puzzle_progress(progress);
    if (!write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end())))
        show_message_box(caption, failed_save_help(path, "The solved puzzle is not recorded"));
}
