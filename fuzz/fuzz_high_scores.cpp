// A block set's .rek as the game reads it when the set is selected; the table must save and read
// back the same.
#include "app/session.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "fuzz_support.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    reset_session();
    game.block_set_names = {"fuzz"};
    std::remove((high_score_path("fuzz") + ".damaged").c_str()); // a damaged table is set aside there
    write_fuzz_file(high_score_path("fuzz"), data, size);
    load_high_scores();
    for (size_t i = 0; i + 1 < front.high_scores.size(); ++i)
        if (front.high_scores[i].entry_score < front.high_scores[i + 1].entry_score)
            fuzz_fault("table not sorted");
    const std::vector<uint8_t> saved = encode_high_scores(front.high_scores);
    if (encode_high_scores(decode_high_scores(saved)) != saved)
        fuzz_fault("table does not read back as saved");
    return 0;
}
