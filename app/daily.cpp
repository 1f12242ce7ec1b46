/*
 * Starts a date's daily challenge by saving the player's seven setup fields as a loan in the
 * session, writing the date's setup over them and seeding the game from the date. The first start
 * of a date is its attempt and is recorded in the results file; any later start is practice.
 * give_back_daily_settings puts the loan back, and daily_tick_start calls it once no daily day is
 * set and neither a game nor the game-over screen is showing. daily_replay_problem checks a
 * replay's header and its restored start state against the date's setup; for a game played from
 * its start it also starts the date's game again and compares the two start fingerprints.
 */
#include "app/daily.h"

#include "app/session.h"
#include "app/state_bytes.h"
#include "base/calendar.h"
#include "base/random.h"
#include "core/game_setup.h"
#include "core/game_state.h"
#include "frontend/daily_challenge.h"
#include "frontend/daily_results.h"
#include "frontend/front_state.h"
#include "frontend/high_scores.h"
#include "frontend/title_menu.h"

#include <algorithm>

namespace {

// Position of the named set in game.block_set_names, or -1 when it is absent; with duplicate names
// the first one wins.
int32_t block_set_index_of(const std::string& name) {
    const auto& names = game.block_set_names;
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

// The loan holds the settings exactly as they are at this call, and give_back_daily_settings
// writes those values back.
void take_setup(const TDailySetup& setup, int32_t block_set_index) {
    session.daily.loan =
        TDailyLoan{settings.block_set_index, settings.well_width,   settings.well_depth, settings.well_height,
                   settings.starting_level,  settings.well_filling, settings.bonuses};
    settings.block_set_index = block_set_index;
    settings.well_width = setup.well_width;
    settings.well_depth = setup.well_depth;
    settings.well_height = setup.well_height;
    settings.starting_level = setup.starting_level;
    settings.well_filling = setup.well_filling;
    // The setup's bool becomes the 0/1 integer that settings keep.
    settings.bonuses = setup.bonuses ? 1 : 0;
}

bool setup_is(const TDailySetup& setup, const std::string& block_set, int32_t width, int32_t depth,
              int32_t height, int32_t level, int32_t filling, int32_t bonuses) {
    // Bonuses are compared by truth value, so any nonzero integer matches a setup with bonuses.
    return block_set == setup.block_set && width == setup.well_width && depth == setup.well_depth &&
           height == setup.well_height && level == setup.starting_level && filling == setup.well_filling &&
           (bonuses != 0) == setup.bonuses;
}

std::string selected_block_set() {
    const auto& names = game.block_set_names;
    const int32_t index = settings.block_set_index;
    // An index outside the names gives an empty name.
    return index >= 0 && index < static_cast<int32_t>(names.size()) ? names[index] : "";
}

// What the seed decides at a game's start and the first tick's keys cannot change: the filled
// cells and their colours, the falling piece's kind, the next piece, and the generator after them,
// which decides every piece to come.
std::string game_start_fingerprint() {
    // The text is the generator state, level and piece kind, then one character per well cell: '.'
    // when empty, else 'a' plus the colour. For example, state 7, level 1 and kind 3 begin it with
    // "7 1 3:", and a filled cell of colour 2 adds 'c'.
    std::string print = std::to_string(rng.state) + " " + std::to_string(game.level) + " " +
                        std::to_string(game.current_piece.kind) + ":";
    for (const auto& layer : game.well)
        for (const auto& row : layer)
            for (const TWellCell& cell : row)
                print += cell.filled ? static_cast<char>('a' + cell.colour) : '.';
    print += "|" + std::to_string(game.next_piece.kind) + ":";
    for (const auto& layer : game.next_piece.cubes)
        for (const auto& row : layer)
            for (const TPieceCube& cube : row)
                print += cube.filled ? static_cast<char>('a' + cube.colour) : '.';
    return print;
}

} // namespace

std::string daily_replay_problem(const TReplay& replay) {
    // The day is checked first; when both days are 0 there is no challenge, so nothing more is
    // compared.
    if (replay.daily_day != daily_game.day) return "its header's daily challenge is not its start state's";
    if (replay.daily_day == 0) return "";
    const int32_t day = replay.daily_day;
    const std::string date = date_text(day);
    const TDailySetup& setup = daily_setup(day);
    if (!setup_is(setup, replay.block_set, replay.well_width, replay.well_depth, replay.well_height,
                  replay.starting_level, replay.filling, replay.bonuses))
        return "its header's setup is not the daily challenge of " + date;
    const TGameSettings& s = settings;
    // The live settings are checked as well, because the replay's start state has already been
    // restored into them.
    if (!setup_is(setup, selected_block_set(), s.well_width, s.well_depth, s.well_height, s.starting_level,
                  s.well_filling, s.bonuses))
        return "its start state's setup is not the daily challenge of " + date;
    // A replay taken over from another replay is checked only on its setup, because its start
    // state is not the seed's start.
    if (!replay.taken_from.empty()) return "";
    // Snapshot, fingerprint, start from the date's seed, fingerprint again, then always restore
    // the snapshot, so the state is left as found. A failed start counts as a mismatch.
    const std::vector<uint8_t> start = state_bytes();
    const std::string recorded = game_start_fingerprint();
    const bool started = static_cast<bool>(start_new_game(daily_seed(day)));
    const bool same = started && game_start_fingerprint() == recorded;
    restore_state_bytes(start);
    return same ? "" : "its game does not start as the daily challenge of " + date + " does";
}

std::string start_daily_challenge(int32_t day) {
    const TDailySetup& setup = daily_setup(day);
    const int32_t index = block_set_index_of(setup.block_set);
    // An unknown set returns before any setting changes.
    if (index < 0) return std::string("DAILY CHALLENGE NEEDS BLOCKS SET ") + setup.block_set;
    TDailyResults results;
    // Unreadable results: the game is practice, so no attempt is lost to a file that cannot keep it.
    const bool attempt = read_daily_results_file(results) && !daily_day_of(results, day);
    take_setup(setup, index);
    daily_game.day = day;
    front.practice_game = !attempt;
    // When the start fails, the loan is given back at once and front.menu_message is returned as
    // the reason.
    if (!start_game_from_menu(daily_seed(day))) {
        give_back_daily_settings();
        return front.menu_message;
    }
    // A zero entry is saved right after the start, so a second start on the same date finds the
    // day and plays as practice.
    if (attempt) save_daily_day({day, 0, 0, 0});
    return "";
}

void daily_tick_start() {
    // A daily day of 0 with no game and no game-over screen means the daily game has been left.
    if (daily_game.day == 0 && !game.game_in_progress && !front.game_over_screen) give_back_daily_settings();
}

void give_back_daily_settings() {
    // Without a loan the call does nothing, so calling it every tick only acts once.
    if (!session.daily.loan) return;
    const TDailyLoan& own = *session.daily.loan;
    settings.block_set_index = own.block_set_index;
    settings.well_width = own.well_width;
    settings.well_depth = own.well_depth;
    settings.well_height = own.well_height;
    settings.starting_level = own.starting_level;
    settings.well_filling = own.well_filling;
    settings.bonuses = own.bonuses;
    session.daily.loan.reset();
    // While a game still runs, only the settings come back and the title is left alone.
    if (game.game_in_progress) return;
    // The title shows the player's own choices and their set's best players again.
    load_high_scores();
    match_well_preset();
    if (!front.options_shown) build_title_menu(false);
}

void count_daily_result() {
    // At the game's end, the date gets its score, layers cleared and ticks played.
    save_daily_day({daily_game.day, game.score, game.layers_cleared, game.figures.ticks_played});
}
