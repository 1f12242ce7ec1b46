/*
 * Saves the current frame as a PNG under the player's screenshots folder and reports the outcome
 * on the lower message line. The text of a failure's box is stored in untold_failure.
 * save_screenshot calls tell_screenshot_failure at once, and the box appears only when no game is
 * running or the game is paused; until then the text waits for a later call.
 */
#include "shell/screenshot.h"

#include "base/game_folders.h"
#include "base/message_box.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "render/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

std::string screenshot_folder() {
    return player_file("screenshots");
}

// The box about a screenshot that could not be saved, until it is shown.
std::string untold_failure;

} // namespace

std::string screenshot_path(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    // The stamp is 15 characters, which fits the 32-byte buffer.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = screenshot_folder() + "/quadrelon-" + stamp;
    std::string path = stem + ".png";
    std::error_code error;
    // An error from exists counts as the file not existing, so that path is returned.
    for (int32_t copy = 2; std::filesystem::exists(path, error); ++copy)
        path = stem + "-" + std::to_string(copy) + ".png";
    return path;
}

void save_screenshot(int32_t width, int32_t height) {
    std::error_code folder_error;
    std::filesystem::create_directories(screenshot_folder(), folder_error);
    const std::string path = screenshot_path(std::time(nullptr));
    // A folder that could not be made skips the write, and its message becomes the reason.
    std::string error = folder_error ? folder_error.message() : "";
    if (error.empty() && write_png(path, read_frame_picture(width, height), error)) {
        show_message_low("SCREENSHOT SAVED");
        return;
    }
    if (folder_error) errno = folder_error.value();
    untold_failure = failed_save_help(path, "The screenshot is not saved");
    std::fprintf(stderr, "Quadrelon: screenshot %s not saved: %s\n", path.c_str(), error.c_str());
    show_message_low("SCREENSHOT NOT SAVED");
    tell_screenshot_failure();
}

void tell_screenshot_failure() {
    // While a game runs unpaused, the text stays stored for a later call.
    if (untold_failure.empty() || (game.game_in_progress && !game.game_paused)) return;
    show_message_box("Screenshot", untold_failure);
    // Cleared so each failure's box is shown only once.
    untold_failure.clear();
}
