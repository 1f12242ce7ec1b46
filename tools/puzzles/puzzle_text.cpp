/*
 * Writes puzzles and packs as text. Each puzzle gets one line per field, then its blocks layer by
 * layer. A pack is its title line followed by each puzzle after a blank line.
 */
#include "tools/puzzles/puzzle_text.h"

std::string puzzle_text(const TPuzzle& puzzle) {
    std::string text = "puzzle " + puzzle.name + "\n";
    text += "well " + std::to_string(puzzle.width) + " " + std::to_string(puzzle.depth) + " " +
            std::to_string(puzzle.height) + "\n";
    text += "set " + puzzle.block_set + "\n";
    text += "pieces";
    for (const int32_t index : puzzle.pieces)
        text += " " + std::to_string(index + 1);
    text += "\n";
    if (puzzle.goal == TPuzzleGoal::clear_layers)
        text += "goal layers " + std::to_string(puzzle.goal_layers) + "\n";
    else
        text += puzzle.goal == TPuzzleGoal::clear_well ? "goal clear well\n" : "goal no holes\n";
    text += "stars " + std::to_string(puzzle.three_stars) + " " + std::to_string(puzzle.two_stars) + "\n";
    for (int32_t y = 0; y < puzzle.height; ++y) {
        std::string rows;
        bool any = false;
        // Rows run from the largest z down to 0, and a layer with no block is left out entirely.
        for (int32_t z = puzzle.depth - 1; z >= 0; --z) {
            for (int32_t x = 0; x < puzzle.width; ++x) {
                rows += puzzle.filled[z][y][x] ? '#' : '.';
                any = any || puzzle.filled[z][y][x];
            }
            rows += '\n';
        }
        if (any) text += "layer " + std::to_string(y) + "\n" + rows;
    }
    return text;
}

std::string puzzle_pack_text(const TPuzzlePack& pack) {
    std::string text = "pack " + pack.title + "\n";
    for (const TPuzzle& puzzle : pack.puzzles)
        text += "\n" + puzzle_text(puzzle);
    return text;
}
