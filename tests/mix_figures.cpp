// Prints the figures of a recorded mix: mix-figures OUT.wav. Exits with 3 when a value passes 0.9
// of full scale or a step is a click.
#include "base/exit_status.h"
#include "mix_figures.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mix-figures RECORDING.wav\n");
        return exit_bad_arguments;
    }
    // A recording is far longer than any sample the game loads, so the file-size check of
    // read_wav_file does not apply.
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const TWavResult wav = read_wav(bytes);
    if (!wav.error.empty() || wav.sample.bits != 16 || wav.sample.channels != 2) {
        std::fprintf(stderr, "mix-figures: %s is not 16-bit stereo: %s\n", argv[1], wav.error.c_str());
        return exit_bad_arguments;
    }
    const TMixFigures f = mix_figures(wav.sample);
    std::printf("length %.1f s\n", static_cast<double>(wav.sample.frame_count()) / wav.sample.sample_rate);
    std::printf("peak left %.3f right %.3f; values above 0.9: left %lld right %lld\n", f.peak[0], f.peak[1],
                static_cast<long long>(f.above[0]), static_cast<long long>(f.above[1]));
    std::printf("worst step ratio %.1f at %.3f s; steps at least 4 times those around them: %lld\n",
                f.worst_step_ratio, f.worst_step_second, static_cast<long long>(f.clicks));
    return f.above[0] + f.above[1] + f.clicks == 0 ? 0 : 3;
}
