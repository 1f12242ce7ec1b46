// quadrelon-assets: looks at game files through the game's own readers and compiles block sets.
//   quadrelon-assets check FILE...
//   quadrelon-assets blockset SOURCE OUT.zkloc
#include "assets/block_set_source.h"
#include "base/exit_status.h"
#include "base/version.h"
#include "tools/assets/file_report.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void print_usage() {
    std::fprintf(stderr, "usage: quadrelon-assets check FILE...\n"
                         "       quadrelon-assets blockset SOURCE OUT.zkloc\n"
                         "       quadrelon-assets --version\n");
}

// Writes one JSON line per file to stdout in argument order. A refusal does not stop the loop, so
// every file is reported, and the status becomes exit_bad_arguments if any file was refused.
int check(int count, char** files) {
    int status = exit_ok;
    for (int i = 0; i < count; ++i) {
        TFileReport report = report_file(files[i]);
        std::printf("%s\n", report.json.c_str());
        if (report.refused) status = exit_bad_arguments;
    }
    return status;
}

int compile_block_set(const char* source_path, const char* out_path) {
    std::ifstream source(source_path, std::ios::binary);
    if (!source) {
        std::fprintf(stderr, "quadrelon-assets: cannot open %s\n", source_path);
        return exit_bad_arguments;
    }
    // Reads the whole source in binary mode, so its bytes reach the parser exactly as stored.
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const TBlockSetSource set = parse_block_set_source(text);
    // A non-empty error means the source was rejected. The output is opened only after this check,
    // so an existing output file is left untouched.
    if (!set.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", source_path, set.error.c_str());
        return exit_bad_arguments;
    }
    const std::vector<uint8_t> bytes = encode_block_set(set.pieces);
    // trunc drops older contents, so a shorter set leaves no stale bytes at the end.
    std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Checked only after the write, so a failure to open and a failure to write both land here.
    if (!out.good()) {
        std::fprintf(stderr, "quadrelon-assets: cannot write %s\n", out_path);
        return exit_bad_arguments;
    }
    std::printf("%s: %zu pieces\n", out_path, set.pieces.size());
    return exit_ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quadrelon-assets %s\n", quadrelon_version);
        return exit_ok;
    }
    // check needs at least one file after it; the word 'check' alone falls through to the usage.
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0) return check(argc - 2, argv + 2);
    if (argc == 4 && std::strcmp(argv[1], "blockset") == 0) return compile_block_set(argv[2], argv[3]);
    print_usage();
    return exit_bad_arguments;
}
