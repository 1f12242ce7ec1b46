// Quadrelon.ini as the game reads it at start-up, then what the window makes of its place: every
// value read lies in its key's range, the rewrite reads back the same with no complaint, and the
// window opens on a display.
#include "config/ini_file.h"
#include "fuzz_support.h"
#include "shell/window_placement.h"

#include <algorithm>

namespace {

// The window place the settings ask for on two displays side by side, as the window reads it.
void check_window_place(const TIniSettings& ini) {
    const std::vector<TScreenRect> displays = {{0, 0, 1024, 768}, {1024, 0, 1920, 1080}};
    const int32_t display = ini.window_display < int32_t(displays.size()) ? ini.window_display : 0;
    TWindowAsked asked{{displays[size_t(display)].x + std::max(ini.window_x, 0),
                        displays[size_t(display)].y + std::max(ini.window_y, 0),
                        ini.window_width > 0 ? ini.window_width : 640,
                        ini.window_height > 0 ? ini.window_height : 480},
                       ini.window_x == window_centered,
                       ini.window_y == window_centered,
                       display};
    const TWindowFit fit = fit_window_to_displays(asked, displays);
    const TScreenRect& on = displays[size_t(fit.place.display)];
    const TScreenRect& rect = fit.place.rect;
    if (rect.width > on.width || rect.height > on.height) fuzz_fault("the window is larger than its display");
    if (!fit.place.centered_x && (rect.x + rect.width <= 0 || rect.x >= 1024 + 1920))
        fuzz_fault("the window lies off every display");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    const TIniRead read = read_ini_file(write_fuzz_file(ini_file_name, data, size));
    for (const TIniKey& key : ini_keys) {
        const int32_t value = read.settings.*key.field;
        if (parse_ini_value(key, print_ini_value(key, value)) != value)
            fuzz_fault("a value read is out of range");
    }
    const std::string rewritten = ini_text(read.lines, read.settings);
    const TIniRead again = parse_ini_text(rewritten, ini_file_name);
    if (!again.complaints.empty() || ini_text(again.lines, again.settings) != rewritten)
        fuzz_fault("the rewritten file does not read back as written");
    for (const TIniKey& key : ini_keys)
        if (again.settings.*key.field != read.settings.*key.field)
            fuzz_fault("a value changed in the rewrite");
    check_window_place(read.settings);
    return 0;
}
