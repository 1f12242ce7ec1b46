// The descriptions of the game's state records, in declaration order, for the state hash and the
// runner's JSON.
#pragma once

#include "base/state_fields.h"
#include "core/game_state.h"

// Each list pairs a JSON key with a member pointer; the keys repeat the member names exactly and
// the entries follow the struct's declaration order, so a member added to TWellCell needs its
// entry added at the same place here.
template <> struct TFields<TWellCell> {
    using T = TWellCell;
    // The values that only animate the picture (shown position, fall_speed, vanish_ticks, appear)
    // are listed beside the play values, so the described state covers the picture as well as the
    // rules.
    static constexpr std::tuple list{
        field("filled", &T::filled),
        field("colour", &T::colour),
        field("vanish_countdown", &T::vanish_countdown),
        field("vanish_kind", &T::vanish_kind),
        field("vanish_ticks", &T::vanish_ticks),
        field("shown_x", &T::shown_x),
        field("shown_y", &T::shown_y),
        field("shown_z", &T::shown_z),
        field("fall_speed", &T::fall_speed),
        field("spin_a", &T::spin_a),
        field("spin_b", &T::spin_b),
        field("open_above", &T::open_above),
        field("appear", &T::appear),
    };
};

// The twelve edge flags are described as one std::array field rather than twelve entries.
template <> struct TFields<TPieceCube> {
    using T = TPieceCube;
    static constexpr std::tuple list{
        field("filled", &T::filled), field("colour", &T::colour),     field("spin_a", &T::spin_a),
        field("spin_b", &T::spin_b), field("is_pivot", &T::is_pivot), field("edges", &T::edges),
    };
};

// pos_y comes before pos_x and pos_z because that is TPiece's declaration order; the entries must
// not be regrouped by axis.
template <> struct TFields<TPiece> {
    using T = TPiece;
    // cubes is a [z][y][x] grid of TPieceCube, so each of its cubes is described by the TPieceCube
    // list above.
    static constexpr std::tuple list{
        field("cubes", &T::cubes),
        field("kind", &T::kind),
        field("size_x", &T::size_x),
        field("size_y", &T::size_y),
        field("size_z", &T::size_z),
        field("pivot_x", &T::pivot_x),
        field("pivot_y", &T::pivot_y),
        field("pivot_z", &T::pivot_z),
        field("weight", &T::weight),
        field("shown_x", &T::shown_x),
        field("shown_z", &T::shown_z),
        field("pos_y", &T::pos_y),
        field("pos_x", &T::pos_x),
        field("pos_z", &T::pos_z),
        field("slide_x", &T::slide_x),
        field("slide_z", &T::slide_z),
        field("turn_angle", &T::turn_angle),
        field("turn_axis", &T::turn_axis),
        field("fall_interval", &T::fall_interval),
        field("fall_countdown", &T::fall_countdown),
        field("dropping", &T::dropping),
    };
};

template <> struct TFields<TPaletteEntry> {
    using T = TPaletteEntry;
    static constexpr std::tuple list{
        field("base", &T::base),
        field("bright", &T::bright),
        field("soft", &T::soft),
    };
};

// palette is a vector of TPaletteEntry, so with level colouring the colour of every layer is part
// of the described state.
template <> struct TFields<TLevelLook> {
    using T = TLevelLook;
    static constexpr std::tuple list{
        field("colour_count", &T::colour_count),
        field("palette", &T::palette),
        field("fall_interval", &T::fall_interval),
        field("light_target", &T::light_target),
    };
};

// No entry depends on in_use, so idle slots of the particle pool are described the same way as
// live ones.
template <> struct TFields<TParticle> {
    using T = TParticle;
    static constexpr std::tuple list{
        field("in_use", &T::in_use), field("px", &T::px),           field("py", &T::py),
        field("pz", &T::pz),         field("vx", &T::vx),           field("vy", &T::vy),
        field("vz", &T::vz),         field("size", &T::size),       field("red", &T::red),
        field("green", &T::green),   field("blue", &T::blue),       field("life", &T::life),
        field("angle", &T::angle),   field("texture", &T::texture),
    };
};

// clears_by_size is a single four-slot field whose last slot counts every clear of four or more
// layers.
template <> struct TFields<TGameFigures> {
    using T = TGameFigures;
    static constexpr std::tuple list{
        field("ticks_played", &T::ticks_played),     field("pieces_placed", &T::pieces_placed),
        field("clears_by_size", &T::clears_by_size), field("bombs", &T::bombs),
        field("bonus_events", &T::bonus_events),
    };
};

// All forty members of TGame are listed, from the well sizes and the derived count tables through
// the pieces, block set, score, animation values and particles to the figures.
template <> struct TFields<TGame> {
    using T = TGame;
    // game_over_pending and game_paused are included, so a state captured between stop_game and
    // the opening of the game-over screen differs from one captured after it.
    static constexpr std::tuple list{
        field("well_size_x", &T::well_size_x),
        field("well_size_y", &T::well_size_y),
        field("well_size_z", &T::well_size_z),
        field("well_centre_x", &T::well_centre_x),
        field("well_centre_z", &T::well_centre_z),
        field("well", &T::well),
        field("layer_full", &T::layer_full),
        field("layer_used", &T::layer_used),
        field("front_counts", &T::front_counts),
        field("side_counts", &T::side_counts),
        field("floor_counts", &T::floor_counts),
        field("shadow_top", &T::shadow_top),
        field("current_piece", &T::current_piece),
        field("next_piece", &T::next_piece),
        field("block_set", &T::block_set),
        field("draw_table", &T::draw_table),
        field("block_set_names", &T::block_set_names),
        field("level_look", &T::level_look),
        field("score", &T::score),
        field("shown_score", &T::shown_score),
        field("level", &T::level),
        field("layers_to_next_level", &T::layers_to_next_level),
        field("layers_cleared", &T::layers_cleared),
        field("play_state", &T::play_state),
        field("reveal_x", &T::reveal_x),
        field("reveal_y", &T::reveal_y),
        field("reveal_z", &T::reveal_z),
        field("layers_were_cleared", &T::layers_were_cleared),
        field("game_in_progress", &T::game_in_progress),
        field("game_paused", &T::game_paused),
        field("game_over_pending", &T::game_over_pending),
        field("tick_count", &T::tick_count),
        field("light_colour", &T::light_colour),
        field("shake_amount", &T::shake_amount),
        field("shake_ticks", &T::shake_ticks),
        field("backdrop_angle", &T::backdrop_angle),
        field("backdrop_spin", &T::backdrop_spin),
        field("particles", &T::particles),
        field("falling_pieces", &T::falling_pieces),
        field("figures", &T::figures),
    };
};
