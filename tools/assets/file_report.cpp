/*
 * Reads one game file, chosen by its extension, through the game's own readers and writes as JSON
 * either what the game would take from it or the refusal the game would give. report_file opens
 * the outer object with the path and kind, then hands the same writer to one report function. That
 * function either appends the contents and closes the object through accepted, or appends a
 * refused object through refused, which closes both objects. Readers that complain through message
 * boxes run inside catching_boxes, which keeps the first box instead of showing it. Game texts
 * pass through cp1250_to_utf8 before they reach the JSON.
 */
#include "tools/assets/file_report.h"

#include "assets/obj_reader.h"
#include "assets/tga_reader.h"
#include "base/atomic_file.h"
#include "base/cp1250.h"
#include "base/fatal_messages.h"
#include "base/message_box.h"
#include "config/settings_file.h"
#include "core/block_sets.h"
#include "frontend/high_scores.h"
#include "frontend/title_menu.h"
#include "input/key_names.h"
#include "sound/sound.h"
#include "sound/wav_file.h"
#include "tools/json/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// Caption and text of a caught message box.
struct TBox {
    std::string caption, text;
};

// Runs a reader with message boxes caught instead of shown.
template <typename TRead> std::optional<TBox> catching_boxes(TRead read) {
    std::optional<TBox> box;
    set_message_box_handler([&box](const std::string& caption, const std::string& text, TBoxIcon) {
        // Only the first box of the read is kept; any later ones are dropped.
        if (!box) box = TBox{caption, text};
    });
    read();
    // The handler refers to the local box, so it is removed before box goes out of scope.
    set_message_box_handler(nullptr);
    return box;
}

// Writes a refused object into the still open outer object, closes both, and returns a report with
// its second field true; an empty caption or reason is left out.
TFileReport refused(TJsonWriter& json, const std::string& caption, const std::string& text,
                    const std::string& why = {}) {
    json.key("refused").begin_object();
    if (!caption.empty()) json.member("caption", cp1250_to_utf8(caption));
    json.member("text", cp1250_to_utf8(text));
    if (!why.empty()) json.member("why", why);
    json.end_object().end_object();
    return {json.text(), true};
}

// Closes the outer object; a report with its second field false means the file was taken.
TFileReport accepted(TJsonWriter& json) {
    json.end_object();
    return {json.text(), false};
}

// With the game's own bound, so a file the game would not read is not read here either.
std::optional<std::vector<uint8_t>> read_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, bytes)) return std::nullopt;
    return bytes;
}

TFileReport report_texture(TJsonWriter& json, const std::string& path) {
    TTgaImage image;
    bool read = false;
    std::optional<TBox> box = catching_boxes([&] { read = read_tga(image, path); });
    // A reader can fail without a box, and then both the caption and the text are empty.
    if (!read) return refused(json, box ? box->caption : "", box ? box->text : "");
    json.member("type", image.image_type).member("width", image.width).member("height", image.height);
    json.member("bits", image.bits_per_pixel)
        .member("format", image.format == TPixelFormat::rgba ? "RGBA" : "RGB");
    json.key("first_pixel").begin_object().member("red", image.data[0]).member("green", image.data[1]);
    json.member("blue", image.data[2]);
    if (image.format == TPixelFormat::rgba) json.member("alpha", image.data[3]);
    json.end_object();
    return accepted(json);
}

TFileReport report_model(TJsonWriter& json, const std::string& path) {
    TOBJModel model;
    bool read = false;
    std::optional<TBox> box = catching_boxes([&] { read = load_obj(model, path, 1.0); });
    if (!read) return refused(json, box ? box->caption : "", box ? box->text : "");
    json.member("vertices", static_cast<int64_t>(model.vertices.size()));
    json.member("normals", static_cast<int64_t>(model.normals.size()));
    json.member("texcoords", static_cast<int64_t>(model.texcoords.size()));
    json.key("groups").begin_array();
    for (const TOBJGroup& group : model.groups) {
        json.begin_object()
            .member("name", cp1250_to_utf8(group.name))
            .member("faces", static_cast<int64_t>(group.faces.size()));
        json.key("centre").begin_array().value(group.centre_x).value(group.centre_y);
        json.value(group.centre_z).end_array().end_object();
    }
    json.end_array();
    return accepted(json);
}

// Counts filled cubes over every layer and row of the piece's grid.
int64_t cube_count(const TPiece& piece) {
    int64_t count = 0;
    for (const auto& layer : piece.cubes)
        for (const auto& row : layer)
            count += std::count_if(row.begin(), row.end(), [](const TPieceCube& c) { return c.filled; });
    return count;
}

// The game keeps the well's width and depth within 1 .. 15.
constexpr int32_t widest_well = 15;

struct TUnusableSet {
    TBlockSetRefusal refusal = TBlockSetRefusal::none;
    std::string why;
};

// Why a new game with this set can never start; none when some well takes it.
TUnusableSet block_set_unusable(const TBlockSetFile& set) {
    // A problem the reader already found is reported first, with its own refusal.
    if (!set.problem.empty()) return {set.refusal, set.problem};
    // Pieces are drawn by weight, so a set whose weights are all 0 or less has nothing to draw.
    if (std::none_of(set.pieces.begin(), set.pieces.end(), [](const TPiece& p) { return p.weight > 0; }))
        return {TBlockSetRefusal::nothing_to_draw,
                "no piece has a weight above 0, so there is nothing to draw"};
    // Each piece is tried against the widest 15 x 15 well; the first that fails is named by its
    // 1-based position, for example "piece 3".
    for (size_t index = 0; index < set.pieces.size(); ++index)
        if (!piece_fits(set.pieces[index], widest_well, widest_well))
            return {TBlockSetRefusal::well_too_small,
                    "piece " + std::to_string(index + 1) + " fits no well, not even one of " +
                        std::to_string(widest_well) + " x " + std::to_string(widest_well)};
    return {};
}

// A set the game refuses at the start of a new game, with the title screen's message.
TFileReport report_block_set(TJsonWriter& json, const std::string& path) {
    TBlockSetFile set = read_block_set_file(path);
    // Any refusal gives the title screen's text, with the detailed reason added as why.
    if (const TUnusableSet unusable = block_set_unusable(set); unusable.refusal != TBlockSetRefusal::none)
        return refused(json, "", block_set_refusal_text(unusable.refusal), unusable.why);
    json.key("pieces").begin_array();
    for (const TPiece& piece : set.pieces) {
        json.begin_object();
        json.key("size").begin_array().value(piece.size_x).value(piece.size_y);
        json.value(piece.size_z).end_array();
        json.key("pivot").begin_array().value(piece.pivot_x).value(piece.pivot_y);
        json.value(piece.pivot_z).end_array();
        json.member("weight", piece.weight).member("cubes", cube_count(piece));
        json.key("fits").begin_array();
        for (const TWellPreset& preset : well_presets)
            if (preset.width > 0 && piece_fits(piece, preset.width, preset.depth)) json.value(preset.name);
        json.end_array().end_object();
    }
    json.end_array();
    return accepted(json);
}

TFileReport report_high_scores(TJsonWriter& json, const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = read_bytes(path);
    // A file that cannot be read within the bound gets the same cannot-open text as a missing one.
    if (!bytes) return refused(json, "", "cannot open " + path);
    json.key("entries").begin_array();
    for (const THighScoreEntry& entry : decode_high_scores(*bytes)) {
        json.begin_object()
            .member("name", cp1250_to_utf8(entry.entry_name))
            .member("score", entry.entry_score);
        json.member("level", entry.entry_level).member("lines", entry.entry_lines);
        json.member("width", entry.entry_width).member("depth", entry.entry_depth);
        json.member("height", entry.entry_height).end_object();
    }
    json.end_array();
    return accepted(json);
}

TFileReport report_settings(TJsonWriter& json, const std::string& path) {
    const TSettingsRead read = read_settings_file(path);
    // The caption comes from the game's fatal message for a missing settings file, and the text
    // from the reader's own refusal.
    if (!read.settings) return refused(json, Fatal::no_settings_file.caption, read.refusal);
    const TGameSettings& s = *read.settings;
    json.member("screen_width", s.screen_width).member("screen_height", s.screen_height);
    json.member("color_depth", s.color_depth).member("refresh_rate", s.refresh_rate);
    json.member("fullscreen", s.fullscreen).member("brightness", s.brightness);
    json.member("sound_output", s.sound_output).member("sound_volume", s.sound_volume);
    json.member("music_volume", s.music_volume).member("blocks_look", s.blocks_look);
    json.member("view_mode", s.view_mode).key("view_param").begin_array();
    for (double value : s.view_param)
        json.value(value);
    json.end_array();
    json.member("show_small_well", s.show_small_well).member("show_rotate_axis", s.show_rotate_axis);
    json.member("slow_well_display", s.slow_well_display).member("block_grid", s.block_grid);
    json.member("level_coloring", s.level_coloring).member("block_set_index", s.block_set_index);
    json.member("starting_level", s.starting_level).member("well_width", s.well_width);
    json.member("well_depth", s.well_depth).member("well_height", s.well_height);
    json.member("well_filling", s.well_filling).member("bonuses", s.bonuses);
    json.member("player_name", cp1250_to_utf8(s.player_name)).key("keys").begin_object();
    // One member per key action, each with the key bound to it.
    for (int32_t slot = 0; slot < key_action_count; ++slot)
        json.member(key_action_names[slot], key_name(s.keys[slot]));
    json.end_object();
    return accepted(json);
}

TFileReport report_sound(TJsonWriter& json, const std::string& path) {
    TWavResult wav = read_wav_file(path);
    if (!wav.error.empty()) {
        // The failure message names the sound by its file name and also by its full path.
        const std::string name = std::filesystem::path(path).filename().string();
        return refused(json, "Blad!", sample_load_failure_text(name, path, wav.error));
    }
    const TWavSample& s = wav.sample;
    double peak = 0;
    // The peak is the largest absolute sample as a fraction of full scale. For 16 bits,
    // little-endian signed values are divided by 32768, so 0x00, 0x80 gives 1.0. Any other depth
    // is read as unsigned 8-bit centred on 128, so byte 0 gives 1.0 and 255 gives 0.9921875.
    if (s.bits == 16)
        for (size_t at = 0; at + 1 < s.data.size(); at += 2)
            peak =
                std::max(peak, std::abs(static_cast<int16_t>(s.data[at] | (s.data[at + 1] << 8)) / 32768.0));
    else
        for (uint8_t byte : s.data)
            peak = std::max(peak, std::abs((byte - 128) / 128.0));
    json.member("channels", s.channels).member("sample_rate", s.sample_rate).member("bits", s.bits);
    // Duration in seconds is frames / rate: 22050 frames at 22050 Hz give 1.0.
    json.member("frames", s.frame_count())
        .member("seconds", static_cast<double>(s.frame_count()) / s.sample_rate);
    json.member("peak", peak);
    return accepted(json);
}

} // namespace

TFileReport report_file(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Lower-cases the extension so that ".TGA" matches ".tga"; going through unsigned char keeps
    // std::tolower defined for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    TJsonWriter json(true);
    // The file member is written first, so it heads both accepted and refused reports.
    json.begin_object().member("file", path);
    struct TKind {
        const char* extension;
        const char* name;
        TFileReport (*report)(TJsonWriter&, const std::string&);
    };
    static const TKind kinds[] = {
        {".tga", "texture", report_texture},        {".obj", "model", report_model},
        {".zkloc", "block set", report_block_set},  {".rek", "high scores", report_high_scores},
        {".kfg", "configuration", report_settings}, {".wav", "sound", report_sound},
    };
    // The first kind whose extension matches handles the file; with no match, the refusal lists
    // the extensions that are read.
    for (const TKind& kind : kinds)
        if (extension == kind.extension) {
            json.member("kind", kind.name);
            return kind.report(json, path);
        }
    return refused(json, "", "not a kind of file the game reads (.tga, .obj, .zkloc, .rek, .kfg, .wav)");
}
