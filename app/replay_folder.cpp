#include "app/replay_folder.h"

#include "base/atomic_file.h"
#include "base/calendar.h"
#include "base/game_folders.h"
#include "base/message_box.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* replay_extension = ".qrp";
// More games than that under one name in one second is a folder gone wrong, not a race.
constexpr int32_t max_name_copies = 1000;

// A set's name as a part of a file name: no folder separators, no spaces, no controls.
std::string name_part(const std::string& name) {
    std::string part;
    for (char c : name)
        part +=
            (c == '/' || c == '\\' || c == ' ' || c == '_' || static_cast<unsigned char>(c) < 32) ? '-' : c;
    return part.substr(0, 60);
}

void prune_replays(const fs::path& folder) {
    std::vector<fs::path> unmarked;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(replay_extension) || name.find(high_score_replay_mark) != std::string::npos)
            continue;
        // A date's scored attempt is how anyone checks that day's result.
        if (name.find(daily_replay_mark) != std::string::npos && name.find("_practice") == std::string::npos)
            continue;
        unmarked.push_back(entry.path());
    }
    if (unmarked.size() <= replays_kept) return;
    std::sort(unmarked.begin(), unmarked.end());
    for (size_t i = 0; i + replays_kept < unmarked.size(); ++i)
        fs::remove(unmarked[i], error);
}

} // namespace

std::string replay_start_text(const TReplay& replay, const char* format) {
    const std::time_t when = static_cast<std::time_t>(replay.started_at);
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string replay_file_name(const TReplay& replay, bool high_score) {
    // A daily game goes by its challenge's date, which a game begun before midnight keeps.
    const std::string date =
        replay.daily_day != 0
            ? date_text(replay.daily_day) + replay_start_text(replay, "_%H-%M-%S") + daily_replay_mark
            : replay_start_text(replay, "%Y-%m-%d_%H-%M-%S_");
    const bool practice = !replay.taken_from.empty() || replay.daily_practice;
    char score[32];
    std::snprintf(score, sizeof score, "%06lld", static_cast<long long>(replay.score));
    return date + name_part(replay.block_set) + "_" + std::to_string(replay.well_width) + "x" +
           std::to_string(replay.well_depth) + "x" + std::to_string(replay.well_height) + "_" + score +
           (practice ? "_practice" : "") + (replay.finished ? "" : "_unfinished") +
           (high_score ? high_score_replay_mark : "") + replay_extension;
}

std::string save_replay(const TReplay& replay, bool high_score, std::string& error) {
    const std::string folder = player_file("replays");
    make_private_folder(folder); // a failure shows as the save's own
    const std::string name = replay_file_name(replay, high_score);
    // Games that end within one second (the headless runner's, or two copies of the game) each
    // keep their own file: a name already taken moves on to the next suffix.
    const std::string stem = folder + "/" + name.substr(0, name.size() - std::strlen(replay_extension));
    const std::vector<uint8_t> bytes = encode_replay(replay);
    std::string path = folder + "/" + name;
    for (int32_t copy = 2; !write_new_file_atomically(path, bytes); ++copy) {
        if (errno != EEXIST || copy > max_name_copies) {
            error = failed_save_help(path, "The replay of this game is not saved");
            return "";
        }
        path = stem + "-" + std::to_string(copy) + replay_extension;
    }
    prune_replays(folder);
    return path;
}
