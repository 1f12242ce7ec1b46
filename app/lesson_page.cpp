/*
 * Lists the lesson's steps as a menu on a cover page, each line marked once its bit in
 * lesson_steps_done is set, with BACK below them. Choosing a step closes the page and starts the
 * lesson there. BACK or Escape close the page, clear its note and rebuild the title menu.
 */
#include "app/lesson_page.h"

#include "app/lesson.h"
#include "app/lesson_steps.h"
#include "app/session.h"
#include "base/key_codes.h"
#include "config/ini_settings.h"
#include "frontend/front_state.h"
#include "frontend/lesson_marks.h"
#include "frontend/menu.h"
#include "frontend/title_menu.h"
#include "frontend/pages.h"
#include "input/keyboard.h"

namespace {

// Step 0 sits at y 360 and each next one 30 lower, so step 7 is at 150, and BACK, 10 further down,
// is at 110.
constexpr double first_step_y = 360, step_spacing = 30;
constexpr int32_t back_item = lesson_step_count;

std::string step_text(int32_t step) {
    // Bit step of lesson_steps_done: with bit 2 set, step 2 reads "3. FALL AND DROP  - DONE".
    const bool done = ini_settings.lesson_steps_done & (1 << step);
    return std::to_string(step + 1) + ". " + lesson_steps[step].name + (done ? "  - DONE" : "");
}

void close_page() {
    close_cover_page();
    lesson_marks.page_note.clear();
    build_title_menu(true);
}

// The first step not done yet, so a returning player goes on where they stopped.
int32_t first_step_to_do() {
    for (int32_t step = 0; step < lesson_step_count; ++step)
        if (!(ini_settings.lesson_steps_done & (1 << step))) return step;
    // With every step done it falls back to step 0.
    return 0;
}

} // namespace

void open_lesson_page(const std::string& note) {
    open_cover_page(TCoverPage::lesson);
    lesson_marks.page_note =
        note.empty() ? "EACH STEP GOES ON TO THE NEXT ONCE YOU HAVE DONE WHAT IT ASKS" : note;
    size_menu(lesson_step_count + 1);
    for (int32_t step = 0; step < lesson_step_count; ++step)
        set_menu_item(step, step_text(step), 0, 250, first_step_y - step * step_spacing, 7, false);
    set_menu_item(back_item, "BACK", 1, 400, first_step_y - lesson_step_count * step_spacing - 10, 7, false);
    front.menu_selection = first_step_to_do();
}

void lesson_page_step() {
    if (key_pressed(scan_escape)) {
        close_page();
        return;
    }
    if (!front.menu_activate) return;
    const int32_t item = front.menu_selection;
    if (item == back_item) {
        close_page();
    } else if (item >= 0 && item < lesson_step_count) {
        close_cover_page();
        start_lesson_step(item);
    }
}
