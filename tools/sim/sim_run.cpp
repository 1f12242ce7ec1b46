/*
 * Runs the game headless for quadrelon-sim. parse_sim_arguments turns the command line into
 * TSimOptions and refuses conflicting combinations. run_sim then reads the script, checks the
 * output paths, and enters the game folder. It installs scripted keyboard, pad, sound and
 * message-box sources and loads the game. After that it either runs scripted or bot ticks through
 * run_ticks, or plays a recorded replay through play_replay or the seek benchmark. At the end it
 * flushes the state hashes, writes the JSON report and takes the optional screenshot. Failures
 * found before any tick remove an output file that this run created.
 */
#include "tools/sim/sim_run.h"

#include "app/daily.h"
#include "app/load_game.h"
#include "app/process_tick.h"
#include "app/replay_outcome.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_viewer.h"
#include "app/session.h"
#include "app/state_hash.h"
#include "app/window_tick.h"
#include "assets/model_table.h"
#include "assets/obj_reader.h"
#include "base/calendar.h"
#include "base/cp1250.h"
#include "base/exit_status.h"
#include "base/message_box.h"
#include "base/random.h"
#include "core/block_sets.h"
#include "core/game_state.h"
#include "core/particles.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/mouse.h"
#include "frontend/title_logo.h"
#include "frontend/title_menu.h"
#include "frontend/window_close.h"
#include "input/keyboard.h"
#include "input/scripted_keys.h"
#include "input/scripted_pad.h"
#include "shell/offscreen_gl.h"
#include "sound/recording_sound.h"
#include "sound/sound.h"
#include "tools/sim/sim_bot.h"
#include "tools/sim/sim_script.h"
#include "tools/sim/sim_shot.h"
#include "tools/sim/state_json.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

// Printed for --help and after any argument error.
const char* const sim_usage =
    "usage: quadrelon-sim --dir GAMEDIR [--seed N] [--ticks N] [--script FILE] [--out FILE]\n"
    "                     [--shot FILE.png [--shot-size WxH]]\n"
    "                     [--state-hashes FILE]\n"
    "       quadrelon-sim --dir GAMEDIR --bot [--games N] [--seed N] [--ticks N] [--script FILE]\n"
    "                     [--out FILE] [--state-hashes FILE]\n"
    "       quadrelon-sim --dir GAMEDIR --daily YYYY-MM-DD [--bot] [--seed N] [--ticks N] [--script FILE]\n"
    "                     [--out FILE] [--shot FILE.png] [--state-hashes FILE]\n"
    "                     (that date's daily challenge from tick 0; the first game of a date in the\n"
    "                     folder scores, later ones are practice)\n"
    "       quadrelon-sim --dir GAMEDIR --replay FILE [--ticks N] [--out FILE] [--shot FILE.png]\n"
    "                     [--state-hashes FILE]\n"
    "       quadrelon-sim --dir GAMEDIR --replay FILE --seek-bench N\n"
    "       quadrelon-sim --help | --version\n";

namespace {

namespace fs = std::filesystem;

template <typename T> bool read_whole_number(const std::string& text, T low, T high, T& value) {
    // Accepts only when the whole text is one number within [low, high]. "12x", an empty string
    // and "-1" for an unsigned type all fail. "300" against the range 1..200 fails the range
    // check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() && value >= low &&
           value <= high;
}

void complain(const std::string& message) {
    std::fprintf(stderr, "quadrelon-sim: %s\n", message.c_str());
}

// A folder opens like a file but throws on the first read, so it is refused first.
bool read_text_file(const std::string& path, std::string& text) {
    std::error_code error;
    // The error_code form reports instead of throwing. A missing path gives false here and then
    // fails to open just below.
    if (fs::is_directory(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    try {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    // Reaching end of file is expected; only badbit marks a failed read.
    return !file.bad();
}

void apply_event(const TSimEvent& event, TScriptedKeys& keys, TScriptedPad& pad) {
    switch (event.action) {
    case TSimAction::key_down:
        keys.set(event.key, true);
        break;
    case TSimAction::key_up:
        keys.set(event.key, false);
        break;
    case TSimAction::move:
        // Script coordinates are taken against the simulated client size.
        mouse_moved(event.x, event.y, sim_client_width, sim_client_height);
        break;
    case TSimAction::click:
        mouse_button_down(event.button);
        break;
    case TSimAction::pad_down:
    case TSimAction::pad_up:
        // Both events set the same button, pressed only for pad_down.
        pad.set_button(event.pad_button, event.action == TSimAction::pad_down);
        break;
    case TSimAction::pad_axis:
        pad.set_axis(event.pad_axis, static_cast<int16_t>(event.pad_value));
        break;
    case TSimAction::leave:
        player_left_window();
        break;
    }
}

// "TICKS HASH": the ticks run so far and the state hash in 16 hex digits.
void write_state_hash(std::FILE* hashes, int32_t ticks_run) {
    // Only every sim_state_hash_interval-th tick is written. ticks_run counts from 1, so the first
    // line comes when ticks_run equals the interval. %016llx pads the hash with zeros to 16 hex
    // digits.
    if (hashes && ticks_run % sim_state_hash_interval == 0)
        std::fprintf(hashes, "%d %016llx\n", ticks_run, static_cast<unsigned long long>(state_hash(whole_state_hash_version)));
}

// The script has the keys up to its last event, the bot from the tick after it.
bool bot_has_keys(const std::vector<TSimEvent>& events, int32_t tick) {
    // With no script, the bot has the keys from tick 0. With a last event at tick 10, it takes
    // them from tick 11.
    return events.empty() || tick > events.back().tick;
}

void run_ticks(const TSimOptions& options, const std::vector<TSimEvent>& events, TScriptedKeys& keys,
               TScriptedPad& pad, const TRecordingSound& sound, TSimRun& run, std::FILE* hashes,
               TSimBotGames* bot) {
    // One entry per recorded sound play. Plays made while loading keep -1, and plays added during
    // a tick get that tick through the resize after it. For example, 3 plays at load and 2 more
    // during tick 5 give -1, -1, -1, 5, 5.
    run.sound_ticks.assign(sound.plays.size(), -1);
    size_t next_event = 0;
    for (int32_t tick = 0; tick < options.ticks; ++tick) {
        // Applies in script order every event due by this tick. Several events on one tick all
        // take effect before it runs.
        for (; next_event < events.size() && events[next_event].tick <= tick; ++next_event)
            apply_event(events[next_event], keys, pad);
        if (bot && bot_has_keys(events, tick)) {
            // On the handover tick, every key the script left down is released so that none stays
            // held under the bot.
            if (!events.empty() && tick == events.back().tick + 1) keys.release_all();
            bot_before_tick(*bot, keys);
        }
        process_tick();
        if (bot) bot_after_tick(*bot);
        run.sound_ticks.resize(sound.plays.size(), tick);
        // ticks_run counts ticks processed, so it is one past the loop index.
        run.ticks_run = tick + 1;
        write_state_hash(hashes, run.ticks_run);
        // A close request ends the run at once, and save_unfinished_replay is not reached.
        if (main_window_close_requested()) {
            close_session(); // as the window's close does
            run.window_closed = true;
            return;
        }
        // A bot run stops as soon as enough games are recorded, even with ticks left.
        if (bot && bot_games_done(*bot)) break;
    }
    // The last tick cuts a game under way, saved unfinished; nothing else is written, so runs on
    // one folder stay alike.
    save_unfinished_replay();
}

// Plays the replay's ticks (all, or the first options.ticks) and checks each recorded hash.
int play_replay(const TSimOptions& options, const TReplay& replay, TScriptedKeys& keys, TSimRun& run,
                std::FILE* hashes) {
    // --ticks can only shorten a replay, never lengthen it.
    const uint64_t ticks =
        options.ticks_given ? std::min<uint64_t>(options.ticks, replay.tick_count) : replay.tick_count;
    TReplayTickReader reader(replay.tick_bytes, ticks);
    bool paused_then = false;
    while (feed_replay_tick(reader, keys)) {
        // Taken before the tick runs, so after the loop it tells whether the game was in progress
        // and paused before the last tick played.
        paused_then = game.game_in_progress && game.game_paused;
        process_tick();
        run.ticks_run = static_cast<int32_t>(reader.ticks_read());
        write_state_hash(hashes, run.ticks_run);
        if (run.ticks_run % replay_hash_interval != 0) continue;
        // Hashes are recorded every replay_hash_interval ticks. At tick interval the index is 0,
        // at 2 * interval it is 1. Ticks past the recorded list are not checked.
        const size_t recorded = run.ticks_run / replay_hash_interval - 1;
        if (recorded < replay.hashes.size() && replay.hashes[recorded] != replay_state_hash(replay)) {
            complain("replay '" + options.replay_path + "' differs from its recording at tick " +
                     std::to_string(run.ticks_run));
            stop_replay();
            return exit_replay_differs;
        }
    }
    stop_replay();
    // Played to its end, the game must be the one its header tells of.
    if (ticks < replay.tick_count) return exit_ok;
    if (const std::string disagreement = header_disagreement(replay, played_figures(paused_then));
        !disagreement.empty()) {
        complain("replay '" + options.replay_path + "' is not the game its header tells of: " + disagreement);
        return exit_replay_differs;
    }
    return exit_ok;
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Opens the replay for watching, plays it through for its snapshots as watching does over its
// first seconds, then seeks to targets spread over it in a jumbled order; one JSON line of the times.
std::string seek_bench_json(const TReplay& replay, int32_t seeks) {
    auto start = std::chrono::steady_clock::now();
    // An empty string means the viewer opened. Any other text ends the bench with an empty result,
    // which run_sim reports as corrupt.
    if (!open_replay_viewer(replay).empty()) return "";
    const double open_ms = milliseconds_since(start);
    start = std::chrono::steady_clock::now();
    finish_replay_building();
    const double build_ms = milliseconds_since(start);
    const uint64_t length = replay_viewer_length();
    std::vector<double> times;
    for (int32_t n = 0; n < seeks; ++n) {
        // The seek indices (n * 7919) % seeks are spread over 0..length by dividing by seeks - 1.
        // With 4 seeks, n = 0..3 gives indices 0, 3, 2, 1, so the targets are 0, length, 2/3 and
        // 1/3 of it. With 1 seek, the target is 0.
        const uint64_t target = length * ((n * 7919ull) % seeks) / std::max(seeks - 1, 1);
        start = std::chrono::steady_clock::now();
        seek_replay(target);
        times.push_back(milliseconds_since(start));
    }
    close_replay_viewer();
    std::sort(times.begin(), times.end());
    char line[256];
    std::snprintf(
        line, sizeof line,
        "{\"ticks\":%llu,\"open_ms\":%.1f,\"build_ms\":%.1f,\"seeks\":%d,\"median_seek_ms\":%.2f,\"max_seek_ms\":%.2f}\n",
        static_cast<unsigned long long>(length), open_ms, build_ms, seeks, times[times.size() / 2], times.back());
    return line;
}

bool write_report(const std::string& out_path, const std::string& json) {
    // No --out writes the report to standard output. Success then depends on the flush.
    if (out_path.empty()) {
        std::fwrite(json.data(), 1, json.size(), stdout);
        return std::fflush(stdout) == 0;
    }
    // An existing file is truncated, so the report replaces its content.
    std::ofstream file(out_path, std::ios::binary | std::ios::trunc);
    file.write(json.data(), static_cast<std::streamsize>(json.size()));
    return static_cast<bool>(file.flush());
}

} // namespace

TSimArguments parse_sim_arguments(const std::vector<std::string>& arguments) {
    TSimArguments parsed;
    TSimOptions& options = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // --help and --version return at once. Any later argument is then ignored, even an invalid
        // one.
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (name == "--version") {
            parsed.version = true;
            return parsed;
        }
        // Every recognized option except --bot takes a value.
        if (name != "--dir" && name != "--seed" && name != "--ticks" && name != "--script" &&
            name != "--out" && name != "--shot" && name != "--shot-size" && name != "--state-hashes" &&
            name != "--replay" && name != "--seek-bench" && name != "--bot" && name != "--games" &&
            name != "--daily") {
            parsed.error = "unknown argument '" + name + "'";
            return parsed;
        }
        if (name == "--bot") {
            options.bot = true;
            continue;
        }
        // A value-taking option at the end of the command line is refused.
        if (i + 1 >= arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        const std::string& value = arguments[++i];
        if (name == "--dir") options.game_dir = value;
        if (name == "--script") options.script_path = value;
        if (name == "--replay") options.replay_path = value;
        // The flag is set before the value is checked. A bad value still returns an error below.
        if (name == "--ticks") options.ticks_given = true;
        if (name == "--out") options.out_path = value;
        if (name == "--shot") options.shot_path = value;
        if (name == "--shot-size" && !parse_shot_size(value, options.shot_width, options.shot_height)) {
            parsed.error = "--shot-size takes WIDTHxHEIGHT, each " + std::to_string(shot_smallest_side) +
                           ".." + std::to_string(shot_largest_side) + ", not '" + value + "'";
            return parsed;
        }
        if (name == "--state-hashes") options.state_hashes_path = value;
        if (name == "--seed") {
            uint64_t seed = 0;
            if (!read_whole_number<uint64_t>(value, 0, UINT64_MAX, seed)) {
                parsed.error =
                    "--seed takes a whole number 0.." + std::to_string(UINT64_MAX) + ", not '" + value + "'";
                return parsed;
            }
            options.seed = seed;
        }
        if (name == "--seek-bench" &&
            !read_whole_number<int32_t>(value, 1, sim_most_seeks, options.seek_bench)) {
            parsed.error = "--seek-bench takes a whole number 1.." + std::to_string(sim_most_seeks) +
                           ", not '" + value + "'";
            return parsed;
        }
        if (name == "--games" && !read_whole_number<int32_t>(value, 1, sim_most_games, options.games)) {
            parsed.error =
                "--games takes a whole number 1.." + std::to_string(sim_most_games) + ", not '" + value + "'";
            return parsed;
        }
        if (name == "--games") options.games_given = true;
        if (name == "--daily") {
            const std::optional<int32_t> day = parse_date(value);
            if (!day) {
                parsed.error = "--daily takes a date YYYY-MM-DD of the years " +
                               std::to_string(first_accepted_year) + ".." +
                               std::to_string(last_accepted_year) + ", not '" + value + "'";
                return parsed;
            }
            options.daily_day = *day;
        }
        if (name == "--ticks" && !read_whole_number<int32_t>(value, 0, sim_most_ticks, options.ticks)) {
            parsed.error =
                "--ticks takes a whole number 0.." + std::to_string(sim_most_ticks) + ", not '" + value + "'";
            return parsed;
        }
    }
    // Each check overwrites error, so when several combinations are wrong, the last failing
    // check's message is the one reported.
    if (options.game_dir.empty()) parsed.error = "--dir GAMEDIR is required";
    if (!options.replay_path.empty() && !options.script_path.empty())
        parsed.error = "--replay plays the recorded input: it takes no --script";
    if (options.seek_bench && options.replay_path.empty()) parsed.error = "--seek-bench needs --replay FILE";
    if (options.games_given && !options.bot) parsed.error = "--games needs --bot";
    if (options.bot && !options.replay_path.empty()) parsed.error = "--bot plays new games: it takes no --replay";
    if (options.bot && !options.shot_path.empty()) parsed.error = "--bot reports figures: it takes no --shot";
    if (options.daily_day && !options.replay_path.empty())
        parsed.error = "--daily plays a new game: it takes no --replay";
    if (options.daily_day && options.games_given)
        parsed.error = "--daily plays one game: it takes no --games";
    // Whole games run until they end, not for the ticks of a scripted run.
    if (options.bot && !options.ticks_given) options.ticks = sim_most_ticks;
    return parsed;
}

int run_sim(const TSimOptions& options) {
    std::vector<TSimEvent> events;
    if (!options.script_path.empty()) {
        std::string text;
        if (!read_text_file(options.script_path, text)) {
            complain("cannot read the script '" + options.script_path + "'");
            return exit_bad_arguments;
        }
        TSimScript script = parse_script(text);
        if (!script.error.empty()) {
            complain("script '" + options.script_path + "', " + script.error);
            return exit_bad_arguments;
        }
        events = std::move(script.events);
    }

    // Paths of the command line are relative to the folder the runner was started in.
    std::error_code error;
    // Output and input paths are made absolute before the working folder changes to the game
    // folder below.
    const std::string out_path =
        options.out_path.empty() ? "" : fs::absolute(options.out_path, error).string();
    // Whether the file was already there decides if drop_new_out_file may delete it. Opening in
    // append mode tests that the file can be written without clearing an existing one.
    const bool out_existed = !out_path.empty() && fs::exists(out_path, error);
    if (!out_path.empty() && !std::ofstream(out_path, std::ios::app)) {
        complain("cannot write the output file '" + options.out_path + "'");
        return exit_bad_arguments;
    }
    // A run that ends without a report leaves no empty file that would read as one.
    const auto drop_new_out_file = [&] {
        if (!out_path.empty() && !out_existed) fs::remove(out_path, error);
    };
    const std::string replay_path =
        options.replay_path.empty() ? "" : fs::absolute(options.replay_path, error).string();
    const std::string shot_path =
        options.shot_path.empty() ? "" : fs::absolute(options.shot_path, error).string();
    // Without a GL context there is no picture: known before any tick runs.
    TOffscreenGl shot_gl;
    std::string gl_error;
    if (!shot_path.empty() && !shot_gl.open(options.shot_width, options.shot_height, gl_error)) {
        complain("--shot: " + gl_error);
        drop_new_out_file();
        return exit_cannot_start;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> hashes(nullptr, std::fclose);
    // The state hashes file is opened before the folder change, so a relative name resolves from
    // the starting folder.
    if (!options.state_hashes_path.empty()) hashes.reset(std::fopen(options.state_hashes_path.c_str(), "w"));
    if (!options.state_hashes_path.empty() && !hashes) {
        complain("cannot write the state hashes file '" + options.state_hashes_path + "'");
        drop_new_out_file();
        return exit_bad_arguments;
    }
    // From here on, relative paths (configuration and game data) resolve inside the game folder.
    fs::current_path(options.game_dir, error);
    if (error) {
        complain("cannot enter the game folder '" + options.game_dir + "': " + error.message());
        drop_new_out_file();
        return exit_bad_arguments;
    }

    TSimRun run;
    // Every message box the game raises is kept in the run's report and echoed to standard error
    // in UTF-8.
    set_message_box_handler([&run](const std::string& caption, const std::string& text, TBoxIcon) {
        run.boxes.push_back({caption, text});
        complain(cp1250_to_utf8(caption) + ": " + cp1250_to_utf8(text));
    });
    TScriptedKeys keys;
    // The scripted sources and the recording sound are installed before load_game, so loading
    // already uses them.
    set_key_source(&keys);
    TScriptedPad pad;
    set_pad_source(&pad);
    TRecordingSound sound;
    set_sound_library(&sound);
    run.sound = &sound;
    // A fixed seed is set before loading, so the run repeats from the first tick.
    if (options.seed) fix_clock_seed(*options.seed);

    if (!load_configuration() || !load_game(sound, keys)) {
        drop_new_out_file();
        return exit_cannot_start;
    }
    int status = exit_ok;
    TSimBotGames bot;
    if (options.bot) {
        bot.games_wanted = options.games;
        // Without --seed, the bot's first seed comes from the steady clock, so each run plays
        // different games.
        bot.first_seed = options.seed ? *options.seed
                                      : static_cast<uint64_t>(
                                            std::chrono::steady_clock::now().time_since_epoch().count());
    }
    if (options.daily_day) {
        // The challenge is started before any tick runs, so the daily game plays from tick 0.
        const std::string problem = start_daily_challenge(options.daily_day);
        if (!problem.empty()) {
            complain("--daily " + date_text(options.daily_day) + ": " + cp1250_to_utf8(problem));
            drop_new_out_file();
            return exit_cannot_start;
        }
    }
    if (replay_path.empty()) {
        run_ticks(options, events, keys, pad, sound, run, hashes.get(), options.bot ? &bot : nullptr);
        // When the bot is off, this TSimBotGames never enters a game, so the call changes nothing.
        bot_run_ends(bot);
    } else {
        TReplay replay;
        std::string problem = read_replay_file(replay_path, replay);
        // Each step runs only if the previous one found no problem, so the first problem is the
        // one reported.
        if (problem.empty()) problem = start_replay(replay, keys);
        if (problem.empty()) {
            // A replay of a daily challenge that does not match its header is reported as
            // differing, not as a bad argument.
            if (const std::string unlike = daily_replay_problem(replay); !unlike.empty()) {
                complain("replay '" + options.replay_path +
                         "' is not the game its header tells of: " + unlike);
                drop_new_out_file();
                return exit_replay_differs;
            }
        }
        if (!problem.empty()) {
            complain("replay '" + options.replay_path + "': " + problem);
            drop_new_out_file();
            return exit_bad_arguments;
        }
        // The benchmark returns here, before the hash flush, the report of the state and any shot.
        if (options.seek_bench) {
            const std::string times = seek_bench_json(replay, options.seek_bench);
            if (times.empty()) {
                complain("replay '" + options.replay_path + "': truncated or corrupt (start state)");
                return exit_bad_arguments;
            }
            if (!write_report(out_path, times)) {
                complain("cannot write the output file '" + options.out_path + "'");
                return exit_bad_arguments;
            }
            return exit_ok;
        }
        status = play_replay(options, replay, keys, run, hashes.get());
    }
    // Hash lines were written through stdio buffering, so a write failure only shows up on this
    // flush.
    if (hashes && std::fflush(hashes.get()) != 0) {
        complain("cannot write the state hashes file '" + options.state_hashes_path + "'");
        return exit_bad_arguments;
    }
    // A bot run reports its per-game figures; every other run reports the game state.
    if (!write_report(out_path, options.bot ? bot_games_json(bot) : state_json(run))) {
        complain("cannot write the output file '" + options.out_path + "'");
        return exit_bad_arguments;
    }
    // The shot is taken after the report is written. A failed shot's status replaces the run's
    // status, and only exit_bad_arguments gets its message printed here.
    if (shot_path.empty()) return status;
    std::string shot_error;
    const int shot_status = take_shot(shot_gl, shot_path, shot_error);
    if (shot_status == exit_bad_arguments) complain("--shot: " + shot_error);
    return shot_status != exit_ok ? shot_status : status;
}
