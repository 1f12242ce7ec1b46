// Time of one decision of the bot for a piece on the largest well (15 x 15 x 20), in an empty well
// and in a well half full of ragged layers with holes.
#include "bot/bot.h"
#include "core/game_state.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t width = 15, height = 20, depth = 15;

// A pentacube bent up and into the depth: no turn gives it back, so all 24 orientations count.
TPiece bent_piece() {
    TPiece piece;
    piece.size_x = 3;
    piece.size_y = 2;
    piece.size_z = 2;
    piece.cubes = make_grid3<TPieceCube>(2, 2, 3);
    piece.cubes[0][0][0].filled = piece.cubes[0][0][1].filled = piece.cubes[0][0][2].filled = true;
    piece.cubes[0][1][2].filled = piece.cubes[1][0][0].filled = true;
    piece.pivot_x = 1;
    piece.cubes[0][0][1].is_pivot = true;
    return piece;
}

TGame well_of(int32_t filled_layers) {
    TGame state;
    state.well_size_x = width;
    state.well_size_y = height;
    state.well_size_z = depth;
    state.well = make_grid3<TWellCell>(depth, height, width);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < filled_layers; ++y)
        for (int32_t z = 0; z < depth; ++z)
            for (int32_t x = 0; x < width; ++x) {
                noise = noise * 1103515245u + 12345u;
                state.well[z][y][x].filled = (noise >> 16) % 5 != 0;
            }
    state.current_piece = bent_piece();
    state.current_piece.pos_x = width / 2;
    state.current_piece.pos_z = depth / 2;
    state.current_piece.pos_y = height - 1;
    state.game_in_progress = true;
    return state;
}

void decide(benchmark::State& run, int32_t filled_layers) {
    const TGame state = well_of(filled_layers);
    for (auto _ : run)
        benchmark::DoNotOptimize(plan_piece(state));
}

void BM_BotDecisionEmptyWell(benchmark::State& run) {
    decide(run, 0);
}
void BM_BotDecisionHalfFullWell(benchmark::State& run) {
    decide(run, 10);
}
BENCHMARK(BM_BotDecisionEmptyWell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotDecisionHalfFullWell)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
