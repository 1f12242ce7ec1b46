// The fixed states the frame benchmark draws, set up in game and front as a run would leave them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TBenchState {
    std::string name;
    void (*set_up)();
    // A run: advances the game one tick before each frame and says whether the run goes on.
    // Null for a still state, drawn as set up.
    bool (*step)() = nullptr;
};

// title, typical, late_game, full_normal, full_simple, then the run clear_in_full_well.
const std::vector<TBenchState>& bench_states();
// Cells of the well filled now.
int32_t filled_cell_count();
