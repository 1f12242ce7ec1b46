// quadrelon-bench-frame: times whole frames of fixed states drawn offscreen at 800 x 600 and at
// 1920 x 1080, each beside a bare reference that only calls the cube lists of the same cells with
// the same camera.
#include "assets/model_table.h"
#include "assets/textures.h"
#include "base/exit_status.h"
#include "base/message_box.h"
#include "base/version.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "render/frame.h"
#include "render/png_writer.h"
#include "render/render.h"
#include "render/render_state.h"
#include "render/view.h"
#include "shell/offscreen_gl.h"
#include "shell/program_folder.h"
#include "tools/bench_frame/bench_states.h"
#include "tools/drawing/load_for_drawing.h"
#include "tools/json/json_writer.h"

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

struct TFrameSize {
    int32_t width, height;
};
// Every state is timed at the first size before any at the second. The GL context opens at the
// first size and is resized for the second.
constexpr TFrameSize frame_sizes[] = {{800, 600}, {1920, 1080}};
constexpr int32_t warm_up_frames = 20, timed_frames = 200, runs_timed = 3;

const char* const usage =
    "usage: quadrelon-bench-frame [--dir GAMEDIR] [--state NAME] [--pictures FOLDER] | --version\n";

// glFinish waits until the GL has done all queued drawing, so the time covers the drawing itself
// and not only the calls that queued it.
double timed_ms(const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The value below which the given share of the times lie (0.5: the median).
double percentile(std::vector<double> times, double share) {
    // The index is share times the count, capped at the last element. With 200 times, 0.5 gives
    // index 100 and 0.99 gives index 198. The vector is taken by value, so nth_element reorders
    // only this copy.
    const size_t index = std::min(times.size() - 1, size_t(share * double(times.size())));
    std::nth_element(times.begin(), times.begin() + index, times.end());
    return times[index];
}

struct TFrameTimes {
    std::vector<double> frame, bare;
};

// The whole frame and the bare reference, each finished by the GL before the clock is read. The
// two alternate frame by frame, so a machine busy with other work slows both alike.
void time_frame(TFrameTimes& times, const std::function<void()>& bare) {
    times.frame.push_back(timed_ms([] { render_frame({}); }));
    // With no bare reference the slot is 0.0, so both lists keep the same length and the bare
    // median comes out 0.
    times.bare.push_back(bare ? timed_ms(bare) : 0.0);
}

// A still state: timed_frames frames after warm_up_frames. A run: runs_timed times from its set
// up (after warm_up_frames still frames that build its lists) until its step says it is over, a
// frame after every tick.
TFrameTimes time_state(const TBenchState& state, const std::function<void()>& bare) {
    // warm_up gathers times that are never read; its frames only prepare the drawing before timing
    // starts.
    TFrameTimes times, warm_up;
    if (!state.step) {
        for (int32_t i = 0; i < warm_up_frames; ++i)
            time_frame(warm_up, bare);
        for (int32_t i = 0; i < timed_frames; ++i)
            time_frame(times, bare);
        return times;
    }
    for (int32_t run = 0; run < runs_timed; ++run) {
        // Each run starts again from set_up because the steps of the run before have moved the
        // game past its end.
        state.set_up();
        for (int32_t i = 0; i < warm_up_frames; ++i)
            time_frame(warm_up, bare);
        // A frame is timed after each tick for which step returns true; no frame is drawn after
        // the tick that ends the run.
        while (state.step())
            time_frame(times, bare);
    }
    return times;
}

// Draws each filled cell with the cube list for its colour, translated to its shown position, and
// changes nothing else.
void call_cube_lists() {
    for (const auto& layer : game.well)
        for (const auto& row : layer)
            for (const TWellCell& cell : row) {
                if (!cell.filled) continue;
                glPushMatrix();
                glTranslatef(float(cell.shown_x), float(cell.shown_y), float(cell.shown_z));
                glCallList(renderer.cube_lists[cell.colour]);
                glPopMatrix();
            }
}

// The cube lists of every filled cell in each well view the frame shows, and nothing else.
void bare_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Outside a game there is no well, so the bare frame is only a clear.
    if (!game.game_in_progress) return;
    apply_camera();
    call_cube_lists();
    // The small well is drawn too when the setting shows it, so the reference covers the same
    // cells as the full frame.
    if (settings.show_small_well) {
        glPushMatrix();
        set_small_well_view();
        call_cube_lists();
        glPopMatrix();
    }
}

// The state's frame as STATE_WIDTHxHEIGHT.png, to hold beside another build's.
void save_picture(const std::string& folder, const TBenchState& state, const TFrameSize& size) {
    // For state typical at 800 x 600 this gives FOLDER/typical_800x600.png.
    const std::string path = folder + "/" + state.name + "_" + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + ".png";
    std::string error;
    // A failed write is reported, and the benchmark goes on.
    if (!write_png(path, read_frame_picture(size.width, size.height), error))
        std::fprintf(stderr, "quadrelon-bench-frame: %s\n", error.c_str());
}

void print_state(const TBenchState& state, const TFrameSize& size, const std::string& pictures) {
    state.set_up();
    // A state with no game in progress, such as the title, gets no bare reference. Its bare times
    // are all 0, and ratio_to_bare is reported as 0.
    const TFrameTimes times = time_state(state, game.game_in_progress ? bare_frame : std::function<void()>());
    if (!pictures.empty()) {
        // One more frame is drawn after timing, so the picture shows the state as the timing left
        // it; for a run, that is after its end.
        render_frame({});
        save_picture(pictures, state, size);
    }
    // Medians are reported rather than means, so a few slow frames do not move the main figures;
    // p99 and worst show those frames.
    const double frame_ms = percentile(times.frame, 0.5), bare_ms = percentile(times.bare, 0.5);
    TJsonWriter json(true);
    json.begin_object()
        .member("state", state.name)
        .member("ms_per_frame", frame_ms)
        .member("p99_ms", percentile(times.frame, 0.99))
        .member("worst_ms", *std::max_element(times.frame.begin(), times.frame.end()))
        .member("bare_ms_per_frame", bare_ms)
        .member("frames_per_second", 1000.0 / frame_ms)
        .member("ratio_to_bare", bare_ms > 0 ? frame_ms / bare_ms : 0.0)
        .member("filled_cells", game.game_in_progress ? filled_cell_count() : 0)
        .member("frames_timed", int32_t(times.frame.size()))
        .member("width", size.width)
        .member("height", size.height)
        .end_object();
    // One JSON line per state and size. Flushing at once lets a reader see each result while later
    // states still run.
    std::printf("%s\n", json.text().c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // The game folder defaults to the program's own folder. An empty pictures folder means no
    // pictures are saved.
    std::string game_dir = program_folder(), only_state, pictures;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(usage, stdout);
        return exit_ok;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::printf("quadrelon-bench-frame %s\n", quadrelon_version);
        return exit_ok;
    }
    // Options are read in pairs. A flag without its value, or any unknown word, stops with the
    // usage.
    for (size_t i = 0; i < arguments.size(); i += 2) {
        const bool has_value = i + 1 < arguments.size();
        if (arguments[i] == "--dir" && has_value) {
            game_dir = arguments[i + 1];
        } else if (arguments[i] == "--state" && has_value) {
            only_state = arguments[i + 1];
        } else if (arguments[i] == "--pictures" && has_value) {
            // Made absolute here because the working folder changes to the game folder below,
            // which would change what a relative path means.
            pictures = std::filesystem::absolute(arguments[i + 1]).string();
        } else {
            std::fprintf(stderr, "quadrelon-bench-frame: unknown arguments\n%s", usage);
            return exit_bad_arguments;
        }
    }
    const std::vector<TBenchState>& states = bench_states();
    // A wrong state name is caught before any GL context is opened or any file is loaded.
    if (!only_state.empty() && std::none_of(states.begin(), states.end(),
                                            [&](const TBenchState& s) { return s.name == only_state; })) {
        std::fprintf(stderr, "quadrelon-bench-frame: no state named '%s'\n", only_state.c_str());
        return exit_bad_arguments;
    }
    const TFrameSize& first = frame_sizes[0];
    TOffscreenGl gl;
    std::string error;
    if (!gl.open(first.width, first.height, error)) {
        std::fprintf(stderr, "quadrelon-bench-frame: %s\n", error.c_str());
        return exit_cannot_start;
    }
    std::error_code folder_error;
    // The error_code form reports failure instead of throwing. An empty folder name is refused as
    // well.
    std::filesystem::current_path(game_dir, folder_error);
    if (game_dir.empty() || folder_error) {
        std::fprintf(stderr, "quadrelon-bench-frame: cannot enter the game folder '%s'\n", game_dir.c_str());
        return exit_bad_arguments;
    }
    // Message boxes raised while loading are written to stderr instead of being shown.
    set_message_box_handler([](const std::string& caption, const std::string& text, TBoxIcon) {
        std::fprintf(stderr, "quadrelon-bench-frame: %s: %s\n", caption.c_str(), text.c_str());
    });
    // Loads at the first size; each size in the loop below then resizes the context and the view
    // before drawing.
    if (!load_for_drawing(first.width, first.height)) return exit_cannot_start;
    for (const TFrameSize& size : frame_sizes) {
        if (!gl.resize(size.width, size.height, error)) {
            std::fprintf(stderr, "quadrelon-bench-frame: %s\n", error.c_str());
            return exit_cannot_start;
        }
        resize_view(size.width, size.height);
        // With --state only the named state is printed; otherwise every state is printed, in the
        // order bench_states lists them.
        for (const TBenchState& state : states)
            if (only_state.empty() || state.name == only_state) print_state(state, size, pictures);
    }
    return exit_ok;
}
