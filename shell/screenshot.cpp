#include "shell/screenshot.h"

#include "base/game_folders.h"
#include "core/messages.h"
#include "render/png_writer.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string screenshot_folder() {
    return player_file("screenshots");
}

} // namespace

std::string screenshot_path(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = screenshot_folder() + "/quadrelon-" + stamp;
    std::string path = stem + ".png";
    std::error_code error;
    for (int32_t copy = 2; std::filesystem::exists(path, error); ++copy)
        path = stem + "-" + std::to_string(copy) + ".png";
    return path;
}

void save_screenshot(int32_t width, int32_t height) {
    std::error_code folder_error;
    std::filesystem::create_directories(screenshot_folder(), folder_error);
    const std::string path = screenshot_path(std::time(nullptr));
    std::string error = folder_error ? folder_error.message() : "";
    if (error.empty() && write_png(path, read_frame_picture(width, height), error)) {
        show_message_low("SCREENSHOT SAVED");
        return;
    }
    std::fprintf(stderr, "Quadrelon: screenshot %s not saved: %s\n", path.c_str(), error.c_str());
    show_message_low("SCREENSHOT NOT SAVED");
}
