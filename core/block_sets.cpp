/*
 * Reads block set files, checks them piece by piece, lists the sets the player can choose and
 * loads the chosen one with its weighted draw table. A file is read whole up to a size limit. It
 * is parsed as a 4-byte piece count followed, for each piece, by a seven-integer header and one
 * byte per cube; parsing stops at the first problem and reports it with the piece number.
 * list_block_sets fills game.block_set_names from the shipped folder and, in an installed layout,
 * from the player's folder too, sorted and without duplicates. load_block_set replaces
 * game.block_set and rebuilds game.draw_table, and block_set_fits then checks every piece against
 * the well sizes in settings.
 */
#include "core/block_sets.h"

#include "base/atomic_file.h"
#include "base/fatal_messages.h"
#include "base/game_folders.h"
#include "base/message_box.h"
#include "base/stream_string.h"
#include "config/settings.h"

#include <algorithm>
#include <filesystem>

namespace {

// A set is a few kilobytes; a file of thin pieces costs about seventy times its size in memory.
constexpr std::uintmax_t largest_file_bytes = 256u << 10;
// Seven 4-byte integers: three sizes, three pivot coordinates and the weight, read in that order
// by read_piece_header.
constexpr int32_t piece_header_bytes = 7 * 4;

const std::string block_set_folder = "Klocki";
const std::string block_set_extension = ".zkloc";

// Pieces are numbered from 1 in messages: index 0 gives "piece 1: ...".
std::string piece_problem(size_t index, const std::string& what) {
    return "piece " + std::to_string(index + 1) + ": " + what;
}

bool read_piece_header(TByteReader& reader, TPiece& piece) {
    return reader.read_i32(piece.size_x) && reader.read_i32(piece.size_y) && reader.read_i32(piece.size_z) &&
           reader.read_i32(piece.pivot_x) && reader.read_i32(piece.pivot_y) &&
           reader.read_i32(piece.pivot_z) && reader.read_i32(piece.weight);
}

// A weight of zero or less keeps a piece out of the draw table, since draw_table_of repeats an
// index weight times.
bool drawable(const TPiece& piece) {
    return piece.weight > 0;
}

// Empty when the header describes a piece we can hold. A piece that is never drawn may be empty
// and have its pivot anywhere: nothing but the fit check looks at it.
std::string header_problem(const TPiece& piece) {
    // A drawable piece needs every size in 1 .. largest_piece_extent, while an undrawn one may
    // have 0. For example, a drawable piece with size_y 0 gives "size 0 is outside 1 .. 64".
    const int32_t smallest = drawable(piece) ? 1 : 0;
    for (int32_t size : {piece.size_x, piece.size_y, piece.size_z})
        if (size < smallest || size > largest_piece_extent)
            return "size " + std::to_string(size) + " is outside " + std::to_string(smallest) + " .. " +
                   std::to_string(largest_piece_extent);
    // The pivot must index a cube of the piece on every axis, that is 0 <= pivot < size.
    const bool pivot_inside = piece.pivot_x >= 0 && piece.pivot_x < piece.size_x && piece.pivot_y >= 0 &&
                              piece.pivot_y < piece.size_y && piece.pivot_z >= 0 &&
                              piece.pivot_z < piece.size_z;
    if (drawable(piece) && !pivot_inside) return "the pivot lies outside the piece";
    return "";
}

bool read_cubes(TByteReader& reader, TPiece& piece) {
    // The sizes were already checked by header_problem, so the product is at most 64 * 64 * 64 =
    // 262144 cubes.
    const size_t count = static_cast<size_t>(piece.size_x) * piece.size_y * piece.size_z;
    // Checking the remaining bytes first guarantees that the unchecked read_u8 calls below cannot
    // run short.
    if (reader.remaining() < count) return false;
    if (count == 0) return true; // an empty piece that is never drawn holds no rows at all
    // The grid is indexed [z][y][x], so the file holds cubes with x varying fastest, then y, then
    // z. Any nonzero byte is a filled cube.
    piece.cubes = make_grid3<TPieceCube>(piece.size_z, piece.size_y, piece.size_x);
    for (auto& layer : piece.cubes)
        for (auto& row : layer)
            for (TPieceCube& cube : row) {
                uint8_t byte = 0;
                reader.read_u8(byte);
                cube.filled = byte != 0;
            }
    return true;
}

bool has_cube(const TPiece& piece) {
    for (const auto& layer : piece.cubes)
        for (const auto& row : layer)
            for (const TPieceCube& cube : row)
                if (cube.filled) return true;
    return false;
}

// Returns the first problem found, or empty. pieces receives each piece that passed before the
// problem, so a caller must check the text before using them.
std::string parse_block_set(const std::vector<uint8_t>& bytes, std::vector<TPiece>& pieces) {
    TByteReader reader{bytes};
    int32_t count = 0;
    if (!reader.read_i32(count)) return "the file is too short to hold a piece count";
    if (count < 0) return "the piece count " + std::to_string(count) + " is negative";
    // Each piece needs at least its 28-byte header. A count of 1000 in a file with 100 bytes left
    // is therefore refused before any piece is read.
    if (static_cast<size_t>(count) > reader.remaining() / piece_header_bytes)
        return "the piece count " + std::to_string(count) + " is more than the file can hold";
    // The total is 64-bit and checked after each addition. Since it is at most largest_draw_table
    // before a weight of up to INT32_MAX is added, it cannot overflow.
    int64_t draw_entries = 0;
    for (int32_t index = 0; index < count; ++index) {
        TPiece piece;
        if (!read_piece_header(reader, piece)) return piece_problem(index, "the file ends in its header");
        if (std::string problem = header_problem(piece); !problem.empty())
            return piece_problem(index, problem);
        if (!read_cubes(reader, piece)) return piece_problem(index, "the file ends in its cubes");
        if (drawable(piece) && !has_cube(piece)) return piece_problem(index, "it has no cube");
        if (drawable(piece)) draw_entries += piece.weight;
        if (draw_entries > largest_draw_table) return piece_problem(index, "the weights add up to too much");
        pieces.push_back(std::move(piece));
    }
    return "";
}

// Nothing was parsed, so the pieces are empty.
TBlockSetFile refused(TBlockSetRefusal refusal, const std::string& problem) {
    return {{}, problem, refusal};
}

// Why no set was listed: the folder itself is missing or unreadable, or it holds no set.
std::string no_set_help(const std::error_code& listing_error) {
    // A listing error means the folder itself failed. Without one, the folder was read but held no
    // matching file.
    if (listing_error) return unreadable_file_help(block_set_folder, listing_error.value(), reinstall_remedy);
    return "The folder " + block_set_folder + " holds no block set file (NAME" + block_set_extension +
           "). Put one there, or reinstall the game to restore them.";
}

void rebuild_draw_table() {
    game.draw_table = draw_table_of(game.block_set);
}

// An empty piece holds no rows at all; any other holds exactly its sizes.
bool cubes_match_sizes(const TPiece& piece) {
    if (piece.size_x == 0 || piece.size_y == 0 || piece.size_z == 0) return piece.cubes.empty();
    // The grid is [z][y][x], so the number of layers is compared with size_z, rows with size_y and
    // cubes per row with size_x.
    if (piece.cubes.size() != static_cast<size_t>(piece.size_z)) return false;
    for (const auto& layer : piece.cubes) {
        if (layer.size() != static_cast<size_t>(piece.size_y)) return false;
        for (const auto& row : layer)
            if (row.size() != static_cast<size_t>(piece.size_x)) return false;
    }
    return true;
}

// Lists each regular file by its name without the extension: "Big.zkloc" lists as "Big". Any
// failed step, including the is_regular_file check, sets error, which ends the loop and stays in
// the caller's variable.
void add_block_set_names(const std::string& folder, std::error_code& error) {
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!entry->is_regular_file(error) || name.size() < block_set_extension.size() ||
            !name.ends_with(block_set_extension))
            continue;
        game.block_set_names.push_back(name.substr(0, name.size() - block_set_extension.size()));
    }
}

} // namespace

// An installed game's player may have a set of the same name as a shipped one: theirs is used.
std::string block_set_path(const std::string& name) {
    // In an installed layout the player's copy is chosen whenever it exists. If the existence
    // check fails, the shipped path is used.
    const std::string file = block_set_folder + "/" + name + block_set_extension;
    std::error_code error;
    if (game_folders.layout == TLayout::installed && std::filesystem::exists(player_file(file), error))
        return player_file(file);
    return file;
}

// Applies the header checks, then the grid shape, then the requirement that a drawable piece holds
// a cube; the text of the first failing check is returned.
std::string block_set_piece_problem(const TPiece& piece) {
    if (std::string problem = header_problem(piece); !problem.empty()) return problem;
    if (!cubes_match_sizes(piece)) return "its cubes differ from its sizes";
    if (drawable(piece) && !has_cube(piece)) return "it has no cube";
    return "";
}

// For example, weights 2, 0 and 1 give the table {0, 0, 2}.
std::vector<int32_t> draw_table_of(const std::vector<TPiece>& pieces) {
    std::vector<int32_t> table;
    for (size_t index = 0; index < pieces.size(); ++index)
        for (int32_t copy = 0; copy < pieces[index].weight; ++copy)
            table.push_back(static_cast<int32_t>(index));
    return table;
}

TBlockSetFile read_block_set_file(const std::string& path) {
    TBlockSetFile result;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return refused(TBlockSetRefusal::unreadable, "cannot open " + path);
    // The size is checked before reading, so an oversized file is refused as damaged without being
    // loaded.
    if (size > largest_file_bytes)
        return refused(TBlockSetRefusal::damaged, path + " is too large for a block set");
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes, largest_file_bytes))
        return refused(TBlockSetRefusal::unreadable, "cannot read " + path);
    // After a parse problem, result.pieces still holds the pieces read before it; load_block_set
    // does not use them.
    result.problem = parse_block_set(bytes, result.pieces);
    if (!result.problem.empty()) result.refusal = TBlockSetRefusal::damaged;
    return result;
}

bool piece_fits(const TPiece& piece, int32_t well_width, int32_t well_depth) {
    // Pairs the width, then the depth, each with the first unused extent that fits, trying x, z, y
    // in that order. For example, a piece with x=3, y=1, z=2 in a well 2 wide and 3 deep: width 2
    // skips x=3 and takes z=2, then depth 3 takes x=3, so the piece fits.
    std::array<int32_t, 3> extents = {piece.size_x, piece.size_z, piece.size_y};
    std::array<bool, 3> used{};
    for (int32_t room : {well_width, well_depth}) {
        bool placed = false;
        for (size_t i = 0; i < extents.size() && !placed; ++i)
            if (!used[i] && extents[i] <= room) used[i] = placed = true;
        if (!placed) return false;
    }
    return true;
}

bool list_block_sets() {
    game.block_set_names.clear();
    std::error_code error;
    add_block_set_names(block_set_folder, error);
    if (game_folders.layout == TLayout::installed) {
        std::error_code player_error; // the player may have no sets of their own
        add_block_set_names(player_file(block_set_folder), player_error);
    }
    // Directory order differs between file systems; a fixed order keeps the menu and runs repeatable.
    std::sort(game.block_set_names.begin(), game.block_set_names.end());
    // unique after sort drops a name found in both folders, so a player's set with a shipped set's
    // name is listed once.
    game.block_set_names.erase(std::unique(game.block_set_names.begin(), game.block_set_names.end()),
                               game.block_set_names.end());
    int32_t& index = settings.block_set_index;
    // A saved index outside the list falls back to the first name, so a removed set does not leave
    // the setting pointing past the list.
    if (index < 0 || index >= static_cast<int32_t>(game.block_set_names.size())) index = 0;
    if (game.block_set_names.empty()) {
        show_message_box(Fatal::no_block_set.caption,
                         with_help_line(Fatal::no_block_set.text, no_set_help(error)), TBoxIcon::error);
        return false;
    }
    return true;
}

// A set that cannot be read whole leaves nothing to draw, so block_set_fits refuses it too.
TBlockSetRefusal load_block_set(const std::string& name) {
    // The set and its table are replaced even on failure, so a refused file leaves both
    // game.block_set and game.draw_table empty.
    TBlockSetFile file = read_block_set_file(block_set_path(name));
    game.block_set.clear();
    if (file.problem.empty()) game.block_set = std::move(file.pieces);
    rebuild_draw_table();
    if (file.refusal != TBlockSetRefusal::none) return file.refusal;
    // A readable set whose pieces all have weight 0 or less gives nothing_to_draw.
    return game.draw_table.empty() ? TBlockSetRefusal::nothing_to_draw : TBlockSetRefusal::none;
}

bool block_set_fits() {
    if (game.draw_table.empty()) return false;
    // Every piece is checked, undrawn ones too. An undrawn piece with sizes of 0 always passes.
    for (const TPiece& piece : game.block_set)
        if (!piece_fits(piece, settings.well_width, settings.well_depth)) return false;
    return true;
}
