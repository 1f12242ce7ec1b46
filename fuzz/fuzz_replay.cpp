// A replay file as quadrelon-sim --replay reads it (size-capped before reading): what it accepts
// must write and read back the same, and its start state must restore without harm.
#include "app/process_state.h"
#include "app/replay_player.h"
#include "app/state_bytes.h"
#include "fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    reset_process_state();
    TReplay replay;
    // The scratch folder has no block set: a sound file is refused for that, after its decoding.
    read_replay_file(write_fuzz_file("fuzz.qrp", data, size), replay);
    const TReplayRead read = decode_replay(std::vector<uint8_t>(data, data + size));
    if (!read.problem.empty()) return 0;
    const std::vector<uint8_t> written = encode_replay(read.replay);
    const TReplayRead again = decode_replay(written);
    if (!again.problem.empty() || encode_replay(again.replay) != written)
        fuzz_fault("replay does not read back as written");
    restore_state_bytes(read.replay.start_state, read.replay.state_layout);
    TReplayTickReader ticks(read.replay.tick_bytes, std::min<uint64_t>(read.replay.tick_count, 20'000));
    for (TReplayTick tick; ticks.next(tick);) {
    }
    if (ticks.ticks_read() != std::min<uint64_t>(read.replay.tick_count, 20'000))
        fuzz_fault("the ticks of a replay read whole end early");
    return 0;
}
