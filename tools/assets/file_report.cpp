#include "tools/assets/file_report.h"

#include "assets/obj_reader.h"
#include "assets/tga_reader.h"
#include "core/block_sets.h"
#include "frontend/cp1250.h"
#include "frontend/high_scores.h"
#include "frontend/message_box.h"
#include "frontend/settings_file.h"
#include "input/key_names.h"
#include "sound/wav_file.h"
#include "tools/assets/json_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

struct TBox {
    std::string caption, text;
};

// Runs a reader with message boxes caught instead of shown.
template <typename TRead> std::optional<TBox> catching_boxes(TRead read) {
    std::optional<TBox> box;
    set_message_box_handler([&box](const std::string& caption, const std::string& text, TBoxIcon) {
        if (!box) box = TBox{caption, text};
    });
    read();
    set_message_box_handler(nullptr);
    return box;
}

TFileReport refused(TJsonWriter& json, const std::string& caption, const std::string& text,
                    const std::string& why = {}) {
    json.begin_object("refused");
    if (!caption.empty()) json.text("caption", cp1250_to_utf8(caption));
    json.text("text", cp1250_to_utf8(text));
    if (!why.empty()) json.text("why", why);
    json.end_object().end_object();
    return {json.result(), true};
}

TFileReport accepted(TJsonWriter& json) {
    json.end_object();
    return {json.result(), false};
}

std::optional<std::vector<uint8_t>> read_bytes(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TFileReport report_texture(TJsonWriter& json, const std::string& path) {
    TTgaImage image;
    bool read = false;
    std::optional<TBox> box = catching_boxes([&] { read = read_tga(image, path); });
    if (!read) return refused(json, box ? box->caption : "", box ? box->text : "");
    json.integer("type", image.image_type).integer("width", image.width).integer("height", image.height);
    json.integer("bits", image.bits_per_pixel)
        .text("format", image.format == TPixelFormat::rgba ? "RGBA" : "RGB");
    json.begin_object("first_pixel").integer("red", image.data[0]).integer("green", image.data[1]);
    json.integer("blue", image.data[2]);
    if (image.format == TPixelFormat::rgba) json.integer("alpha", image.data[3]);
    json.end_object();
    return accepted(json);
}

TFileReport report_model(TJsonWriter& json, const std::string& path) {
    TOBJModel model;
    bool read = false;
    std::optional<TBox> box = catching_boxes([&] { read = load_obj(model, path, 1.0); });
    if (!read) return refused(json, box ? box->caption : "", box ? box->text : "");
    json.integer("vertices", static_cast<long long>(model.vertices.size()));
    json.integer("normals", static_cast<long long>(model.normals.size()));
    json.integer("texcoords", static_cast<long long>(model.texcoords.size()));
    json.begin_array("groups");
    for (const TOBJGroup& group : model.groups) {
        json.begin_object()
            .text("name", cp1250_to_utf8(group.name))
            .integer("faces", static_cast<long long>(group.faces.size()));
        json.begin_array("centre").number(nullptr, group.centre_x).number(nullptr, group.centre_y);
        json.number(nullptr, group.centre_z).end_array().end_object();
    }
    json.end_array();
    return accepted(json);
}

long long cube_count(const Tkloc& piece) {
    long long count = 0;
    for (const auto& layer : piece.cubes)
        for (const auto& row : layer)
            count += std::count_if(row.begin(), row.end(), [](const TPieceCube& c) { return c.filled; });
    return count;
}

TFileReport report_block_set(TJsonWriter& json, const std::string& path) {
    TBlockSetFile set = read_block_set_file(path);
    if (!set.problem.empty())
        return refused(json, "", "THE WELL IS TOO SMALL FOR SELECTED BLOCKS SET", set.problem);
    json.begin_array("pieces");
    for (const Tkloc& piece : set.pieces) {
        json.begin_object();
        json.begin_array("size").integer(nullptr, piece.size_x).integer(nullptr, piece.size_y);
        json.integer(nullptr, piece.size_z).end_array();
        json.begin_array("pivot").integer(nullptr, piece.pivot_x).integer(nullptr, piece.pivot_y);
        json.integer(nullptr, piece.pivot_z).end_array();
        json.integer("weight", piece.weight).integer("cubes", cube_count(piece));
        json.begin_array("fits");
        for (const TWellPreset& preset : well_presets)
            if (preset.width > 0 && piece_fits(piece, preset.width, preset.depth))
                json.text(nullptr, preset.name);
        json.end_array().end_object();
    }
    json.end_array();
    return accepted(json);
}

TFileReport report_high_scores(TJsonWriter& json, const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = read_bytes(path);
    if (!bytes) return refused(json, "", "cannot open " + path);
    json.begin_array("entries");
    for (const THighScoreEntry& entry : decode_high_scores(*bytes)) {
        json.begin_object()
            .text("name", cp1250_to_utf8(entry.entry_name))
            .integer("score", entry.entry_score);
        json.integer("level", entry.entry_level).integer("lines", entry.entry_lines);
        json.integer("width", entry.entry_width).integer("depth", entry.entry_depth);
        json.integer("height", entry.entry_height).end_object();
    }
    json.end_array();
    return accepted(json);
}

TFileReport report_settings(TJsonWriter& json, const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = read_bytes(path);
    std::optional<TGameSettings> settings;
    if (bytes) settings = decode_settings(*bytes);
    if (!settings) return refused(json, "Error!", "There is no config file! Run game configuration!");
    const TGameSettings& s = *settings;
    json.integer("screen_width", s.screen_width).integer("screen_height", s.screen_height);
    json.integer("color_depth", s.color_depth).integer("refresh_rate", s.refresh_rate);
    json.integer("fullscreen", s.fullscreen).integer("brightness", s.brightness);
    json.integer("sound_output", s.sound_output).integer("sound_volume", s.sound_volume);
    json.integer("music_volume", s.music_volume).integer("blocks_look", s.blocks_look);
    json.integer("view_mode", s.view_mode).begin_array("view_param");
    for (double value : s.view_param)
        json.number(nullptr, value);
    json.end_array();
    json.integer("show_small_well", s.show_small_well).integer("show_rotate_axis", s.show_rotate_axis);
    json.integer("slow_well_display", s.slow_well_display).integer("block_grid", s.block_grid);
    json.integer("level_coloring", s.level_coloring).integer("block_set_index", s.block_set_index);
    json.integer("starting_level", s.starting_level).integer("well_width", s.well_width);
    json.integer("well_depth", s.well_depth).integer("well_height", s.well_height);
    json.integer("well_filling", s.well_filling).integer("bonuses", s.bonuses);
    json.text("player_name", cp1250_to_utf8(s.player_name)).begin_object("keys");
    for (int32_t slot = 0; slot < key_action_count; ++slot)
        json.text(key_action_names[slot], key_name(s.keys[slot]));
    json.end_object();
    return accepted(json);
}

TFileReport report_sound(TJsonWriter& json, const std::string& path) {
    TWavResult wav = read_wav_file(path);
    if (!wav.error.empty()) {
        const std::string name = std::filesystem::path(path).filename().string();
        return refused(json, "Blad!", "Blad przy wczytywaniu dzieku " + name + "\r\n" + wav.error);
    }
    const TWavSample& s = wav.sample;
    double peak = 0;
    if (s.bits == 16)
        for (size_t at = 0; at + 1 < s.data.size(); at += 2)
            peak =
                std::max(peak, std::abs(static_cast<int16_t>(s.data[at] | (s.data[at + 1] << 8)) / 32768.0));
    else
        for (uint8_t byte : s.data)
            peak = std::max(peak, std::abs((byte - 128) / 128.0));
    json.integer("channels", s.channels).integer("sample_rate", s.sample_rate).integer("bits", s.bits);
    json.integer("frames", s.frame_count())
        .number("seconds", static_cast<double>(s.frame_count()) / s.sample_rate);
    json.number("peak", peak);
    return accepted(json);
}

} // namespace

TFileReport report_file(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    TJsonWriter json;
    json.begin_object().text("file", path);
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
    for (const TKind& kind : kinds)
        if (extension == kind.extension) {
            json.text("kind", kind.name);
            return kind.report(json, path);
        }
    return refused(json, "", "not a kind of file the game reads (.tga, .obj, .zkloc, .rek, .kfg, .wav)");
}
