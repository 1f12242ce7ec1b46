/*
 * Turns the text form of a block set into checked pieces and packs pieces into bytes.
 * TSourceReader reads line by line and keeps at most one draft piece. Each "piece" line, and the
 * end of the text, hands the draft to finish_piece, which checks its pictures, sets its sizes and
 * pivot and lays out its cubes. The first problem found becomes the error as "line N: why", stops
 * the reading and clears the pieces. encode_block_set writes a piece count, then each piece's
 * numbers and cube bytes.
 */
#include "assets/block_set_source.h"

#include "base/stream_string.h"

#include <charconv>
#include <optional>

namespace {

// Leading spaces and tabs go, and at the end also '\r', so lines of a CR LF file lose their CR.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool starts_with_word(std::string_view line, std::string_view word) {
    // The word must end the line or be followed by a space: "pieces" or "piece\tX" do not start a
    // piece line.
    return line.substr(0, word.size()) == word && (line.size() == word.size() || line[word.size()] == ' ');
}

std::string at_line(int32_t line, const std::string& why) {
    return "line " + std::to_string(line) + ": " + why;
}

// A piece while its lines are read: pictures of rows, front picture first.
struct TPieceDraft {
    std::string name;
    int32_t line = 0;
    std::optional<int32_t> weight;
    std::vector<std::vector<std::string>> pictures;
    // True while rows go on into the same picture; a blank line clears it, so the next row opens a
    // new picture one step deeper.
    bool picture_open = false;
};

std::string piece_label(const TPieceDraft& draft) {
    return draft.name.empty() ? "a piece" : "piece " + draft.name;
}

// Checks the pictures and lays them into the file's cube order; empty text on success.
std::string finish_piece(const TPieceDraft& draft, TSourcePiece& piece) {
    const std::string label = piece_label(draft);
    if (!draft.weight) return label + " has no weight line";
    if (draft.pictures.empty()) return label + " has no picture of its cubes";
    // A picture is only created together with its first row, so pictures[0][0] exists here.
    const size_t rows = draft.pictures[0].size(), columns = draft.pictures[0][0].size();
    for (const std::vector<std::string>& picture : draft.pictures) {
        if (picture.size() != rows) return "the pictures of " + label + " differ in height";
        for (const std::string& row : picture)
            if (row.size() != columns) return "the rows of " + label + " differ in length";
    }
    const size_t extent = static_cast<size_t>(max_piece_extent);
    if (rows > extent || columns > extent || draft.pictures.size() > extent)
        return label + " is larger than " + std::to_string(max_piece_extent) + " cubes in some direction";

    piece.name = draft.name;
    piece.line = draft.line;
    piece.weight = *draft.weight;
    piece.size_x = static_cast<int32_t>(columns);
    piece.size_y = static_cast<int32_t>(rows);
    piece.size_z = static_cast<int32_t>(draft.pictures.size());
    // Without a mark the pivot is the centre rounded down: sizes 3 and 4 both give 1.
    piece.pivot_x = (piece.size_x - 1) / 2;
    piece.pivot_y = (piece.size_y - 1) / 2;
    piece.pivot_z = (piece.size_z - 1) / 2;
    piece.cubes.assign(static_cast<size_t>(piece.size_x) * piece.size_y * piece.size_z, 0);
    int32_t pivots = 0, cubes = 0;
    for (int32_t z = 0; z < piece.size_z; ++z)
        for (int32_t y = 0; y < piece.size_y; ++y)
            for (int32_t x = 0; x < piece.size_x; ++x) {
                // Picture rows run top down while y counts up: with 3 rows, y 0 reads row 2.
                const char mark = draft.pictures[z][piece.size_y - 1 - y][x];
                const bool filled = mark == '#' || mark == '@';
                // With size_x 3 and size_y 2, the cube at x 2, y 1, z 1 lands at (1*2+1)*3+2 = 11.
                piece.cubes[(static_cast<size_t>(z) * piece.size_y + y) * piece.size_x + x] = filled ? 1 : 0;
                cubes += filled ? 1 : 0;
                // '+' sets the pivot without counting a cube; '@' does both.
                if (mark == '@' || mark == '+') {
                    ++pivots;
                    piece.pivot_x = x;
                    piece.pivot_y = y;
                    piece.pivot_z = z;
                }
            }
    if (cubes == 0) return label + " has no cube";
    if (pivots > 1) return label + " marks more than one place to turn about";
    return {};
}

class TSourceReader {
  public:
    TBlockSetSource read(std::string_view text) {
        int32_t number = 0;
        // Running while start equals the size handles a last line without '\n', and after a final
        // '\n' reads one more empty line.
        for (size_t start = 0; start <= text.size() && result.error.empty();) {
            size_t end = std::min(text.find('\n', start), text.size());
            handle_line(text.substr(start, end - start), ++number);
            start = end + 1;
        }
        // The last draft has no following "piece" line to close it.
        if (result.error.empty()) close_piece();
        if (result.error.empty()) check_set(number);
        // A failed source returns no pieces, only the error.
        if (!result.error.empty()) result.pieces.clear();
        return std::move(result);
    }

  private:
    void handle_line(std::string_view raw, int32_t number) {
        std::string_view line = trim(raw);
        // Comments are checked after trimming, so indented ones count, and they leave an open
        // picture open.
        if (line.substr(0, 2) == "//") return;
        if (line.empty()) {
            if (draft) draft->picture_open = false;
        } else if (starts_with_word(line, "piece")) {
            close_piece();
            draft.emplace();
            // An empty name is allowed; messages then call it "a piece".
            draft->name = std::string(trim(line.substr(5)));
            draft->line = number;
        } else if (starts_with_word(line, "weight")) {
            read_weight(trim(line.substr(6)), number);
        } else {
            // Rows keep their leading blanks, so an indented row fails the character check in
            // read_row.
            read_row(trim_end_only(raw), number);
        }
    }

    static std::string_view trim_end_only(std::string_view raw) {
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\r'))
            raw.remove_suffix(1);
        return raw;
    }

    void read_weight(std::string_view text, int32_t number) {
        if (!draft) return fail(number, "a weight line outside a piece");
        if (!draft->pictures.empty()) return fail(number, "the weight must come before the pictures");
        int32_t weight = -1;
        // from_chars takes no '+', so "+5" is refused; "-3" parses and then fails the range test.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), weight);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || weight < 0 ||
            weight > max_piece_weight)
            return fail(number,
                        "the weight must be a whole number from 0 to " + std::to_string(max_piece_weight));
        draft->weight = weight;
    }

    void read_row(std::string_view row, int32_t number) {
        if (!draft) return fail(number, "cubes outside a piece (start it with a line \"piece NAME\")");
        if (row.find_first_not_of("#.@+") != std::string_view::npos)
            return fail(number, "a row of cubes holds only # . @ and +");
        if (!draft->picture_open) draft->pictures.emplace_back();
        draft->picture_open = true;
        draft->pictures.back().emplace_back(row);
    }

    void close_piece() {
        if (!draft) return;
        TSourcePiece piece;
        std::string problem = finish_piece(*draft, piece);
        // A faulty piece is reported at its "piece" line, not where the fault is.
        if (!problem.empty()) return fail(draft->line, problem);
        result.pieces.push_back(std::move(piece));
        draft.reset();
    }

    void check_set(int32_t last_line) {
        for (const TSourcePiece& piece : result.pieces)
            if (piece.weight > 0) return;
        fail(last_line, "the set needs at least one piece with a weight above 0");
    }

    void fail(int32_t number, const std::string& why) {
        // Only the first failure is kept; it also ends the reading loop.
        if (result.error.empty()) result.error = at_line(number, why);
    }

    TBlockSetSource result;
    std::optional<TPieceDraft> draft;
};

} // namespace

TBlockSetSource parse_block_set_source(std::string_view text) {
    return TSourceReader().read(text);
}

std::vector<uint8_t> encode_block_set(const std::vector<TSourcePiece>& pieces) {
    TByteWriter writer;
    writer.write_i32(static_cast<int32_t>(pieces.size()));
    for (const TSourcePiece& piece : pieces) {
        // Each piece writes seven 32-bit numbers in this order, then size_x*size_y*size_z cube
        // bytes.
        for (int32_t value : {piece.size_x, piece.size_y, piece.size_z, piece.pivot_x, piece.pivot_y,
                              piece.pivot_z, piece.weight})
            writer.write_i32(value);
        for (uint8_t cube : piece.cubes)
            writer.write_u8(cube);
    }
    return std::move(writer.bytes);
}
