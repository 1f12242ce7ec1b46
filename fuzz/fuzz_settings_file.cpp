// Quadrelon.kfg as the game reads it at start-up; what it accepts must save and read back the same.
#include "config/settings.h"
#include "config/settings_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enter_fuzz_folder();
    settings = {};
    if (!load_settings(write_fuzz_file(settings_file_name, data, size))) return 0;
    const std::vector<uint8_t> saved = encode_settings(settings);
    const std::optional<TGameSettings> again = decode_settings(saved);
    if (!again || encode_settings(*again) != saved) fuzz_fault("settings do not read back as saved");
    return 0;
}
