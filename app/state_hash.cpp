#include "app/state_hash.h"

#include "core/game_state.h"
#include "core/messages.h"
#include "base/random.h"
#include "frontend/front_state.h"

#include <array>
#include <bit>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// FNV-1a over the values field by field (never over padding), reals by their bits. A field added
// to one of the records below must be added here too.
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

    void add(const TWellCell& c) {
        *this << c.filled << c.colour << c.vanish_countdown << c.vanish_kind << c.vanish_ticks << c.shown_x
              << c.shown_y << c.shown_z << c.fall_speed << c.spin_a << c.spin_b << c.open_above << c.appear;
    }
    void add(const TPieceCube& c) {
        *this << c.filled << c.colour << c.spin_a << c.spin_b << c.is_pivot << c.edges;
    }
    void add(const TPiece& p) {
        *this << p.cubes << p.kind << p.size_x << p.size_y << p.size_z << p.pivot_x << p.pivot_y << p.pivot_z
              << p.weight << p.shown_x << p.shown_z << p.pos_y << p.pos_x << p.pos_z << p.slide_x << p.slide_z
              << p.turn_angle << p.turn_axis << p.fall_interval << p.fall_countdown << p.dropping;
    }
    void add(const TPaletteEntry& e) { *this << e.base << e.bright << e.soft; }
    void add(const TLevelLook& l) {
        *this << l.colour_count << l.palette << l.fall_interval << l.light_target;
    }
    void add(const TParticle& p) {
        *this << p.in_use << p.px << p.py << p.pz << p.vx << p.vy << p.vz << p.size << p.red << p.green
              << p.blue << p.life << p.angle << p.texture;
    }
    void add(const TGame& g) {
        *this << g.well_size_x << g.well_size_y << g.well_size_z << g.well_centre_x << g.well_centre_z
              << g.well << g.layer_full << g.layer_used << g.front_counts << g.side_counts << g.floor_counts
              << g.shadow_top << g.current_piece << g.next_piece << g.block_set << g.draw_table
              << g.block_set_names << g.level_look << g.score << g.shown_score << g.level
              << g.layers_to_next_level << g.layers_cleared << g.play_state << g.reveal_x << g.reveal_y
              << g.reveal_z << g.layers_were_cleared << g.game_in_progress << g.game_paused << g.tick_count
              << g.light_colour << g.shake_amount << g.shake_ticks << g.backdrop_angle << g.backdrop_spin
              << g.particles;
    }

    void add(const TGameSettings& s) {
        *this << s.screen_width << s.screen_height << s.color_depth << s.refresh_rate << s.fullscreen
              << s.brightness << s.sound_output << s.sound_volume << s.music_volume << s.blocks_look
              << s.view_mode << s.view_param << s.show_small_well << s.show_rotate_axis << s.slow_well_display
              << s.block_grid << s.level_coloring << s.block_set_index << s.starting_level << s.well_width
              << s.well_depth << s.well_height << s.well_filling << s.bonuses << s.player_name << s.keys;
    }
    void add(const THighScoreEntry& e) {
        *this << e.entry_name << e.entry_score << e.entry_level << e.entry_lines << e.entry_width
              << e.entry_depth << e.entry_height;
    }
    void add(const TMenuItem& i) {
        *this << i.text << i.size << i.box_left << i.box_bottom << i.box_right << i.box_top << i.x << i.y
              << i.adjustable << i.icon << i.greyed;
    }
    void add(const TScrollLine& l) { *this << l.text << l.red << l.green << l.blue; }
    void add(const TLetterPose& p) { *this << p.x << p.y << p.z << p.turn_x << p.turn_y << p.turn_z; }
    void add(const TFrontEnd& f) {
        *this << settings << f.well_preset << f.high_scores << f.game_over_screen << f.on_high_score_table
              << message_lines.message_text << message_lines.message_ticks << message_lines.message_low_text
              << message_lines.message_low_ticks
              << f.menu_message << f.menu_message_ticks << f.camera_target << f.camera_current
              << f.camera_smoothing << f.projection_kind << f.projection_box << f.view_scale << f.view_tilt
              << f.listener_position << f.listener_velocity << f.menu_items << f.menu_item_count
              << f.menu_selection << f.menu_activate << f.menu_decrease << f.last_menu_mouse_x
              << f.last_menu_mouse_y << f.menu_mouse_x << f.menu_mouse_y << f.mouse_left_clicked
              << f.mouse_right_clicked << f.options_shown << f.window_close_requested << f.cube_lists_stale
              << f.scroll_lines << f.scroll_x << f.scroll_top << f.scroll_bottom << f.scroll_spacing
              << f.scroll_size << f.scroll_start << f.scroll_end << f.scroll_step << f.scroll_offset
              << f.letter_targets << f.letter_poses << f.letter_colour_targets << f.letter_colours
              << f.scene_timer << f.move_scene << f.turn_scene << f.colour_scene << f.move_counter
              << f.turn_counter << f.colour_counter;
    }
    void add(const TRandom& r) { *this << r.state << r.clock_fixed << r.clock_seed_base << r.clock_seedings; }
};

} // namespace

uint64_t state_hash() {
    THasher hasher;
    hasher << game << front << rng;
    return hasher.value;
}
