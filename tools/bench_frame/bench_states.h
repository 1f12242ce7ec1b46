// The fixed states the frame benchmark draws, set up in game and front as a run would leave them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TBenchState {
    std::string name;
    void (*set_up)();
};

// title, typical, late_game, full_normal, full_simple.
const std::vector<TBenchState>& bench_states();
// Cells of the well filled now.
int32_t filled_cell_count();
