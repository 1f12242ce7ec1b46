// quadrelon-sim: runs the game's logic headless from a script and prints the state as JSON.
#include "base/exit_status.h"
#include "base/version.h"
#include "tools/sim/sim_run.h"

#include <cstdio>

int main(int argc, char** argv) {
    const TSimArguments arguments = parse_sim_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.help) {
        std::fputs(sim_usage, stdout);
        return exit_ok;
    }
    if (arguments.version) {
        std::printf("quadrelon-sim %s\n", quadrelon_version);
        return exit_ok;
    }
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "quadrelon-sim: %s\n%s", arguments.error.c_str(), sim_usage);
        return exit_bad_arguments;
    }
    return run_sim(arguments.options);
}
