// quadrelon-puzzles: proves puzzle packs solvable and makes new candidate puzzles.
//   quadrelon-puzzles [--dir GAMEDIR] solve FILE...
//   quadrelon-puzzles [--dir GAMEDIR] generate [OPTION...]
#include "base/exit_status.h"
#include "base/game_folders.h"
#include "base/version.h"
#include "bot/puzzle_solver.h"
#include "core/block_sets.h"
#include "tools/puzzles/puzzle_generator.h"
#include "tools/puzzles/puzzle_text.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes to standard error, so the usage never mixes with a generated pack on standard output.
void print_usage() {
    std::fprintf(
        stderr, "usage: quadrelon-puzzles [--dir GAMEDIR] solve FILE...\n"
                "       quadrelon-puzzles [--dir GAMEDIR] generate [--set NAME] [--well W D H] [--pieces N]\n"
                "           [--extra N] [--goal layers|clear|holes] [--fewest N] [--count N] [--seed N]\n"
                "           [--wells N] [--name TEXT] [--title TEXT]\n"
                "       quadrelon-puzzles --version\n");
}

// Reports the reason on standard error and gives exit_bad_arguments, so a caller can end with
// `return refuse(...)` in one step.
int refuse(const std::string& reason) {
    std::fprintf(stderr, "quadrelon-puzzles: %s\n", reason.c_str());
    return exit_bad_arguments;
}

// Works in the game's data folder, where Klocki/ is, as the game does.
bool enter_game_dir(const std::string& dir, std::string& problem) {
    // With no --dir, the folder comes from the program's own path, read through /proc/self/exe,
    // and the global game_folders is filled on the way. An explicit --dir skips all of that and is
    // entered as given.
    std::string folder = dir;
    if (folder.empty()) {
        std::error_code error;
        const fs::path self = fs::read_symlink("/proc/self/exe", error);
        if (error) {
            problem = "cannot find the folder of this program; name it with --dir";
            return false;
        }
        // folders_of_program reports failure only through `problem`, so any text left there means
        // the folders cannot be used.
        game_folders = folders_of_program(self.parent_path().string(), problem);
        if (!problem.empty()) return false;
        folder = game_folders.data;
    }
    std::error_code error;
    // Changes the working directory of the whole process, so relative paths used later, such as
    // block set paths, resolve from this folder.
    fs::current_path(folder, error);
    if (error) problem = "cannot work in " + folder;
    return !error;
}

// Reads each block set at most once per map: the first lookup stores the file's result, even a
// failed one, and later lookups reuse it. The returned pointer points into the map and stays valid
// because std::map does not move its nodes on insert. It is null when the stored file has a
// problem.
const std::vector<TPiece>* set_pieces(const std::string& name, std::map<std::string, TBlockSetFile>& sets) {
    auto found = sets.find(name);
    if (found == sets.end()) found = sets.emplace(name, read_block_set_file(block_set_path(name))).first;
    return found->second.problem.empty() ? &found->second.pieces : nullptr;
}

// A puzzle is sound when the solver solves it and its three stars can be earned.
bool solve_pack(const std::string& path, std::map<std::string, TBlockSetFile>& sets) {
    // A pack that cannot be read prints one refusal line and counts as unsound, and none of its
    // puzzles is tried.
    const TPuzzlePackText read = read_puzzle_pack(path);
    if (!read.error.empty()) {
        std::printf("%s: refused: %s\n", path.c_str(), read.error.c_str());
        return false;
    }
    bool sound = true;
    // Every puzzle is tried and printed even after one fails, so one run lists every failing
    // puzzle of the pack.
    for (const TPuzzle& puzzle : read.pack.puzzles) {
        const TPuzzleSolution solution = solve_puzzle(puzzle, *set_pieces(puzzle.block_set, sets));
        std::string verdict;
        if (solution.verdict == TPuzzleVerdict::gave_up) {
            verdict = "gave up after " + std::to_string(solution.wells_searched) + " wells";
            sound = false;
        } else if (solution.verdict == TPuzzleVerdict::unsolvable) {
            verdict = "unsolvable with its " + std::to_string(puzzle.pieces.size()) + " pieces";
            sound = false;
        } else {
            verdict = "solved with " + std::to_string(solution.pieces_used) + " of " +
                      std::to_string(puzzle.pieces.size()) + " pieces";
            // Three stars must be reachable. A solution with 5 pieces and three_stars at 4 is
            // reported and marks the pack unsound, while three_stars of 5 or more passes.
            if (puzzle.three_stars < solution.pieces_used) {
                verdict += ", but three stars ask for " + std::to_string(puzzle.three_stars);
                sound = false;
            }
        }
        // wells_searched is cast to long long so that it matches %lld.
        std::printf("%s: %s: %s (%lld wells)\n", path.c_str(), puzzle.name.c_str(), verdict.c_str(),
                    static_cast<long long>(solution.wells_searched));
    }
    return sound;
}

bool read_number(const char* text, int64_t lowest, int64_t highest, int64_t& value) {
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || number < lowest || number > highest) return false;
    value = number;
    return true;
}

// count and args hold only the words after "generate". Options are read into `options`, then the
// pack is built and its text written to standard output.
int generate(int count, char** args) {
    TGeneratorOptions options;
    std::string title = "New puzzles";
    for (int i = 0; i < count; ++i) {
        const std::string option = args[i];
        // left counts the arguments after this option, so a value is read only when one exists.
        const int left = count - i - 1;
        int64_t a = 0, b = 0, c = 0;
        // Each call consumes the next argument by advancing i, so "--well 4 4 10" reads three
        // numbers in turn. A missing value makes the call fail instead of reading past args.
        const auto number = [&](int64_t lowest, int64_t highest, int64_t& value) {
            return left >= 1 && read_number(args[++i], lowest, highest, value);
        };
        // A text option with no value after it falls through to the final branch, which prints the
        // usage.
        if (option == "--set" && left >= 1) {
            options.block_set = args[++i];
        } else if (option == "--name" && left >= 1) {
            options.name = args[++i];
        } else if (option == "--title" && left >= 1) {
            title = args[++i];
        } else if (option == "--goal" && left >= 1) {
            const std::string goal = args[++i];
            if (goal == "layers")
                options.goal = TPuzzleGoal::clear_layers;
            else if (goal == "clear")
                options.goal = TPuzzleGoal::clear_well;
            else if (goal == "holes")
                options.goal = TPuzzleGoal::no_holes;
            else
                return refuse("--goal is layers, clear or holes");
        } else if (option == "--well" && left >= 3) {
            // This branch is taken only when three arguments follow; "--well 4 4" at the end of
            // the line falls through to the usage instead.
            if (!number(1, 15, a) || !number(1, 15, b) || !number(7, 20, c))
                return refuse("--well W D H: 1..15, 1..15, 7..20");
            options.width = static_cast<int32_t>(a);
            options.depth = static_cast<int32_t>(b);
            options.height = static_cast<int32_t>(c);
        } else if (option == "--pieces" || option == "--extra" || option == "--fewest" ||
                   option == "--count") {
            if (!number(0, 40, a)) return refuse(option + " takes a number from 0 to 40");
            // Binds a reference to the field the option names, so one parse and one store serve
            // all four options.
            int32_t& field = option == "--pieces"   ? options.pieces
                             : option == "--extra"  ? options.extra
                             : option == "--fewest" ? options.fewest
                                                    : options.count;
            field = static_cast<int32_t>(a);
        } else if (option == "--wells") {
            if (!number(1, default_solver_limit, a)) return refuse("--wells takes a number up to 20000000");
            options.wells = a;
        } else if (option == "--seed") {
            if (!number(0, INT64_MAX, a)) return refuse("--seed takes a number");
            options.seed = static_cast<uint64_t>(a);
        } else {
            print_usage();
            return exit_bad_arguments;
        }
    }
    // Checked only after every option is read, because --pieces and --extra may come in either
    // order. For example, --pieces 30 --extra 15 makes 45, which is refused when it exceeds
    // most_puzzle_pieces.
    if (options.pieces < 1 || options.pieces + options.extra > static_cast<int32_t>(most_puzzle_pieces))
        return refuse("--pieces and --extra make 1 to 40 pieces");
    std::map<std::string, TBlockSetFile> sets;
    // Only the chosen set is read, and if it fails the run ends before any puzzle is generated.
    const std::vector<TPiece>* set = set_pieces(options.block_set, sets);
    if (set == nullptr) return refuse("the block set '" + options.block_set + "' cannot be read");
    TPuzzlePack pack{title, generate_puzzles(options, *set)};
    std::printf("%s", puzzle_pack_text(pack).c_str());
    // The count goes to standard error, so standard output holds only the pack text and can be
    // redirected into a file.
    std::fprintf(stderr, "quadrelon-puzzles: %zu of %d puzzles found\n", pack.puzzles.size(), options.count);
    // Finding no puzzle gives a failing exit status, even though the pack header was already
    // printed.
    return pack.puzzles.empty() ? exit_bad_arguments : exit_ok;
}

} // namespace

// --version is honoured only when it is the only argument.
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quadrelon-puzzles %s\n", quadrelon_version);
        return exit_ok;
    }
    std::vector<char*> args(argv + 1, argv + argc);
    std::string dir;
    // --dir is recognised only before the command word, and it is removed so that args[0] is
    // always the command.
    if (args.size() >= 2 && std::strcmp(args[0], "--dir") == 0) {
        dir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        print_usage();
        return exit_bad_arguments;
    }
    const std::string command = args[0];
    std::vector<std::string> files;
    // Paths are made absolute here, before enter_game_dir changes the working directory, so they
    // still point where the user meant.
    if (command == "solve") {
        // The files are named from where the tool was started.
        for (size_t i = 1; i < args.size(); ++i)
            files.push_back(fs::absolute(args[i]).string());
        if (files.empty()) {
            print_usage();
            return exit_bad_arguments;
        }
    } else if (command != "generate") {
        print_usage();
        return exit_bad_arguments;
    }
    std::string problem;
    // The command is checked before the folder is entered, so a mistyped command never changes
    // directory or reads any file.
    if (!enter_game_dir(dir, problem)) {
        std::fprintf(stderr, "quadrelon-puzzles: %s\n", problem.c_str());
        return exit_cannot_start;
    }
    // generate receives only the arguments that follow the word "generate".
    if (command == "generate") return generate(static_cast<int>(args.size()) - 1, args.data() + 1);
    // One block set cache serves every pack, so a set shared by several files is read only once.
    std::map<std::string, TBlockSetFile> sets;
    bool sound = true;
    for (const std::string& file : files)
        sound = solve_pack(file, sets) && sound;
    return sound ? exit_ok : exit_bad_arguments;
}
