// A puzzle pack as the PUZZLES page reads it: a refused pack names its line and keeps nothing; an
// accepted one holds only puzzles within the game's limits, which the solver can search.
#include "assets/block_set_source.h"
#include "bot/puzzle_solver.h"
#include "core/block_sets.h"
#include "core/game_setup.h"
#include "core/puzzle_file.h"
#include "fuzz_support.h"

#include <filesystem>

namespace {

// A set of two small pieces under the name the seeds use.
const std::vector<TPiece>& small_set() {
    // Built once per process on the first call: the two pieces are parsed from source text,
    // encoded, written as Klocki/Basic.zkloc and read back, so the set passes through the game's
    // own block set file reader.
    static const std::vector<TPiece> pieces = [] {
        const TBlockSetSource source =
            parse_block_set_source("piece one\nweight 1\n@\n\npiece two\nweight 1\n@#\n");
        const std::vector<uint8_t> bytes = encode_block_set(source.pieces);
        std::filesystem::create_directories("Puzzles");
        return read_block_set_file(write_fuzz_file("Klocki/Basic.zkloc", bytes.data(), bytes.size())).pieces;
    }();
    return pieces;
}

// Inclusive at both ends: within(3, 3, 5) and within(5, 3, 5) are both true, within(6, 3, 5) is
// false.
bool within(int32_t value, int32_t lowest, int32_t highest) {
    return value >= lowest && value <= highest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    // Must run before the pack is written. Besides loading the set, the first call creates the
    // Puzzles folder, which write_fuzz_file does not make and enter_fuzz_folder leaves out.
    const std::vector<TPiece>& set = small_set();
    const TPuzzlePackText read = read_puzzle_pack(write_fuzz_file("Puzzles/fuzz.txt", data, size));
    // A pack refused for any reason must come back with no puzzles at all, not with the ones read
    // before the bad line.
    if (!read.error.empty()) {
        if (!read.pack.puzzles.empty()) fuzz_fault("a refused pack keeps puzzles");
        return 0;
    }
    if (read.pack.puzzles.empty() || read.pack.puzzles.size() > most_puzzles_in_pack)
        fuzz_fault("a pack of no or too many puzzles");
    for (const TPuzzle& puzzle : read.pack.puzzles) {
        if (!within(puzzle.width, narrowest_well, widest_well) ||
            !within(puzzle.depth, narrowest_well, widest_well) ||
            !within(puzzle.height, lowest_well, highest_well))
            fuzz_fault("a well outside the game's sizes");
        if (puzzle.pieces.empty() || puzzle.pieces.size() > most_puzzle_pieces) fuzz_fault("too many pieces");
        // Fewer pieces earn more stars, so the counts must satisfy 1 <= three_stars <= two_stars
        // <= pieces. With 4 pieces, two_stars 3 and three_stars 2 pass, while three_stars 0 or
        // two_stars 5 abort.
        if (puzzle.three_stars < 1 || puzzle.three_stars > puzzle.two_stars ||
            puzzle.two_stars > static_cast<int32_t>(puzzle.pieces.size()))
            fuzz_fault("stars that cannot be earned");
        if (!puzzle_set_problem(puzzle, set).empty())
            fuzz_fault("an accepted puzzle's pieces are not in its set");
        // Only a solved verdict is checked. It must name at least one piece and hold exactly one
        // placement per piece used; any other verdict passes whatever its fields hold.
        const TPuzzleSolution solution = solve_puzzle(puzzle, set, 2000);
        if (solution.verdict == TPuzzleVerdict::solved &&
            (solution.pieces_used < 1 || solution.places.size() != static_cast<size_t>(solution.pieces_used)))
            fuzz_fault("a solution of another length than it says");
    }
    return 0;
}
