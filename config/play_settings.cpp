/*
 * Builds the play settings from Quadrelon.ini's values and checks a play record against that
 * file's key table.
 */
#include "config/play_settings.h"

#include "config/play_settings_fields.h"

TPlaySettings play_settings;

TPlaySettings play_settings_of(const TIniSettings& ini) {
    return {ini.move_repeat_delay, ini.menu_repeat_delay_ms, ini.menu_repeat_per_second, ini.pause_on_focus_loss,
            ini.ui_scale};
}

std::string play_settings_problem(const TPlaySettings& play) {
    std::string problem;
    for_each_field<TPlaySettings>([&](const auto& f) {
        const TIniKey* key = find_ini_key(f.name);
        const int32_t value = play.*f.member;
        // A value Quadrelon.ini would take for its key, as written there and read back.
        if (problem.empty() && (!key || parse_ini_value(*key, print_ini_value(*key, value)) != value))
            problem = f.name;
    });
    return problem;
}
