// What the lesson shows besides the menu and the game: the step page's note, and over a step's
// game its heading, the prompt with the keys as bound, and what is done of it. Kept apart from
// the front end's record: no part of the game's state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TLessonMarks {
    std::string page_note;
    std::string heading;             // "STEP 2 OF 8: TURN"
    std::vector<std::string> prompt; // what to do, the keys named as bound
    std::string progress;            // what is done of it so far
    // The step wants the turn and move preview drawn whatever Quadrelon.ini says.
    bool turn_preview = false;
    // The step is done: WELL DONE over the well, what the player saw happen, the key to go on.
    bool well_done = false;
    std::string result;
    std::string go_on;
    // The empty cells the step asks the player to fill (x, y, z), marked in the well.
    std::vector<std::array<int32_t, 3>> gap;
};

extern TLessonMarks lesson_marks;
