#include "app/state_hash.h"

#include "base/random_fields.h"
#include "config/play_settings_fields.h"
#include "core/game_state_fields.h"
#include "core/messages_fields.h"
#include "core/puzzle_run_fields.h"
#include "frontend/daily_challenge_fields.h"
#include "frontend/front_state_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// FNV-1a over the values field by field (never over padding), reals by their bits; records field by
// field as their descriptions list them.
class THasher {
  public:
    uint64_t value = 0xcbf29ce484222325ULL;

    template <typename T> THasher& operator<<(const T& field) {
        add(field);
        return *this;
    }

  private:
    void add_bytes(uint64_t bits, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            value ^= (bits >> (8 * i)) & 0xFF;
            value *= 0x100000001b3ULL;
        }
    }

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void add(T field) { add_bytes(static_cast<uint64_t>(field), sizeof(T)); }
    void add(double field) { add_bytes(std::bit_cast<uint64_t>(field), 8); }
    void add(float field) { add_bytes(std::bit_cast<uint32_t>(field), 4); }
    void add(const std::string& text) {
        add(text.size());
        for (char c : text)
            add(c);
    }
    template <typename T, size_t N> void add(const std::array<T, N>& items) {
        for (const T& item : items)
            add(item);
    }
    template <typename T> void add(const std::vector<T>& items) {
        add(items.size());
        for (const auto& item : items)
            add(item);
    }

    template <described_record TRecord> void add(const TRecord& record) {
        for_each_field<TRecord>([&](const auto& f) { add(record.*f.member); });
    }

  public:
    // Version 1's walk: the fields of record from the field named first (the first field when
    // empty) up to, not including, the one named end (to the last when empty), but those it
    // left out; where the front end had its flag of stale cube lists, that flag as the replay's
    // start state had it (nothing in a game changes it).
    template <described_record TRecord>
    void add_first_version_fields(const TRecord& record, std::string_view first, std::string_view end,
                                  const TRemovedFields& removed = {}) {
        bool inside = first.empty();
        for_each_field<TRecord>([&](const auto& f) {
            if (f.name == first) inside = true;
            if (f.name == end) inside = false;
            if (!inside || left_out_of_first_version(f.name)) return;
            add(record.*f.member);
            if (std::string_view(f.name) == "window_close_requested") add(removed.cube_lists_stale);
        });
    }

    // Version 4's walk: what steers play, leaving out what is only drawn (see drawn_only).
    template <described_record TRecord> void add_played_fields(const TRecord& record) {
        for_each_field<TRecord>([&](const auto& f) {
            if (!drawn_only<TRecord>(f.name)) add_played(record.*f.member);
        });
    }

    // Version 2's walk: every field of record but the game's figures.
    template <described_record TRecord> void add_second_version_fields(const TRecord& record) {
        for_each_field<TRecord>([&](const auto& f) {
            if (std::string_view(f.name) != "figures") add(record.*f.member);
        });
    }

  private:
    template <typename T> void add_played(const T& field) {
        if constexpr (described_record<T>)
            add_played_fields(field);
        else
            add(field);
    }
    template <described_record T> void add_played(const std::vector<T>& items) {
        add(items.size());
        for (const T& item : items)
            add_played_fields(item);
    }

    // The front end's fields that only shape the picture: menu texts and their places, the
    // camera, the listener, the title page's lines and the logo. Renaming an item or moving a
    // text leaves the hash, and so every replay, as it was.
    template <typename TRecord> static bool drawn_only(std::string_view name) {
        static constexpr std::string_view front_end_pictures[] = {
            "menu_message",  "menu_message_ticks", "camera_target", "camera_current", "camera_smoothing",
            "projection_kind", "projection_box", "view_scale",     "view_tilt",      "listener_position",
            "listener_velocity", "controls_note", "scroll_lines",  "scroll_x",       "scroll_top",
            "scroll_bottom", "scroll_spacing",     "scroll_size",   "scroll_start",   "scroll_end",
            "scroll_step",   "scroll_offset",      "letter_targets", "letter_poses",  "letter_colour_targets",
            "letter_colours", "scene_timer",       "move_scene",    "turn_scene",     "colour_scene",
            "move_counter",  "turn_counter",       "colour_counter"};
        static constexpr std::string_view menu_item_pictures[] = {"text",       "size", "box_left", "box_bottom",
                                                                  "box_right",  "box_top", "x",     "y"};
        if constexpr (std::is_same_v<TRecord, TFrontEnd>)
            return std::find(std::begin(front_end_pictures), std::end(front_end_pictures), name) !=
                   std::end(front_end_pictures);
        else if constexpr (std::is_same_v<TRecord, TMenuItem>)
            return std::find(std::begin(menu_item_pictures), std::end(menu_item_pictures), name) !=
                   std::end(menu_item_pictures);
        else
            return false;
    }

    static bool left_out_of_first_version(std::string_view name) {
        static constexpr std::string_view left_out[] = {
            "name_entry_ticks",  "highlighted_high_score", "window_left",    "more_options_shown",
            "controls_shown",    "controls_awaited",       "controls_note",  "practice_game",
            "game_over_pending", "falling_pieces",         "menu_back_item", "figures"};
        return std::find(std::begin(left_out), std::end(left_out), name) != std::end(left_out);
    }
};

// The pause menu's last items (CONTROLS, then HOW TO PLAY) came after version 1 was fixed: it
// hashed the menu without them.
int32_t items_unknown_to_first_version() {
    if (!game.game_paused || front.controls_shown) return 0;
    int32_t unknown = 0;
    for (auto item = front.menu_items.rbegin(); item != front.menu_items.rend(); ++item) {
        if (item->text != "CONTROLS" && item->text != "HOW TO PLAY") break;
        ++unknown;
    }
    return unknown;
}

uint64_t first_version_hash(const TRemovedFields& removed) {
    THasher hasher;
    hasher.add_first_version_fields(game, "", "");
    hasher.add_first_version_fields(settings, "", "");
    hasher.add_first_version_fields(front, "", "menu_message", removed);
    hasher << message_lines;
    hasher.add_first_version_fields(front, "menu_message", "menu_items", removed);
    const int32_t unknown = items_unknown_to_first_version();
    const int32_t kept = std::max(0, static_cast<int32_t>(front.menu_items.size()) - unknown);
    hasher << std::vector<TMenuItem>(front.menu_items.begin(), front.menu_items.begin() + kept)
           << front.menu_item_count - unknown;
    hasher.add_first_version_fields(front, "menu_selection", "", removed);
    hasher << rng;
    return hasher.value;
}

} // namespace

uint64_t state_hash(uint16_t version, const TRemovedFields& removed) {
    if (version == first_state_hash_version) return first_version_hash(removed);
    THasher hasher;
    if (version == second_state_hash_version) {
        hasher.add_second_version_fields(game);
        hasher << settings << front << message_lines << rng;
        return hasher.value;
    }
    if (version == third_state_hash_version) {
        hasher << game << settings << front << message_lines << rng;
        return hasher.value;
    }
    hasher.add_played_fields(game);
    hasher.add_played_fields(settings);
    hasher.add_played_fields(front);
    hasher << rng << play_settings;
    if (version == fourth_state_hash_version) return hasher.value;
    hasher << puzzle_run;
    if (version == fifth_state_hash_version) return hasher.value;
    hasher << daily_game;
    return hasher.value;
}
