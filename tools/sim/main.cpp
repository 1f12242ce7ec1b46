// quadrelon-sim: runs the game's logic headless from a script and prints the state as JSON.
#include "tools/sim/sim_run.h"

#include <cstdio>

int main(int argc, char** argv) {
    const TSimArguments arguments = parse_sim_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.help) {
        std::fputs(sim_usage, stdout);
        return 0;
    }
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "quadrelon-sim: %s\n%s", arguments.error.c_str(), sim_usage);
        return 2;
    }
    return run_sim(arguments.options);
}
