// Every screen drawn at the window shapes and text sizes players use, with the boxes of its texts
// and pictures recorded as the renderer places them: none overlaps another or leaves the window.
// With QUADRELON_LAYOUT_SHOTS=DIR each frame is also written there as a PNG to look at.
#include "app/daily.h"
#include "app/lesson.h"
#include "app/lesson_page.h"
#include "app/lesson_steps.h"
#include "app/replay_folder.h"
#include "app/replay_viewer.h"
#include "app/replays_page.h"
#include "app/session.h"
#include "app/state_bytes.h"
#include "app/state_hash.h"
#include "assets/model_table.h"
#include "assets/textures.h"
#include "base/calendar.h"
#include "base/game_folders.h"
#include "config/ini_settings.h"
#include "config/play_settings.h"
#include "core/game_setup.h"
#include "frontend/bot_marks.h"
#include "frontend/controls_page.h"
#include "frontend/daily_page.h"
#include "frontend/daily_results.h"
#include "frontend/how_to_play.h"
#include "frontend/lesson_marks.h"
#include "frontend/pause_menu.h"
#include "frontend/puzzles_page.h"
#include "frontend/race_marks.h"
#include "frontend/replay_marks.h"
#include "frontend/statistics_page.h"
#include "render/display_lists.h"
#include "render/placed_boxes.h"
#include "render/png_writer.h"
#include "render/render.h"
#include "render/render_state.h"
#include "render/view.h"
#include "shell/offscreen_gl.h"
#include "title_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TWindow {
    int32_t width, height;
};

// Four shapes, the last of them portrait, each drawn at all three text sizes, so a check with one
// scroll offset draws twelve frames.
constexpr std::array<TWindow, 4> windows = {{{800, 600}, {1152, 864}, {1920, 1080}, {1080, 1920}}};
// Text sizes in per cent, written into both the settings and the play settings before each frame.
constexpr std::array<int32_t, 3> text_sizes = {100, 150, 200};
constexpr double tolerance = 0.01; // pixels: boxes that only touch do not overlap

// Names a box in a failure line by its quoted text, then its left, bottom and right, top edges.
std::string box_text(const TPlacedBox& box) {
    std::ostringstream out;
    out << '"' << box.what << "\" [" << box.left << ", " << box.bottom << " .. " << box.right << ", "
        << box.top << "]";
    return out.str();
}

// Side by side on a line, boxes need a gap: "OPTIONST: STATISTICS" reads as one word.
constexpr double side_gap = 2;

// Boxes collide when they share more than the tolerance in height and come closer than side_gap
// across. With a.right at 100 and b.left at 101 the across term is 100 - 101 = -1, which is above
// -2, so two boxes on one line that close count as overlapping. Boxes stacked one above another
// may touch.
bool overlap(const TPlacedBox& a, const TPlacedBox& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > -side_gap &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > tolerance;
}

// True when every edge lies within the rectangle, each edge allowed to stray by the tolerance.
bool inside(const TPlacedBox& box, double left, double bottom, double right, double top) {
    return box.left >= left - tolerance && box.bottom >= bottom - tolerance &&
           box.right <= right + tolerance && box.top <= top + tolerance;
}

// What is wrong with the boxes of one frame, a line each.
std::vector<std::string> layout_faults(const std::vector<TPlacedBox>& boxes, const TWindow& window) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TPlacedBox& box = boxes[i];
        // Every box, whatever holds it, must lie within the whole window.
        if (!inside(box, 0, 0, window.width, window.height))
            faults.push_back(box_text(box) + " leaves the window");
        // A non-negative inside is the index of the box this one must lie within, and its edges
        // are checked against that box's edges.
        if (box.inside >= 0) {
            const TPlacedBox& home = boxes[size_t(box.inside)];
            if (!inside(box, home.left, home.bottom, home.right, home.top))
                faults.push_back(box_text(box) + " leaves " + box_text(home));
        }
        // Each pair is compared once, with j always after i.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const TPlacedBox& other = boxes[j];
            // A box and the box it lies in are meant to overlap, so that pair is skipped. Only
            // this direct link is skipped, so a box is still tested against any box further out
            // that holds its container.
            if (box.inside == int32_t(j) || other.inside == int32_t(i)) continue;
            if (overlap(box, other)) faults.push_back(box_text(box) + " overlaps " + box_text(other));
        }
    }
    return faults;
}

class ScreenLayout : public ::testing::Test {
  protected:
    // Runs once for the suite. One offscreen context of 1920 by 1920 holds the largest width and
    // height of every window listed. Textures, models and display lists are loaded from the game
    // folder. ready records whether the context opened, because a failed assertion here only
    // leaves this function; every test asserts ready first.
    static void SetUpTestSuite() {
        std::string error;
        ready = gl.open(1920, 1920, error);
        ASSERT_TRUE(ready) << error;
        TCurrentFolder folder(QUADRELON_GAME_DIR);
        init_gl_state(800, 600);
        create_quadric();
        ASSERT_TRUE(load_textures());
        ASSERT_TRUE(load_models());
        set_fixed_gl_state();
        build_display_lists();
    }
    static void TearDownTestSuite() { gl.close(); }

    // Each test runs with the current folder at its own scratch folder and the global settings and
    // pages cleared. folder is built from scratch.path, which works only because scratch is
    // declared before folder.
    ScreenLayout() : folder(scratch.path) {
        game_folders = {};
        game_folders.player = scratch.path.string();
        ini_settings = {};
        how_to_play = {};
        lesson_marks = {};
        replay_marks = {};
        statistics_page = {};
        bot_marks = {};
    }
    // Clears the session, the recorded boxes and the folders, so the next test starts with none of
    // this one's state.
    ~ScreenLayout() override {
        reset_session();
        placed_boxes = {};
        game_folders = {};
    }

    // Opens the title screen in the scratch folder with a 5 by 5 by 12 well and writes the two
    // block sets a lesson uses, each holding one entry. Five ticks run before anything is checked.
    void title() {
        reset_session();
        open_title_screen(scratch.path, 5, 5, 12, logo_letter_count());
        for (const char* name : {"Basic", "Flat"}) // the lesson's block sets
            write_bytes(scratch.path / "Klocki" / (std::string(name) + ".zkloc"),
                        block_set_bytes({{1, 1, 1, 0, 0, 0, 1, {1}}}));
        game.block_set_names = {"SMALL", "Basic", "Flat"};
        for (int32_t tick = 0; tick < 5; ++tick)
            run_tick(world);
    }
    // Selects the last menu item whose text begins with start, because the loop does not stop at
    // the first match, then presses Enter. With no match the selection stays where it was and
    // Enter still acts on it.
    void choose(const std::string& start) {
        for (size_t i = 0; i < front.menu_items.size(); ++i)
            if (front.menu_items[i].text.starts_with(start)) front.menu_selection = int32_t(i);
        press(world, scan_enter);
    }
    void play(bool practice = false, bool race = false) {
        title();
        // The race setting is set after title() and before Enter starts the game.
        ini_settings.race_best = race;
        press(world, scan_enter);
        ASSERT_TRUE(game.game_in_progress);
        // Practice is set only once the game is running, and thirty ticks pass before any frame is
        // checked.
        front.practice_game = practice;
        for (int32_t tick = 0; tick < 30; ++tick)
            run_tick(world);
    }
    // Three finished replays in the player's folder.
    void save_replays() {
        title();
        // Each replay starts from the state of a newly started game, with the SMALL block set's
        // checksum taken from its file in the scratch folder.
        ASSERT_TRUE(start_new_game());
        TReplay replay;
        replay.start_state = state_bytes();
        replay.state_layout = current_state_layout;
        replay.hash_version = current_state_hash_version;
        replay.block_set = "SMALL";
        replay.block_set_crc = replay_crc32(read_bytes(scratch.path / "Klocki" / "SMALL.zkloc"));
        replay.well_width = replay.well_depth = 5;
        replay.well_height = 12;
        replay.finished = true;
        TReplayTickWriter ticks;
        for (int32_t t = 0; t < replay_hash_interval; ++t) // as long as a replay may be without a hash
            ticks.add({});
        replay.tick_count = ticks.count();
        replay.tick_bytes = ticks.bytes();
        std::string error;
        // Three saves, with start times an hour apart and scores of 1000, 1001 and 1002. An empty
        // returned string counts as failure, and error says why.
        for (int64_t played = 0; played < 3; ++played) {
            replay.started_at = 1'797'129'611 + 3600 * played;
            replay.score = 1000 + played;
            ASSERT_NE(save_replay(replay, false, error), "") << error;
        }
        // Leaves the started game, so the caller is back on the title screen.
        return_to_title();
    }

    // Draws the screen at every window and text size and collects what is wrong.
    // scroll_offsets: the title page's offsets to look at; none, as it is.
    void check(const std::string& name, std::vector<double> offsets = {}) {
        const char* shots = std::getenv("QUADRELON_LAYOUT_SHOTS");
        // With no offsets given, the page is drawn once per window and text size at the scroll
        // offset it already has.
        if (offsets.empty()) offsets.push_back(front.scroll_offset);
        for (const TWindow& window : windows)
            for (const int32_t per_cent : text_sizes)
                for (const double offset : offsets) {
                    SCOPED_TRACE(testing::Message() << name << " at " << window.width << "x" << window.height
                                                    << ", text " << per_cent << " %, scroll " << offset);
                    // A game keeps the text size it started with: the play settings hold it.
                    ini_settings.ui_scale = play_settings.ui_scale = per_cent;
                    front.scroll_offset = offset;
                    resize_view(window.width, window.height);
                    // Recording starts empty for each frame, so only this frame's boxes are
                    // checked.
                    placed_boxes = {.recording = true, .boxes = {}};
                    // The boxes are placed as the frame is drawn; its pixels are wanted only for a
                    // picture, and filling them is most of the check's time.
                    if (!shots) {
                        glEnable(GL_SCISSOR_TEST);
                        glScissor(0, 0, 1, 1);
                    }
                    render_frame({});
                    // The scissor test is turned off whether or not it was on, so the next frame
                    // and any picture start without it.
                    glDisable(GL_SCISSOR_TEST);
                    // After recording stops, the boxes stay in placed_boxes until the next frame,
                    // and drawn() reads them from there.
                    placed_boxes.recording = false;
                    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
                    for (const std::string& fault : layout_faults(placed_boxes.boxes, window))
                        ADD_FAILURE() << fault;
                    // Only the first offset is saved, because the file name carries no offset and
                    // later offsets would write over it.
                    if (shots && offset == offsets.front()) {
                        const std::string file =
                            std::string(shots) + "/" + name + "-" + std::to_string(window.width) + "x" +
                            std::to_string(window.height) + "-" + std::to_string(per_cent) + ".png";
                        std::string error;
                        EXPECT_TRUE(write_png(file, read_frame_picture(window.width, window.height), error))
                            << error;
                    }
                }
    }

    TTestWorld world;
    TScratchDir scratch;
    TCurrentFolder folder;
    // The context and ready are shared by every test in the suite; the context is opened in
    // SetUpTestSuite and closed in TearDownTestSuite.
    static inline TOffscreenGl gl;
    static inline bool ready = false;
};

// The best players' page scrolled through its rows.
std::vector<double> scroll_stops() {
    // Offsets run from 0 in steps of 37 up to the page's length plus 480. With a length of 100
    // that gives 0, 37 ... 555, sixteen stops. It reads front.scroll_lines, so it is called only
    // after title().
    std::vector<double> stops;
    const double length = double(front.scroll_lines.size()) * front.scroll_spacing;
    for (double offset = 0; offset <= length + 480; offset += 37)
        stops.push_back(offset);
    return stops;
}

TEST_F(ScreenLayout, TitleScreens) {
    // Each title() call starts over from the title screen. OPTIONS must be chosen before MORE
    // OPTIONS, which is picked from the options page.
    ASSERT_TRUE(ready);
    title();
    how_to_play.first_start = true;
    check("title-first-start", scroll_stops());
    how_to_play.first_start = false;
    check("title", scroll_stops());
    choose("OPTIONS");
    check("options");
    choose("MORE OPTIONS");
    check("more-options");
    title();
    choose("OPTIONS");
    open_controls_page();
    check("controls");
    title();
    open_how_to_play();
    check("how-to-play");
    // One-letter keys and the shortest pad names: the move labels grow their most.
    settings.keys[key_move_left] = scan_r;
    settings.keys[key_move_right] = scan_t;
    settings.keys[key_move_up] = scan_u;
    settings.keys[key_move_down] = scan_l;
    ini_settings.pad_move_left = pad_a;
    ini_settings.pad_move_right = pad_b;
    ini_settings.pad_move_up = pad_x;
    ini_settings.pad_move_down = pad_y;
    check("how-to-play-short-keys");
    // Only ini_settings is cleared again; the key choices in settings stay for the rest of this
    // test.
    ini_settings = {};
    title();
    open_statistics_page();
    check("statistics");
    title();
    open_lesson_page("");
    check("lesson-page");
    title();
    // Ten best days of the longest figures, the last of them today's.
    TDailyResults results;
    // Twelve days ending today, each scoring one less than the day before, are written as the
    // daily file in the scratch folder before the page opens.
    for (int32_t k = 0; k < 12; ++k)
        put_daily_day(results, {today() - 11 + k, 99'999'999 - k, 99'999, 60 * 60 * 60 * 9});
    const std::string text = format_daily_results(results);
    write_bytes(scratch.path / "daily", {text.begin(), text.end()});
    open_daily_page();
    check("daily-page");
    title();
    open_replays_page();
    // The replays page is drawn once with no replays, and again after save_replays has written
    // three.
    check("replays-page-empty");
    save_replays();
    open_replays_page();
    check("replays-page");
    press(world, scan_enter);
    open_chosen_replay();
    ASSERT_TRUE(replay_viewing());
    // Keys are released before sixty watching ticks run, and watching must still be on after them.
    world.keys.release_all();
    for (int32_t tick = 0; tick < 60; ++tick)
        process_watching_tick();
    ASSERT_TRUE(replay_viewing());
    check("watching");
    ini_settings.turn_preview = 1; // the floor arrows' labels beside the watching keys
    check("watching-preview");
}

TEST_F(ScreenLayout, GameScreens) {
    ASSERT_TRUE(ready);
    play();
    check("game");
    ini_settings.turn_preview = 1;
    ini_settings.layer_fill = 1;
    check("game-preview");
    // The demo flag is set on the running game for one check only.
    session.demo.running = true;
    check("demo");
    session.demo.running = false;
    play(true);
    check("practice");
    // Each pause page starts from its own fresh game, paused with Escape.
    press(world, scan_escape);
    ASSERT_TRUE(game.game_paused);
    check("pause");
    open_controls_page();
    check("pause-controls");
    play();
    press(world, scan_escape);
    open_how_to_play();
    check("pause-how-to-play");
    play();
    // A score of 9,999,999 puts the game on the high score table, where a name of fifteen W
    // letters is then drawn.
    game.score = 9'999'999;
    end_game();
    ASSERT_TRUE(front.on_high_score_table);
    settings.player_name = "WWWWWWWWWWWWWWW";
    check("game-over-name");
    play();
    end_game();
    check("game-over");
    title();
    // An empty returned string means the daily challenge started.
    ASSERT_EQ(start_daily_challenge(*parse_date("2027-01-14")), ""); // a Basic well
    for (int32_t tick = 0; tick < 30; ++tick)
        run_tick(world);
    check("daily");
    end_game();
    check("daily-game-over");
}

bool drawn(const std::string& text) {
    // Looks for a box with exactly this text among the boxes of the last frame check drew. That
    // frame is the 1080 by 1920 window at text size 200 and its last offset.
    return std::any_of(placed_boxes.boxes.begin(), placed_boxes.boxes.end(),
                       [&](const TPlacedBox& box) { return box.what == text; });
}

// With the race on, the lead beside the score, the best game's layers under it and the result line
// at game over; off, none of them.
TEST_F(ScreenLayout, RaceScreens) {
    ASSERT_TRUE(ready);
    save_replays();
    play();
    check("game-race-off");
    EXPECT_FALSE(drawn("BEST LINES: 0"));
    end_game();
    // One tick runs after end_game, as in the race case, before the result line is looked for.
    run_tick(world);
    check("game-over-race-off");
    EXPECT_FALSE(drawn("1002 SHORT OF YOUR BEST"));
    play(false, true);
    check("game-race");
    EXPECT_TRUE(drawn("BEST LINES: 0"));
    race_marks.lead = -9'999'999; // the widest
    race_marks.best_layers = 99'999;
    ini_settings.turn_preview = 1;
    check("game-race-wide");
    end_game();
    run_tick(world); // the result comes with the tick
    check("game-over-race");
    EXPECT_TRUE(drawn("1002 SHORT OF YOUR BEST"));
    race_marks.result_line = "BEST BEATEN BY 9999999";
    check("game-over-race-wide");
}

// The puzzles page, a pack with more puzzles than a page shows, a puzzle played and its end.
TEST_F(ScreenLayout, PuzzleScreens) {
    ASSERT_TRUE(ready);
    title();
    // One pack of twelve puzzles, each in a 3 by 3 by 8 well, with long titles and names.
    std::string pack = "pack A Pack Whose Title Runs To Forty Letters\n";
    for (int32_t k = 1; k <= 12; ++k)
        pack += "puzzle The Longest Name A Puzzle Could Have " + std::to_string(k) +
                "\nwell 3 3 8\nset SMALL\npieces 1 1 1\ngoal layers 1\nstars 1 2\nlayer 0\n###\n#.#\n###\n";
    std::filesystem::create_directory(scratch.path / "Puzzles");
    // The file is written before the page opens.
    write_bytes(scratch.path / "Puzzles" / "01-pack.txt", std::vector<uint8_t>(pack.begin(), pack.end()));
    open_puzzles_page();
    check("puzzles-page");
    press(world, scan_enter);
    check("puzzles-pack");
    press(world, scan_enter);
    ASSERT_TRUE(game.game_in_progress);
    for (int32_t tick = 0; tick < 30; ++tick)
        run_tick(world);
    check("puzzle");
    // Space is pressed every other tick, so a release comes between presses, for at most 2000
    // ticks or until the game ends.
    for (int32_t tick = 0; tick < 2000 && game.game_in_progress; ++tick)
        run_tick(world, tick % 2 == 0 ? std::initializer_list<int>{scan_space} : std::initializer_list<int>{});
    ASSERT_TRUE(front.game_over_screen);
    check("puzzle-over");
}

TEST_F(ScreenLayout, LessonSteps) {
    ASSERT_TRUE(ready);
    for (int32_t step = 0; step < lesson_step_count; ++step) {
        // Each step starts from a fresh title screen, and the names count steps from 1.
        title();
        ASSERT_TRUE(start_lesson_step(step));
        for (int32_t tick = 0; tick < 30; ++tick)
            run_tick(world);
        const std::string name = "lesson-step-" + std::to_string(step + 1);
        check(name);
    }
}

} // namespace
