// The text form of a block set as quadrelon-assets compiles it; every set it compiles must be
// read by the game without a problem and give back the same pieces.
#include "assets/block_set_source.h"
#include "core/block_sets.h"
#include "fuzz_support.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    const TBlockSetSource set =
        parse_block_set_source(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!set.error.empty()) {
        if (!set.pieces.empty()) fuzz_fault("a refused source keeps pieces");
        return 0;
    }
    const std::vector<uint8_t> bytes = encode_block_set(set.pieces);
    const TBlockSetFile file =
        read_block_set_file(write_fuzz_file("Klocki/compiled.zkloc", bytes.data(), bytes.size()));
    if (!file.problem.empty()) fuzz_fault(("the game refuses a compiled set: " + file.problem).c_str());
    if (file.pieces.size() != set.pieces.size()) fuzz_fault("the game reads a different number of pieces");
    for (size_t i = 0; i < set.pieces.size(); ++i)
        if (file.pieces[i].weight != set.pieces[i].weight || file.pieces[i].size_x != set.pieces[i].size_x ||
            file.pieces[i].size_y != set.pieces[i].size_y || file.pieces[i].size_z != set.pieces[i].size_z)
            fuzz_fault("the game reads a different piece");
    return 0;
}
