// The player's puzzle progress as the PUZZLES page reads it and a solved puzzle saves it: what is
// read must save and read back the same, and a puzzle saved into it must be found there.
#include "frontend/puzzle_progress.h"
#include "fuzz_support.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    std::remove("puzzles.damaged");
    write_fuzz_file(puzzle_progress_path(), data, size);
    TPuzzleProgress progress;
    if (!read_puzzle_progress_file(progress)) return 0; // a newer version, left alone
    if (progress.solved.size() > most_puzzle_records) fuzz_fault("more records than a file holds");
    const std::string text = format_puzzle_progress(progress);
    TPuzzleProgress again;
    std::string problem;
    if (!parse_puzzle_progress(text, again, problem)) fuzz_fault("progress does not read back as saved");
    if (format_puzzle_progress(again) != text) fuzz_fault("progress changes when read back");
    if (progress.solved.size() >= most_puzzle_records) return 0;
    save_solved_puzzle({"Fuzz Pack", "Fuzz Puzzle", 2, 3});
    if (!read_puzzle_progress_file(again) || find_puzzle_record(again, "Fuzz Pack", "Fuzz Puzzle") == nullptr)
        fuzz_fault("a saved puzzle is not found");
    return 0;
}
