// Entry of the game: the start-up in its order, the frames, and the close that keeps the settings.
#include "app/lesson.h"
#include "app/load_game.h"
#include "app/practice.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_viewer.h"
#include "app/replays_page.h"
#include "base/exit_status.h"
#include "base/fatal_messages.h"
#include "base/message_box.h"
#include "base/version.h"
#include "config/ini_file.h"
#include "config/settings_file.h"
#include "frontend/front_state.h"
#include "frontend/name_entry.h"
#include "input/sdl_gamepad.h"
#include "input/sdl_keyboard.h"
#include "render/render.h"
#include "shell/display_mode.h"
#include "shell/end_signals.h"
#include "shell/frame_driver.h"
#include "shell/help_text.h"
#include "shell/main_window.h"
#include "shell/please_wait.h"
#include "shell/program_folder.h"
#include "shell/sdl_message_box.h"
#include "shell/shell_options.h"
#include "sound/openal_sound.h"

#include <cstdio>
#include <filesystem>

namespace {

// SDL falls back to drawing nowhere when no window system answers; that is no place to play.
bool desktop_video_driver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) return false;
    if (asked && SDL_strcasecmp(asked, driver) == 0) return true;
    return SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

bool start_video() {
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && desktop_video_driver()) return true;
    std::fprintf(stderr, "Quadrelon needs a desktop session to show its window, and none was found.\n"
                         "Start it from a desktop, or set DISPLAY (X11) or WAYLAND_DISPLAY.\n");
    SDL_Quit();
    return false;
}

// The GL state for the client size, then the loading sequence behind the please-wait window.
bool prepare_game(TMainWindow& main, TOpenALSound& sound, TSdlKeyboard& keys) {
    int32_t width = 0, height = 0;
    drawable_size(main.window, width, height);
    init_gl_state(width, height);
    create_quadric();
    // Alt alone never reaches any menu handling here: SDL windows have none, and the keyboard
    // snapshot still sees both Alt keys.
    SDL_Window* notice = show_please_wait();
    // The notice stays on top, so a message of the loading would sit under it.
    set_message_box_handler([&notice](const std::string& caption, const std::string& text, TBoxIcon icon) {
        close_please_wait(notice);
        notice = nullptr;
        show_sdl_message_box(caption, text, icon);
    });
    const bool loaded = load_game(sound, keys, prepare_drawing);
    close_please_wait(notice);
    use_sdl_message_boxes();
    return loaded;
}

void form_close(TMainWindow& main) {
    close_replay_viewer(); // the player's own state, not the watched game's, is kept
    remember_window_place(main.window);
    if (main.fullscreen_active) leave_fullscreen(main.window);
    finish_name_entry_on_close();
    save_unfinished_replay();
    give_back_player_settings(); // a practice game's recorded settings are not the player's
    give_back_lesson_settings();
    save_settings();
    save_ini_settings();
}

} // namespace

int main(int argc, char** argv) {
    const TShellArguments arguments = parse_shell_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.options.help) {
        std::fputs(shell_help_text().c_str(), stdout);
        return exit_ok;
    }
    if (arguments.options.version) {
        std::printf("quadrelon %s\n", quadrelon_version);
        return exit_ok;
    }
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "quadrelon: %s\n", arguments.error.c_str());
        return exit_bad_arguments;
    }
    std::error_code path_error;
    const std::string replay_path =
        arguments.options.replay_path.empty()
            ? ""
            : std::filesystem::absolute(arguments.options.replay_path, path_error).string();
    if (!start_video()) return exit_cannot_start;
    catch_end_signals();
    use_sdl_message_boxes();
    std::string folder_problem;
    if (!enter_game_folders(folder_problem)) {
        const std::string& text = Fatal::no_game_folder.text;
        show_message_box(Fatal::no_game_folder.caption,
                         folder_problem.empty() ? text : with_help_line(text, folder_problem));
        return exit_cannot_start;
    }
    if (!load_configuration()) return exit_cannot_start;
    TReplay replay;
    if (!replay_path.empty()) {
        const std::string problem = read_replay_file(replay_path, replay);
        if (!problem.empty()) {
            std::fprintf(stderr, "quadrelon: replay '%s': %s\n", arguments.options.replay_path.c_str(),
                         problem.c_str());
            return exit_bad_arguments;
        }
    }

    TMainWindow main;
    if (create_main_window(main, settings, clock_now()) != TWindowResult::ready) return exit_cannot_start;
    TOpenALSound sound;
    TSdlKeyboard keys(main.window);
    TSdlPads pads(main.window);
    set_pad_source(&pads);
    if (!prepare_game(main, sound, keys)) return exit_cannot_start;
    if (!replay_path.empty()) {
        // Escape leaves the watching to the replays page, as when chosen there.
        open_replays_page();
        const std::string problem = open_replay_viewer(std::move(replay));
        if (!problem.empty()) {
            std::fprintf(stderr, "quadrelon: replay '%s': %s\n", arguments.options.replay_path.c_str(),
                         problem.c_str());
            return exit_bad_arguments;
        }
    }

    SDL_ShowWindow(main.window);
    SDL_RaiseWindow(main.window);
    run_frames(main, arguments.options);
    form_close(main);
    return exit_ok;
}
