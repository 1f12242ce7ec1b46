// The player's statistics file as the STATISTICS page and the end of a game read it: the page
// must open and step through it, and a game counted into it must save a file that reads back.
#include "app/session.h"
#include "core/game_state.h"
#include "frontend/statistics_file.h"
#include "frontend/statistics_page.h"
#include "fuzz_support.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    reset_session();
    std::remove("statistics.damaged");
    write_fuzz_file(statistics_path(), data, size);
    open_statistics_page();
    for (const TStatisticsGroup& group : statistics_page.statistics.groups)
        if (group.last_scores.size() > kept_scores) fuzz_fault("more scores kept than a chart shows");
    if (const TStatisticsGroup* group = selected_statistics_group()) statistics_group_name(*group);
    count_game_in_statistics({"fuzz", 6, 6, 15, 1234, 600, 3});
    TStatistics counted;
    std::string problem;
    const std::string text = format_statistics(statistics_page.statistics);
    if (!parse_statistics(text, counted, problem)) fuzz_fault("statistics do not read back as saved");
    if (format_statistics(counted) != text) fuzz_fault("statistics change when read back");
    return 0;
}
