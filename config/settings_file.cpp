/*
 * Turns the settings record into the bytes of the configuration file and back, and loads or saves
 * that file. encode_settings and decode_settings share one field order through the paired
 * write_fields_before_name and read_fields_before_name routines, followed by the player name as a
 * stream string and then one byte per key. read_settings_file reads the whole file and decodes it;
 * on failure it builds the refusal text, choosing its remedy from errno. load_settings shows that
 * text in a box and leaves the global settings at their defaults. save_settings encodes the global
 * settings, writes them through write_file_atomically and shows a box if that fails.
 */
#include "config/settings_file.h"

#include "base/atomic_file.h"
#include "base/fatal_messages.h"
#include "base/game_folders.h"
#include "base/message_box.h"
#include "base/stream_string.h"

#include <cerrno>

namespace {

// The fields before the name, in file order. One routine per direction keeps the two in step
// with the layout: 4-byte integers, three integers stored in one byte, flags, then the doubles.
void write_fields_before_name(TByteWriter& out, const TGameSettings& s) {
    out.write_i32(s.screen_width);
    out.write_i32(s.screen_height);
    out.write_i32(s.color_depth);
    out.write_i32(s.refresh_rate);
    out.write_u8(s.fullscreen);
    out.write_u8(s.brightness);
    // A value stored in one byte keeps only its low 8 bits: a sound_volume of 300 is written as
    // 44.
    out.write_u8(static_cast<uint8_t>(s.sound_output));
    out.write_u8(static_cast<uint8_t>(s.sound_volume));
    out.write_u8(0); // music_volume: no music is played, so none is kept
    out.write_i32(s.blocks_look);
    out.write_i32(s.view_mode);
    for (double param : s.view_param)
        out.write_f64(param);
    out.write_u8(s.show_small_well);
    out.write_u8(s.show_rotate_axis);
    out.write_u8(s.slow_well_display);
    out.write_u8(s.block_grid);
    out.write_u8(s.level_coloring);
    out.write_i32(s.block_set_index);
    out.write_i32(s.starting_level);
    out.write_i32(s.well_width);
    out.write_i32(s.well_depth);
    out.write_i32(s.well_height);
    out.write_i32(s.well_filling);
    out.write_u8(s.bonuses);
}

// Reads one byte into a 4-byte field, widening it without sign, so a stored 200 comes back as 200;
// value is left untouched when the byte is missing.
bool read_widened_byte(TByteReader& in, int32_t& value) {
    uint8_t byte = 0;
    if (!in.read_u8(byte)) return false;
    value = byte;
    return true;
}

// Reads in exactly the order write_fields_before_name writes. The && chain stops at the first read
// that runs out of bytes, so later fields keep their earlier values; decode_settings then discards
// the whole record.
bool read_fields_before_name(TByteReader& in, TGameSettings& s) {
    bool ok = in.read_i32(s.screen_width) && in.read_i32(s.screen_height) && in.read_i32(s.color_depth) &&
              in.read_i32(s.refresh_rate) && in.read_u8(s.fullscreen) && in.read_u8(s.brightness) &&
              read_widened_byte(in, s.sound_output) && read_widened_byte(in, s.sound_volume) &&
              read_widened_byte(in, s.music_volume) && in.read_i32(s.blocks_look) && in.read_i32(s.view_mode);
    // ok is carried through the loop so that a failure in an earlier field skips the remaining
    // view_param reads.
    for (double& param : s.view_param)
        ok = ok && in.read_f64(param);
    return ok && in.read_u8(s.show_small_well) && in.read_u8(s.show_rotate_axis) &&
           in.read_u8(s.slow_well_display) && in.read_u8(s.block_grid) && in.read_u8(s.level_coloring) &&
           in.read_i32(s.block_set_index) && in.read_i32(s.starting_level) && in.read_i32(s.well_width) &&
           in.read_i32(s.well_depth) && in.read_i32(s.well_height) && in.read_i32(s.well_filling) &&
           in.read_u8(s.bonuses);
}

// "Błąd", "Błąd podczas zapisu pliku konfiguracji!" in Windows-1250.
const char* const save_failed_caption = "B\xB3\xB9\x64";
const char* const save_failed_text = "B\xB3\xB9\x64 podczas zapisu pliku konfiguracji!";

// Used when the file does not exist; replace_remedy covers a file that exists but cannot be read
// or is damaged.
std::string create_remedy() {
    return std::string("Run quadrelon-setup") + where_to_run_setup() + " to create it.";
}

std::string replace_remedy() {
    return std::string("Run quadrelon-setup --defaults") + where_to_run_setup() +
           " to write a new one with the default settings.";
}
const char* const settings_lost = "The settings changed in this session are not saved";

std::string refusal(const std::string& help) {
    return with_help_line(Fatal::no_settings_file.text, help);
}

// Keeps the first player_name_max characters (bytes of the std::string); a shorter name is
// returned whole.
std::string cut_name(const std::string& name) {
    return name.substr(0, player_name_max);
}

} // namespace

// The name is cut before writing so the stored count never exceeds player_name_max. Each key
// follows the name as a single raw byte.
std::vector<uint8_t> encode_settings(const TGameSettings& settings) {
    TByteWriter out;
    write_fields_before_name(out, settings);
    write_stream_string(out, cut_name(settings.player_name));
    for (uint8_t key : settings.keys)
        out.write_u8(key);
    return out.bytes;
}

std::optional<TGameSettings> decode_settings(const std::vector<uint8_t>& bytes) {
    TGameSettings settings = default_settings();
    TByteReader in{bytes};
    std::string name;
    // A short record or a bad name count gives no settings at all, never a partly filled record.
    if (!read_fields_before_name(in, settings) || !read_stream_string(in, name)) return std::nullopt;
    settings.player_name = cut_name(name);
    for (uint8_t& key : settings.keys)
        if (!in.read_u8(key)) return std::nullopt;
    // Whatever byte was stored for music_volume is discarded here.
    settings.music_volume = 0;
    return settings;
}

TSettingsRead read_settings_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes)) {
        // errno is copied at once, before any string building can change it. ENOENT means the file
        // is missing, so the remedy says to create it; any other error says to replace it.
        const int error = errno;
        const std::string remedy = error == ENOENT ? create_remedy() : replace_remedy();
        return {std::nullopt, refusal(unreadable_file_help(path, error, remedy))};
    }
    std::optional<TGameSettings> settings = decode_settings(bytes);
    if (!settings) {
        // For example, a 10-byte file gives "its 10 bytes do not hold all the settings".
        const std::string what =
            "its " + std::to_string(bytes.size()) + " bytes do not hold all the settings";
        return {std::nullopt, refusal(damaged_file_help(path, what, replace_remedy()))};
    }
    // An empty refusal text marks success.
    return {settings, ""};
}

bool load_settings(const std::string& path) {
    // Resetting first means a failed load leaves the defaults in place, not values from an earlier
    // load.
    settings = default_settings();
    TSettingsRead read = read_settings_file(path);
    if (!read.settings) {
        show_message_box(Fatal::no_settings_file.caption, read.refusal);
        return false;
    }
    settings = *read.settings;
    return true;
}

void save_settings(const std::string& path) {
    // On failure the box adds settings_lost, telling the player that the session's changes were
    // not kept.
    if (!write_file_atomically(path, encode_settings(settings)))
        show_message_box(save_failed_caption,
                         with_help_line(save_failed_text, failed_save_help(path, settings_lost)));
}
