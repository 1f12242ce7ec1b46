// HOW TO PLAY: a page opened from the title screen (its key in the footer) and from the pause
// menu: the goal, a picture of each move and turn with its key as bound, and the other keys a
// player needs. Kept apart from the front end's record: no part of the game's state.
#pragma once

#include "config/settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct THowToPlay {
    // No high score and no replay yet: the title invites the player to this page and the lesson.
    bool first_start = false;
};

extern THowToPlay how_to_play;

// The title footer's key to the page, and the first start's invitation: the texts in one place.
extern const char* const how_to_play_hint_text;
extern const char* const first_start_invitation_text;
// The goal, in two sentences, a line each.
extern const std::array<const char*, 2> how_to_play_goal;

// A move: a step along the width (dx) or the depth (dz). A turn: a quarter turn of the piece,
// shown as the way a cube one step from the pivot along from goes (to `to`).
struct THowToPicture {
    TKeyAction key;
    bool turn;
    int32_t dx, dz;
    std::array<int32_t, 3> from, to;
};
// The four moves, then the six turns, as the game's own move and turn code does them.
std::array<THowToPicture, 10> how_to_play_pictures();
// The key bound to the slot, and its pad button where one is bound: {"Q", "PAD A"} or {"Q", ""}.
std::array<std::string, 2> how_to_play_key_label(TKeyAction key);

// Every other action a player needs, a line each with its key as bound: "DROP: SPACE".
std::vector<std::string> how_to_play_key_lines();

void open_how_to_play();
// Escape or BACK leaves: true then, and the menu it came from rebuilds itself.
bool how_to_play_step();
