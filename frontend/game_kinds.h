// What kind of game runs, and the one table of what each kind allows and does. Every question of
// the kind "does this game count, is it recorded, may the player ask for a hint" is answered here
// and nowhere else.
#pragma once

#include <cstdint>

enum class TGameKind : uint8_t {
    none,     // no game: the title, its menus and pages
    normal,   // a game the player started from the title menu
    practice, // a replay taken over: unscored, pieces undoable
    lesson,   // a step of LEARN TO PLAY
    watching, // a replay shown
    demo,     // the idle title's bot
    puzzle,   // a puzzle of a pack: its pieces and goal given
    daily,    // a date's daily challenge, its scored attempt
};

// The mark drawn over a game of the kind.
enum class TKindMark : uint8_t { none, practice, lesson, replay, demo, puzzle, daily };

struct TGameKindRules {
    TGameKind kind;
    const char* name;
    bool high_scores;   // enters the block set's table, with the name entry
    bool recorded;      // leaves a replay behind
    bool statistics;    // counts in the player's statistics
    bool player_steers; // the player's keys steer the game (else a replay or the bot does)
    bool own_settings;  // plays with settings of its own; the player's come back when it ends
    bool hint;          // H shows where the bot would put the piece
    bool race;          // races the best game of its block set and well, when the player asks for it
    TKindMark mark;
};

const TGameKindRules& rules_of(TGameKind kind);

// The kind the game state itself records (normal, practice, puzzle or daily): what the game's own logic asks,
// so a replay decides as its recording did whoever watches it.
TGameKind recorded_kind();
const TGameKindRules& recorded_rules();
