/*
 * Turns a puzzle pack's text into a TPuzzlePack, or refuses the whole pack with one "line N: ..."
 * message at the first thing found wrong. meaningful_lines screens the raw text into numbered
 * lines, and TPackReader walks them with one cursor, next_, shared by all its readers: each
 * keyword reader takes its own line, and a layer also takes its rows. Refusals are thrown as
 * TRefusal and caught only in parse_puzzle_pack, which then leaves the pack empty.
 * read_puzzle_pack adds the file-size limit and checks every puzzle's pieces against its block
 * set, reading each set once per pack.
 */
#include "core/puzzle_file.h"

#include "base/game_folders.h"
#include "core/block_sets.h"
#include "core/game_setup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// A relative path, so it names Puzzles/ under the working directory; an installed layout also
// lists the folder that player_file gives for the same name.
const std::string puzzle_folder = "Puzzles";
const std::string puzzle_extension = ".txt";
// Nine digits fit an int32_t; more is refused before it is converted.
constexpr size_t longest_number = 9;

// number is the line's place in the file, counted from 1, and it keeps counting over dropped blank
// and comment lines, so a refusal points at the line the author sees.
struct TLine {
    int32_t number = 0;
    std::string text;
};

// Its own type, so parse_puzzle_pack catches only refusals, and any other exception passes through
// its catch.
struct TRefusal {
    std::string message;
};

// Every refusal but the size refusal in parse_puzzle_pack goes through here and gets the "line N:
// " prefix.
[[noreturn]] void refuse(int32_t line, const std::string& what) {
    throw TRefusal{"line " + std::to_string(line) + ": " + what};
}

// The lines that say something: comments and blank lines dropped, CR LF taken as LF.
std::vector<TLine> meaningful_lines(std::string_view text) {
    std::vector<TLine> lines;
    int32_t number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no '\n' left, substr(0, npos) took the whole rest and the loop ends. A final '\n'
        // leaves the text empty, so it adds no empty last line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The CR goes first, because the printable check below would refuse 0x0d, and the length
        // limit should not count it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > longest_puzzle_line)
            refuse(number, "longer than " + std::to_string(longest_puzzle_line) + " characters");
        // A tab is below 0x20 and is refused like any other control character; bytes above 0x7e,
        // such as UTF-8, are refused too.
        for (const char c : line)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
                refuse(number, "a character that is not printable ASCII");
        // Only trailing spaces are stripped. Leading spaces stay, so an indented "//" line is kept
        // and later refused as an unknown line.
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        // A line of only spaces is empty by now and is dropped, so every kept line holds at least
        // one word.
        if (line.empty() || line.starts_with("//")) continue;
        lines.push_back({number, std::string(line)});
    }
    return lines;
}

// Splits on whitespace. Kept lines are never blank, so the result always has at least one word.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

int32_t number_in_range(const TLine& line, const std::string& word, int32_t lowest, int32_t highest,
                        const std::string& what) {
    // Only plain decimal digits count: a sign, a space or a decimal point fails, and leading zeros
    // pass ("007" is 7). With at most nine digits, stoi can't go out of range. "1234567890" is
    // refused without being converted.
    const bool digits = !word.empty() && word.size() <= longest_number &&
                        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    // -1 is only a placeholder; when digits is false the next line refuses anyway.
    const int32_t value = digits ? std::stoi(word) : -1;
    if (!digits || value < lowest || value > highest)
        refuse(line.number, what + " '" + word.substr(0, 12) + "' is not a number from " +
                                std::to_string(lowest) + " to " + std::to_string(highest));
    return value;
}

// The rest of the line after the keyword, which must be there and be short.
std::string name_after(const TLine& line, size_t keyword_length, const std::string& what) {
    // keyword_length + 1 skips the keyword and the one space that is_keyword requires. A bare
    // "pack" gives "", which is refused as missing.
    std::string name = line.text.size() > keyword_length ? line.text.substr(keyword_length + 1) : "";
    // Extra spaces after the keyword are dropped, but spaces inside the name stay: "pack   My
    // Pack" gives "My Pack".
    name.erase(0, name.find_first_not_of(' '));
    if (name.empty()) refuse(line.number, what + " is missing");
    if (name.size() > longest_puzzle_name)
        refuse(line.number, what + " is longer than " + std::to_string(longest_puzzle_name) + " characters");
    return name;
}

bool is_keyword(const TLine& line, const std::string& keyword) {
    // The keyword must stand alone or be followed by a space, so "packs" and "puzzled" don't
    // match, and neither does an indented "  puzzle".
    return line.text == keyword || line.text.starts_with(keyword + " ");
}

class TPackReader {
  public:
    explicit TPackReader(std::vector<TLine> lines) : lines_(std::move(lines)) {}

    TPuzzlePack read() {
        TPuzzlePack pack;
        if (lines_.empty()) refuse(1, "the file holds no 'pack' line");
        if (!is_keyword(lines_[0], "pack")) refuse(lines_[0].number, "the file must begin with 'pack TITLE'");
        pack.title = name_after(lines_[0], 4, "the pack's title");
        next_ = 1;
        // A pack line alone is refused against its own line.
        if (next_ >= lines_.size()) refuse(lines_[0].number, "the pack holds no puzzle");
        while (next_ < lines_.size()) {
            // Checked before a puzzle is read, so the 101st puzzle is refused at its own 'puzzle'
            // line.
            if (pack.puzzles.size() >= most_puzzles_in_pack)
                refuse(lines_[next_].number,
                       "more than " + std::to_string(most_puzzles_in_pack) + " puzzles");
            TPuzzle puzzle = read_puzzle();
            // Names are compared exactly, so "Start" and "start" may both appear.
            for (const TPuzzle& earlier : pack.puzzles)
                if (earlier.name == puzzle.name)
                    refuse(puzzle.line, "a second puzzle named '" + puzzle.name + "'");
            pack.puzzles.push_back(std::move(puzzle));
        }
        return pack;
    }

  private:
    std::vector<TLine> lines_;
    // The place of the next unread line in lines_. read_puzzle and read_layer both move it
    // forward.
    size_t next_ = 0;
    std::vector<int32_t> layers_given_; // of the puzzle being read

    TPuzzle read_puzzle() {
        // lines_[next_] exists: read() calls this only while next_ < lines_.size().
        const TLine& start = lines_[next_++];
        if (!is_keyword(start, "puzzle"))
            refuse(start.number, "'puzzle NAME' expected, not '" + start.text.substr(0, 20) + "'");
        TPuzzle puzzle;
        puzzle.line = start.number;
        puzzle.name = name_after(start, 6, "the puzzle's name");
        // Cleared for each puzzle, so the same layer number may appear once in every puzzle.
        layers_given_.clear();
        bool has_goal = false, has_stars = false;
        // A puzzle's lines end at the next 'puzzle' line or at the file's end. Layer rows are
        // taken inside read_layer, so the loop never sees them, even when a row's text would start
        // a keyword.
        while (next_ < lines_.size() && !is_keyword(lines_[next_], "puzzle")) {
            const TLine& line = lines_[next_++];
            const std::vector<std::string> words = words_of(line.text);
            // Safe: every meaningful line has at least one word.
            const std::string& keyword = words[0];
            if (keyword == "well")
                read_well(line, words, puzzle);
            else if (keyword == "set")
                read_set(line, words, puzzle);
            else if (keyword == "pieces")
                read_pieces(line, words, puzzle);
            else if (keyword == "goal")
                has_goal = read_goal(line, words, puzzle);
            else if (keyword == "stars")
                has_stars = read_stars(line, words, puzzle);
            else if (keyword == "layer")
                read_layer(line, words, puzzle);
            else
                refuse(line.number, "unknown line '" + line.text.substr(0, 20) + "'");
        }
        // The required lines may come in any order. Their presence is checked only after the whole
        // puzzle is read, and a missing one is reported at the puzzle's 'puzzle' line.
        const auto missing = [&](bool present, const std::string& what) {
            if (!present) refuse(puzzle.line, "the puzzle has no '" + what + "' line");
        };
        // A width above zero can only come from a 'well' line; the set and the pieces are known by
        // being non-empty. Goal and stars use the flags their readers return.
        missing(puzzle.width > 0, "well");
        missing(!puzzle.block_set.empty(), "set");
        missing(!puzzle.pieces.empty(), "pieces");
        missing(has_goal, "goal");
        missing(has_stars, "stars");
        // Runs last, because it needs the stars, the pieces, the goal and the filled grid
        // together.
        check_puzzle(puzzle);
        return puzzle;
    }

    static void expect_words(const TLine& line, const std::vector<std::string>& words, size_t count,
                             const std::string& form) {
        // An exact count, so extra words after the expected ones are refused too.
        if (words.size() != count) refuse(line.number, "expected '" + form + "'");
    }

    static void once(const TLine& line, bool already, const std::string& keyword) {
        // already is worked out from the field that the keyword sets. The fields start at zero or
        // empty, so a first line always passes.
        if (already) refuse(line.number, "a second '" + keyword + "' line in the puzzle");
    }

    static void read_well(const TLine& line, const std::vector<std::string>& words, TPuzzle& puzzle) {
        once(line, puzzle.width > 0, "well");
        expect_words(line, words, 4, "well WIDTH DEPTH HEIGHT");
        puzzle.width = number_in_range(line, words[1], narrowest_well, widest_well, "the width");
        puzzle.depth = number_in_range(line, words[2], narrowest_well, widest_well, "the depth");
        puzzle.height = number_in_range(line, words[3], lowest_well, highest_well, "the height");
        // The grid is made here, indexed [z][y][x] and all false, which is why a 'layer' line
        // before 'well' is refused.
        puzzle.filled = make_grid3<bool>(puzzle.depth, puzzle.height, puzzle.width, false);
    }

    static void read_set(const TLine& line, const std::vector<std::string>& words, TPuzzle& puzzle) {
        once(line, !puzzle.block_set.empty(), "set");
        expect_words(line, words, 2, "set NAME");
        const std::string& name = words[1];
        // The name becomes a file name in Klocki/, so it may not lead anywhere else.
        const bool plain =
            name.size() <= longest_puzzle_name && std::all_of(name.begin(), name.end(), [](char c) {
                // Cast to unsigned char because isalnum is undefined for negative values. No '.',
                // '/' or '\' can pass.
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
            });
        if (!plain) refuse(line.number, "a block set name is letters, digits, '_' and '-', at most 40");
        puzzle.block_set = name;
        // Kept so that read_puzzle_pack can point a block-set problem at this line.
        puzzle.set_line = line.number;
    }

    static void read_pieces(const TLine& line, const std::vector<std::string>& words, TPuzzle& puzzle) {
        once(line, !puzzle.pieces.empty(), "pieces");
        if (words.size() < 2) refuse(line.number, "expected 'pieces N...' with the set's piece numbers");
        // A count, not a range: words.size() - 1 is the number of pieces, at least 1 here.
        if (words.size() - 1 > most_puzzle_pieces)
            refuse(line.number, "more than " + std::to_string(most_puzzle_pieces) + " pieces");
        for (size_t i = 1; i < words.size(); ++i)
            puzzle.pieces.push_back(number_in_range(line, words[i], 1, 999, "the piece number") - 1);
        puzzle.pieces_line = line.number;
    }

    static bool read_goal(const TLine& line, const std::vector<std::string>& words, TPuzzle& puzzle) {
        // The goal defaults to clear_layers with 0 layers, so a goal is already given exactly when
        // goal_layers is at least 1 or the goal differs from the default.
        once(line, puzzle.goal_layers > 0 || puzzle.goal != TPuzzleGoal::clear_layers, "goal");
        if (words.size() == 3 && words[1] == "layers") {
            puzzle.goal = TPuzzleGoal::clear_layers;
            puzzle.goal_layers =
                number_in_range(line, words[2], 1, highest_well * 10, "the number of layers");
        } else if (words.size() == 3 && words[1] == "clear" && words[2] == "well") {
            puzzle.goal = TPuzzleGoal::clear_well;
        } else if (words.size() == 3 && words[1] == "no" && words[2] == "holes") {
            puzzle.goal = TPuzzleGoal::no_holes;
        } else {
            refuse(line.number, "expected 'goal layers N', 'goal clear well' or 'goal no holes'");
        }
        return true;
    }

    static bool read_stars(const TLine& line, const std::vector<std::string>& words, TPuzzle& puzzle) {
        // A valid 'stars' line leaves three_stars at 1 or more, so a second one is caught.
        once(line, puzzle.three_stars > 0, "stars");
        expect_words(line, words, 3, "stars THREE TWO");
        puzzle.three_stars = number_in_range(line, words[1], 1, most_puzzle_pieces, "three stars' pieces");
        puzzle.two_stars = number_in_range(line, words[2], 1, most_puzzle_pieces, "two stars' pieces");
        // Equal values are allowed: "stars 5 5" gives three stars up to 5 pieces and one star
        // above.
        if (puzzle.two_stars < puzzle.three_stars)
            refuse(line.number, "two stars cannot take fewer pieces than three");
        return true;
    }

    // Not static, because it moves next_ past its rows and records the layer in layers_given_.
    void read_layer(const TLine& line, const std::vector<std::string>& words, TPuzzle& puzzle) {
        if (puzzle.width == 0) refuse(line.number, "a layer before the 'well' line");
        expect_words(line, words, 2, "layer Y");
        // The top four layers can't be given. For example, a height of 12 allows y from 0 to 7 and
        // keeps 8 to 11 free. Layers that are not given stay empty.
        const int32_t y = number_in_range(line, words[1], 0, puzzle.height - 1 - puzzle_free_top_layers,
                                          "the layer (the top four stay free)");
        if (std::find(layers_given_.begin(), layers_given_.end(), y) != layers_given_.end())
            refuse(line.number, "layer " + std::to_string(y) + " is given twice");
        layers_given_.push_back(y);
        // Rows as seen from above: the first is the back of the well, the last the front.
        for (int32_t z = puzzle.depth - 1; z >= 0; --z) {
            // Rows are the next meaningful lines, so comment or blank lines between rows are
            // skipped. A row missing at the end of the file is refused at the 'layer' line.
            if (next_ >= lines_.size())
                refuse(line.number, "the layer ends before its " + std::to_string(puzzle.depth) + " rows");
            const TLine& row = lines_[next_++];
            // Exactly width characters and nothing but '#' and '.'. A 'puzzle' or 'layer' line
            // reached too early fails here as a bad row.
            const bool cells = static_cast<int32_t>(row.text.size()) == puzzle.width &&
                               row.text.find_first_not_of("#.") == std::string::npos;
            if (!cells)
                refuse(row.number, "a row of the layer is " + std::to_string(puzzle.width) +
                                       " characters of '#' and '.'");
            for (int32_t x = 0; x < puzzle.width; ++x)
                puzzle.filled[z][y][x] = row.text[x] == '#';
        }
        // A layer with every cell filled is refused.
        bool full = true;
        for (int32_t z = 0; z < puzzle.depth; ++z)
            for (int32_t x = 0; x < puzzle.width; ++x)
                full = full && puzzle.filled[z][y][x];
        if (full) refuse(line.number, "layer " + std::to_string(y) + " is full");
    }

    static void check_puzzle(const TPuzzle& puzzle) {
        const int32_t count = static_cast<int32_t>(puzzle.pieces.size());
        // two_stars is at least three_stars, so this also keeps three stars within the piece
        // count.
        if (puzzle.two_stars > count)
            refuse(puzzle.line, "two stars take more pieces than the " + std::to_string(count) + " it has");
        // Asked with 0 layers cleared. For clear_layers, goal_layers is at least 1, so this never
        // holds. clear_well holds when no cell is filled, for example when no layer is given.
        // no_holes holds when no empty cell has a filled cell above it.
        const bool met = puzzle_goal_met(
            puzzle, 0, [&](int32_t x, int32_t y, int32_t z) { return puzzle.filled[z][y][x]; });
        if (met) refuse(puzzle.line, "the goal is met before the first piece");
    }
};

} // namespace

// The size limit comes first, so oversized text is never split into lines. Any refusal replaces
// the partly read pack with an empty one and sets error; a pack read whole leaves error empty.
TPuzzlePackText parse_puzzle_pack(std::string_view text) {
    TPuzzlePackText result;
    try {
        if (text.size() > static_cast<size_t>(largest_puzzle_pack_bytes))
            throw TRefusal{"larger than " + std::to_string(largest_puzzle_pack_bytes / 1024) + " KB"};
        result.pack = TPackReader(meaningful_lines(text)).read();
    } catch (const TRefusal& refusal) {
        result.pack = {};
        result.error = refusal.message;
    }
    return result;
}

std::string puzzle_set_problem(const TPuzzle& puzzle, const std::vector<TPiece>& set) {
    // Problems are reported at the 'pieces' line, and pieces are named from 1 as in the file.
    const std::string where = "line " + std::to_string(puzzle.pieces_line) + ": ";
    // The first piece that fails, in list order, gives the only message; "" means every piece
    // passed.
    for (const int32_t index : puzzle.pieces) {
        const std::string name = "piece " + std::to_string(index + 1);
        if (index >= static_cast<int32_t>(set.size()))
            return where + name + " is not in the block set '" + puzzle.block_set + "' (" +
                   std::to_string(set.size()) + " pieces)";
        const TPiece& piece = set[index];
        // A puzzle's pieces come as they lie in the set, unturned.
        const bool enters = piece.size_x <= puzzle.width && piece.size_z <= puzzle.depth &&
                            piece.size_y <= puzzle_free_top_layers;
        if (!enters) return where + name + " does not enter the well as it lies in the set";
    }
    return "";
}

TPuzzlePackText read_puzzle_pack(const std::string& path) {
    TPuzzlePackText result;
    std::error_code error;
    // The size is checked before the file is opened, so an oversized file is never loaded; a
    // missing file fails here.
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {{}, "cannot be read"};
    if (size > static_cast<uintmax_t>(largest_puzzle_pack_bytes))
        return {{}, "larger than " + std::to_string(largest_puzzle_pack_bytes / 1024) + " KB"};
    // Binary mode keeps any CR bytes for meaningful_lines to remove, the same way as for text
    // passed straight to parse_puzzle_pack.
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that failed to open leaves the stream failed without eof, which is reported as
    // unreadable.
    if (!file && !file.eof()) return {{}, "cannot be read"};
    result = parse_puzzle_pack(text);
    if (!result.error.empty()) return result;
    // One read per block-set name: puzzles sharing a set reuse the result, including a failed
    // read.
    std::map<std::string, TBlockSetFile> sets;
    for (const TPuzzle& puzzle : result.pack.puzzles) {
        auto found = sets.find(puzzle.block_set);
        if (found == sets.end())
            found =
                sets.emplace(puzzle.block_set, read_block_set_file(block_set_path(puzzle.block_set))).first;
        std::string problem;
        // A set that can't be read is reported at the 'set' line of the first puzzle, in pack
        // order, that names it.
        if (!found->second.problem.empty())
            problem = "line " + std::to_string(puzzle.set_line) + ": the block set '" + puzzle.block_set +
                      "' cannot be used (" + found->second.problem + ")";
        else
            problem = puzzle_set_problem(puzzle, found->second.pieces);
        // The first problem refuses the whole pack, with no puzzles, as parse_puzzle_pack does for
        // text errors.
        if (!problem.empty()) return {{}, problem};
    }
    return result;
}

int32_t puzzle_stars(const TPuzzle& puzzle, int32_t pieces_used) {
    // With "stars 5 8": up to 5 pieces earns 3 stars, 6 to 8 earns 2, and 9 or more earns 1.
    if (pieces_used <= puzzle.three_stars) return 3;
    return pieces_used <= puzzle.two_stars ? 2 : 1;
}

std::vector<std::string> list_puzzle_packs() {
    std::vector<std::string> paths;
    std::vector<std::string> folders{puzzle_folder};
    if (game_folders.layout == TLayout::installed) folders.push_back(player_file(puzzle_folder));
    for (const std::string& folder : folders) {
        std::error_code error;
        // A folder that is missing or unreadable sets error and the loop does nothing. Directories
        // are skipped, and the extension must match ".txt" exactly, so ".TXT" is not listed.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().extension() == puzzle_extension && entry.is_regular_file(error))
                paths.push_back(entry.path().string());
    }
    // Directory order differs between file systems; the page lists packs by file name.
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) {
        // Only the file name is compared. The same name in both folders gives two entries, in no
        // fixed order between them.
        return std::filesystem::path(a).filename() < std::filesystem::path(b).filename();
    });
    return paths;
}
