#include "render/overlay.h"

#include "assets/textures.h"
#include "base/texture_names.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "frontend/controls_page.h"
#include "frontend/front_state.h"
#include "frontend/lesson_marks.h"
#include "frontend/how_to_play.h"
#include "frontend/mouse.h"
#include "frontend/bot_marks.h"
#include "frontend/replay_marks.h"
#include "render/blinks.h"
#include "render/how_to_play_page.h"
#include "render/overlay_layout.h"
#include "render/piece.h"
#include "render/render_state.h"
#include "render/text.h"
#include "render/view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using TRgbaF = std::array<float, 4>;

bool calm_motion() {
    return ini_settings.reduce_motion != 0;
}

float blink_alpha(TBlink blink) {
    return static_cast<float>(blink_level(blink, game.tick_count, calm_motion()));
}

void set_colour(const TRgbaF& colour) {
    glColor4fv(colour.data());
}

void set_material(const TRgbaF& ambient_diffuse, const TRgbaF& specular, float shininess) {
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient_diffuse.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, ambient_diffuse.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
}

void load_window_perspective() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(renderer.projection.fov_y, renderer.projection.aspect, renderer.projection.z_near,
                   renderer.projection.z_far);
}

void full_window_viewport() {
    glViewport(0, 0, renderer.projection.window_width, renderer.projection.window_height);
}

// The virtual units at the window's edges for the screen showing.
TScreenExtent screen_extent() {
    return virtual_screen_extent(renderer.projection.window_width, renderer.projection.window_height,
                                 play_screen_showing());
}

// Flat, unlit, blended drawing over the whole window in the units of the 800 x 480 screen.
void enter_flat_screen() {
    const TScreenExtent e = screen_extent();
    full_window_viewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(e.left, e.right, e.bottom, e.top);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glNormal3f(0, 0, 1);
    set_material({0, 0, 0, 0}, {0, 0, 0, 0}, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT, GL_FILL);
}

// Lit, depth-tested, opaque 3-D drawing in the window's perspective, as each frame begins.
void enter_depth_scene() {
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    load_window_perspective();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void vertex(float x, float y) {
    glVertex2f(x, y);
}

// Veils and bands reach a unit past the window's edges.
struct TVeilEdges {
    float left, bottom, right, top;
};

TVeilEdges veil_edges() {
    const TScreenExtent e = screen_extent();
    return {static_cast<float>(e.left - 1), static_cast<float>(e.bottom - 1), static_cast<float>(e.right + 1),
            static_cast<float>(e.top + 1)};
}

// A veil over the screen, shading from the left edge's colour to the right edge's.
void draw_veil_across(const TRgbaF& left, const TRgbaF& right) {
    const auto [screen_left, screen_bottom, screen_right, screen_top] = veil_edges();
    glBegin(GL_QUADS);
    set_colour(left);
    vertex(screen_left, screen_top);
    vertex(screen_left, screen_bottom);
    set_colour(right);
    vertex(screen_right, screen_bottom);
    vertex(screen_right, screen_top);
    glEnd();
}

// A veil over the screen, shading from the top edge's colour to the bottom edge's.
void draw_veil_down(const TRgbaF& top, const TRgbaF& bottom) {
    const auto [screen_left, screen_bottom, screen_right, screen_top] = veil_edges();
    glBegin(GL_QUADS);
    set_colour(top);
    vertex(screen_right, screen_top);
    vertex(screen_left, screen_top);
    set_colour(bottom);
    vertex(screen_left, screen_bottom);
    vertex(screen_right, screen_bottom);
    glEnd();
}

// Additive text: it brightens what lies under it.
void draw_glowing_text(const std::string& text, double x, double y, const TRgbaF& colour, double size) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    set_colour(colour);
    draw_text(text, align_centre, x, y, size);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void draw_zooming_message(const std::string& text, int32_t ticks) {
    const TMessageLook look = message_zoom(ticks);
    draw_glowing_text(text, 400, 200, {1, 0.8f, 0.3f, static_cast<float>(look.alpha)}, look.size);
}

// How far a band reaches from the middle of the 800 x 480 screen: a unit past the window's edges,
// which lie symmetric about that middle wherever a band is drawn.
float band_reach() {
    const TScreenExtent e = screen_extent();
    return static_cast<float>((e.right - e.left) / 2 + 1);
}

// Darkest in the middle of the screen, fading to nothing at the window's edges.
void draw_message_band(int32_t ticks) {
    const auto a = static_cast<float>(message_band_alpha(ticks, 0.4));
    const float left = 400 - band_reach(), right = 400 + band_reach();
    glBegin(GL_QUADS);
    set_colour({0, 0, 0, 0});
    vertex(left, 210);
    vertex(left, 190);
    set_colour({0, 0, 0, a});
    vertex(400, 190);
    vertex(400, 210);
    set_colour({0, 0, 0, 0});
    vertex(right, 190);
    vertex(right, 210);
    set_colour({0, 0, 0, a});
    vertex(401, 210);
    vertex(401, 190);
    glEnd();
}

void draw_title_message_band(int32_t ticks) {
    const float left = 400 - band_reach(), right = 400 + band_reach();
    glBegin(GL_QUADS);
    set_colour({0, 0, 0, static_cast<float>(message_band_alpha(ticks, 0.5))});
    vertex(left, 190);
    vertex(right, 190);
    set_colour({0, 0, 0, static_cast<float>(message_band_alpha(ticks, 0.4))});
    vertex(right, 210);
    vertex(left, 210);
    glEnd();
}

void draw_menu_heading(const char* heading) {
    set_colour({1, 0.6f, 0.1f, 1});
    draw_text(heading, align_centre, 400, 450, 15);
}

// The column names over the actions and the note under them; the actions are the menu's items.
void draw_controls_texts() {
    set_colour({1, 0.6f, 0.1f, 0.9f});
    draw_text(controls_page_header(), align_left, controls_column_x, controls_header_y, controls_text_size);
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text(controls_page_note(), align_centre, 400, controls_note_y, controls_text_size);
}

void draw_pause_screen() {
    draw_veil_across({0, 0, 0, 0.94f}, {0.4f, 0.1f, 0.1f, 0.6f});
    if (front.controls_shown) {
        draw_menu_heading("CONTROLS");
        draw_controls_texts();
    } else if (how_to_play.page_shown) {
        draw_menu_heading("HOW TO PLAY");
        draw_how_to_play_page();
    } else {
        set_colour({1, 1, 1, 0.9f});
        draw_text("GAME PAUSED", align_centre, 400, 400, 18);
    }
    draw_menu();
}

void draw_lower_message() {
    const int32_t ticks = message_lines.message_low_ticks;
    if (ticks <= 0) return;
    const TMessageLook look = message_low_look(ticks);
    draw_glowing_text(message_lines.message_low_text, 95, 395, {1, 1, 1, static_cast<float>(look.alpha)}, look.size);
}

void draw_score_panel() {
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text(format_number(7, game.shown_score), align_centre, 95, 460, 11);
    draw_text("LEVEL:" + format_number(2, game.level), align_centre, 95, 435, 7);
    draw_text("LINES:" + format_number(3, game.layers_to_next_level), align_centre, 95, 415, 7);
}

void draw_menu_button() {
    if (pointer_on_pause_spot(front.menu_mouse_x, front.menu_mouse_y))
        set_colour({1, 0.9f, 0.4f, blink_alpha(blink_menu_spot)});
    else
        set_colour({0.6f, 1, 0.3f, 0.5f});
    draw_text("MENU", align_left, 15, 15, 7);
}

void draw_upper_message() {
    const int32_t ticks = message_lines.message_ticks;
    if (ticks <= 0) return;
    draw_message_band(ticks);
    draw_zooming_message(message_lines.message_text, ticks);
}

// The next piece, lit by light 0 alone, in its own viewport, widened as a 4:3 window widens it.
void draw_next_piece_preview() {
    enter_depth_scene();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(renderer.projection.fov_y,
                   kept_aspect(renderer.window_rect.design_aspect, renderer.next_piece_rect),
                   renderer.projection.z_near, renderer.projection.z_far);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    for (GLenum light = GL_LIGHT0 + 1; light <= GL_LIGHT0 + 7; ++light)
        glDisable(light);
    const TViewRect& rect = renderer.next_piece_rect;
    glViewport(rect.x, rect.y, rect.width, rect.height);
    draw_next_piece(0, 0, -4);
    full_window_viewport();
    glPopMatrix();
}

// Drawing moved by (x, y) units: the play screen is anchored at the bottom left, so the texts of
// the top of the HUD follow the window's top and the upper message its middle.
void draw_moved(double x, double y, void (*draw)()) {
    glPushMatrix();
    glTranslated(x, y, 0);
    draw();
    glPopMatrix();
}

// A practice game's mark and its own key, at the foot of the screen beside MENU.
void draw_practice_mark() {
    set_colour({0.4f, 0.8f, 1, 0.9f});
    draw_text("PRACTICE", align_centre, 400, 26, 9);
    set_colour({0.4f, 0.8f, 1, 0.6f});
    draw_text("U: UNDO LAST PIECE", align_centre, 400, 10, 5);
}

// A lesson step's heading, prompt and progress across the top, on a band that keeps them readable
// over the well, and at the foot the way out.
void draw_lesson_marks() {
    const TScreenExtent e = screen_extent();
    const double lines = static_cast<double>(lesson_marks.prompt.size());
    const double band_bottom = e.top - lesson_prompt_top - (lines + 1) * lesson_line_spacing - 8;
    glBegin(GL_QUADS);
    set_colour({0, 0, 0, 0.55f});
    vertex(static_cast<float>(lesson_band_left), static_cast<float>(e.top + 1));
    vertex(static_cast<float>(lesson_band_left), static_cast<float>(band_bottom));
    vertex(static_cast<float>(e.right + 1), static_cast<float>(band_bottom));
    vertex(static_cast<float>(e.right + 1), static_cast<float>(e.top + 1));
    glEnd();
    const double centre = (lesson_band_left + e.right) / 2;
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text(lesson_marks.heading, align_centre, centre, e.top - 16, 6);
    double y = e.top - lesson_prompt_top;
    set_colour({1, 1, 1, 0.95f});
    // A line long with the keys' names shrinks to fit right of the score.
    const double room = e.right - lesson_band_left - 8;
    for (const std::string& line : lesson_marks.prompt) {
        const double size = std::min(lesson_text_size, room / (2.0 * std::max<size_t>(line.size(), 1)));
        draw_text(line, align_centre, centre, y, size);
        y -= lesson_line_spacing;
    }
    set_colour({0.2f, 1, 0.6f, 0.9f});
    draw_text(lesson_marks.progress, align_centre, centre, y, lesson_text_size);
    set_colour({0.4f, 0.8f, 1, 0.8f});
    draw_text("LESSON - NOT SCORED   ESC: LEAVE", align_centre, 400, e.bottom + 14, 5);
}

void draw_play_screen() {
    const TScreenExtent e = screen_extent();
    draw_moved(0, e.top - 480, [] {
        draw_lower_message();
        draw_score_panel();
    });
    draw_menu_button();
    if (front.practice_game) draw_practice_mark();
    if (lesson_marks.shown) draw_lesson_marks();
    draw_moved((e.left + e.right) / 2 - 400, (e.bottom + e.top) / 2 - 240, draw_upper_message);
    draw_next_piece_preview();
}

void draw_game_over_screen() {
    draw_veil_down({0.1f, 0.6f, 0.9f, 0.3f}, {0, 0, 0.6f, 0.3f});
    set_colour({0.6f, 0.8f, 0.2f, 0.8f});
    draw_text("GAME OVER!", align_centre, 400, 340, 18);
    // In the HUD's gold, in the gap between the title and the table's line.
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text(game_summary_line(game.score, game.level, game.layers_cleared), align_centre, 400, 290, 6);
    if (front.on_high_score_table) {
        set_colour({0.3f, 1, 0.2f, 1});
        draw_text("YOU ARE ON THE HIGH SCORE TABLE! ENTER YOUR NAME:", align_centre, 400, 250, 7);
        set_colour({0.4f, 0.7f, 1, 1});
        draw_text(name_entry_line(settings.player_name, name_cursor_shown(game.tick_count, calm_motion())),
                  align_centre, 400, 210, 11);
    } else if (front.practice_game) {
        set_colour({0.4f, 0.8f, 1, 0.9f});
        draw_text("PRACTICE GAME: NOT SCORED", align_centre, 400, 240, 7);
    } else {
        set_colour({1, 0.3f, 0.2f, 0.8f});
        draw_text("YOU'RE NOT ON THE HIGH SCORE TABLE", align_centre, 400, 240, 7);
    }
    draw_menu();
}

void draw_title_message() {
    const int32_t ticks = front.menu_message_ticks;
    if (ticks <= 0) return;
    draw_title_message_band(ticks);
    draw_zooming_message(front.menu_message, ticks);
}

void draw_replays_page_note() {
    set_colour({1, 0.6f, 0.1f, 0.9f});
    draw_text(replay_marks.page_note, align_left, replays_page_column_x, 410, replays_page_text_size);
}

void draw_lesson_page_note() {
    set_colour({1, 0.6f, 0.1f, 0.9f});
    draw_text(lesson_marks.page_note, align_centre, 400, 400, 5);
}

void draw_title_screen() {
    draw_veil_down({0.6f, 0.4f, 0.1f, 0.7f}, {0.3f, 0.3f, 0.3f, 0.6f});
    const bool page_shown = replay_marks.page_shown || lesson_marks.page_shown || how_to_play.page_shown;
    if (replay_marks.page_shown) {
        draw_menu_heading("REPLAYS");
        draw_replays_page_note();
    } else if (lesson_marks.page_shown) {
        draw_menu_heading("LEARN TO PLAY");
        draw_lesson_page_note();
    } else if (how_to_play.page_shown) {
        draw_menu_heading("HOW TO PLAY");
        draw_how_to_play_page();
    } else if (front.options_shown && front.controls_shown) {
        draw_menu_heading("CONTROLS");
        draw_controls_texts();
    } else if (front.options_shown) {
        draw_menu_heading(front.more_options_shown ? "MORE OPTIONS" : "OPTIONS");
    } else {
        draw_title_logo();
    }
    draw_menu();
    if (!front.options_shown && !page_shown) draw_scroller();
    draw_title_message();
    set_colour({1, 1, 0.4f, 0.7f});
    const double footer_y = screen_extent().bottom + 20;
    draw_text(footer_text, align_centre, 400, footer_y, 5);
    if (front.options_shown || page_shown) return;
    // Under the menu, in the green of its items, apart from the footer's gold.
    set_colour({0.2f, 1, 0.6f, 0.8f});
    draw_text(controls_hint_text, align_left, controls_hint_x, footer_y, 5);
    draw_text(replays_hint_text, align_right, 800 - controls_hint_x, footer_y, 5);
    draw_text(lesson_hint_text, align_right, 800 - controls_hint_x, footer_y + hint_spacing, 5);
    draw_text(how_to_play_hint_text, align_right, 800 - controls_hint_x, footer_y + 2 * hint_spacing, 5);
    if (how_to_play.first_start && front.menu_message_ticks <= 0) {
        set_colour({1, 1, 1, blink_alpha(blink_invitation)});
        draw_text(first_start_invitation_text, align_centre, 400, 275, 6);
    }
}

// Over whatever the watched game shows, at the top: the mark, the time line and the keys.
void draw_replay_marks() {
    enter_flat_screen(); // the play screen ends in the next piece's depth scene
    const TScreenExtent e = screen_extent();
    set_colour({1, 0.25f, 0.2f, blink_alpha(blink_watch_mark)});
    draw_text("REPLAY", align_centre, 400, e.top - 22, 11);
    set_colour({1, 1, 1, 0.9f});
    draw_text(replay_marks.time_line, align_centre, 400, e.top - 46, 6);
    set_colour({0.2f, 1, 0.6f, 0.8f});
    // At the foot, right of the small well: the pause menu's heading has the top.
    draw_text(replay_marks.controls_line, align_left, 170, e.bottom + 26, 4);
    draw_text(replay_marks.leave_line, align_left, 170, e.bottom + 14, 4);
}

// Over the demo game: the mark at the top, and at the foot, where the title's footer line stands,
// how to go back.
void draw_demo_marks() {
    enter_flat_screen(); // the play screen ends in the next piece's depth scene
    const TScreenExtent e = screen_extent();
    set_colour({1, 0.25f, 0.2f, blink_alpha(blink_watch_mark)});
    draw_text("DEMO", align_centre, 400, e.top - 22, 11);
    set_colour({1, 1, 0.4f, 0.7f});
    draw_text(demo_leave_text, align_centre, 400, e.bottom + 20, 5);
}

// Glossy material of a logo letter from its colour: the highlight is the colour lifted toward white.
void set_letter_material(const TRgb& colour) {
    TRgbaF body{}, shine{};
    for (size_t k = 0; k < 3; ++k) {
        body[k] = static_cast<float>(0.8 * colour[k]);
        shine[k] = static_cast<float>(std::min(1.0, (colour[k] + 0.2) * 2));
    }
    body[3] = shine[3] = 1;
    set_material(body, shine, 90);
}

// Calm motion draws the letters' dance smaller, so slower too: a quarter of each move, and every
// turn, a whole spin included, as a rocking of at most 12 degrees.
TLetterPose calm_letter_pose(const TLetterPose& pose) {
    constexpr double move_share = 0.25, widest_rock = 12, degree = M_PI / 180;
    TLetterPose calm = pose;
    for (double* move : {&calm.x, &calm.y, &calm.z})
        *move *= move_share;
    for (double* turn : {&calm.turn_x, &calm.turn_y, &calm.turn_z})
        *turn = widest_rock * std::sin(*turn * degree);
    return calm;
}

void draw_letter(const TLetterPose& state_pose, const TRgb& colour, uint32_t list) {
    const TLetterPose pose = calm_motion() ? calm_letter_pose(state_pose) : state_pose;
    glPushMatrix();
    glTranslated(pose.x, pose.y, pose.z);
    glRotated(pose.turn_x, 1, 0, 0);
    glRotated(pose.turn_y, 0, 1, 0);
    glRotated(pose.turn_z, 0, 0, 1);
    set_letter_material(colour);
    glCallList(list);
    glPopMatrix();
}

} // namespace

void draw_overlay() {
    enter_flat_screen();
    if (game.game_in_progress && game.game_paused)
        draw_pause_screen();
    else if (game.game_in_progress)
        draw_play_screen();
    else if (front.game_over_screen)
        draw_game_over_screen();
    else
        draw_title_screen();
    if (replay_marks.shown) draw_replay_marks();
    if (bot_marks.demo) draw_demo_marks();
    enter_depth_scene();
}

void draw_title_logo() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The 4:3 frustum grows with the screen's extent, so the logo keeps its shape and place.
    const TScreenExtent e = screen_extent();
    const double grow_x = (e.right - e.left) / 800, grow_y = (e.top - e.bottom) / 480;
    glFrustum(-20 * grow_x, 20 * grow_x, -15 * grow_y, 15 * grow_y, 20, 400);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    glPushMatrix();
    glTranslatef(0, 15, -30);
    bind_texture(Texture::logo);
    const size_t letters =
        std::min({renderer.letter_lists.size(), front.letter_poses.size(), front.letter_colours.size()});
    for (size_t i = 0; i < letters; ++i)
        draw_letter(front.letter_poses[i], front.letter_colours[i], renderer.letter_lists[i]);
    unbind_texture();
    glPopMatrix();

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
