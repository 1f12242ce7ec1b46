#include "render/overlay.h"

#include "app/game_kind.h"
#include "app/replay_viewer.h"
#include "assets/textures.h"
#include "base/calendar.h"
#include "base/texture_names.h"
#include "config/ini_settings.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/puzzle_run.h"
#include "frontend/bot_marks.h"
#include "frontend/controls_page.h"
#include "frontend/daily_challenge.h"
#include "frontend/daily_page.h"
#include "frontend/front_state.h"
#include "frontend/how_to_play.h"
#include "frontend/lesson_marks.h"
#include "frontend/mouse.h"
#include "frontend/pages.h"
#include "frontend/puzzles_page.h"
#include "frontend/race_marks.h"
#include "frontend/replay_marks.h"
#include "frontend/statistics_page.h"
#include "frontend/text_scale.h"
#include "render/blinks.h"
#include "render/daily_page.h"
#include "render/how_to_play_page.h"
#include "render/overlay_layout.h"
#include "render/palettes.h"
#include "render/piece.h"
#include "render/placed_boxes.h"
#include "render/render_state.h"
#include "render/statistics_page.h"
#include "render/text.h"
#include "render/turn_preview.h"
#include "render/view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>

namespace {

using TRgbaF = TRgba;

bool calm_motion() {
    return ini_settings.reduce_motion != 0;
}

float blink_alpha(TBlink blink) {
    return static_cast<float>(blink_level(blink, game.tick_count, calm_motion()));
}

// A text's colour as the palette shows it.
void set_colour(const TRgbaF& colour) {
    glColor4fv(shown_text_colour(colour).data());
}

// A veil's or a band's behind the texts.
void set_veil_colour(const TRgbaF& colour) {
    glColor4fv(shown_veil_colour(colour).data());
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

bool text_scaled() {
    return text_scale() != 1;
}

// Where a window pixel column and row lie in the units of the screen showing.
double units_across(double pixels) {
    const TScreenExtent e = screen_extent();
    return e.left + pixels * (e.right - e.left) / renderer.projection.window_width;
}

double units_up(double pixels) {
    const TScreenExtent e = screen_extent();
    return e.bottom + pixels * (e.top - e.bottom) / renderer.projection.window_height;
}

// The right edge of the HUD column's pictures (the next piece, the layer bar and its fill bars).
double hud_pictures_right() {
    const double right = std::max({renderer.next_piece_rect.x2, renderer.layer_bar_rect.x2,
                                   ini_settings.layer_fill ? renderer.layer_fill_rect.x2 : 0});
    return units_across(right);
}

// A text's size at the text size of Quadrelon.ini.
double grown(double size) {
    return scaled_text_size(size, text_scale());
}

// Grown, but no wider than the window; at 100 % as designed.
double grown_to_fit(const std::string& text, double size) {
    if (!text_scaled()) return size;
    const TScreenExtent e = screen_extent();
    return fitted_text_size(grown(size), text.size(), e.right - e.left - 16);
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
    set_veil_colour(left);
    vertex(screen_left, screen_top);
    vertex(screen_left, screen_bottom);
    set_veil_colour(right);
    vertex(screen_right, screen_bottom);
    vertex(screen_right, screen_top);
    glEnd();
}

// A veil over the screen, shading from the top edge's colour to the bottom edge's.
void draw_veil_down(const TRgbaF& top, const TRgbaF& bottom) {
    const auto [screen_left, screen_bottom, screen_right, screen_top] = veil_edges();
    glBegin(GL_QUADS);
    set_veil_colour(top);
    vertex(screen_right, screen_top);
    vertex(screen_left, screen_top);
    set_veil_colour(bottom);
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

// Larger, the message grows as far as room (units across) allows.
void draw_zooming_message(const std::string& text, int32_t ticks, double room) {
    const TMessageLook look = message_zoom(ticks);
    const double size = look.size * text_scale();
    draw_glowing_text(text, 400, 200, {1, 0.8f, 0.3f, static_cast<float>(look.alpha)},
                      text_scaled() ? fitted_text_size(size, text.size(), room) : size);
}

// How far a band reaches from the middle of the 800 x 480 screen: a unit past the window's edges,
// which lie symmetric about that middle wherever a band is drawn.
float band_reach() {
    const TScreenExtent e = screen_extent();
    return static_cast<float>((e.right - e.left) / 2 + 1);
}

// The band behind a message, 20 units high at 100 %, about the message's line.
float band_edge(double design_y) {
    return static_cast<float>(200 + (design_y - 200) * text_scale());
}

// Darkest in the middle of the screen, fading to nothing at the window's edges.
void draw_message_band(int32_t ticks) {
    const auto a = static_cast<float>(message_band_alpha(ticks, 0.4));
    const float left = 400 - band_reach(), right = 400 + band_reach();
    const float bottom = band_edge(190), top = band_edge(210);
    glBegin(GL_QUADS);
    set_veil_colour({0, 0, 0, 0});
    vertex(left, top);
    vertex(left, bottom);
    set_veil_colour({0, 0, 0, a});
    vertex(400, bottom);
    vertex(400, top);
    set_veil_colour({0, 0, 0, 0});
    vertex(right, bottom);
    vertex(right, top);
    set_veil_colour({0, 0, 0, a});
    vertex(401, top);
    vertex(401, bottom);
    glEnd();
}

void draw_title_message_band(int32_t ticks) {
    const float left = 400 - band_reach(), right = 400 + band_reach();
    glBegin(GL_QUADS);
    set_veil_colour({0, 0, 0, static_cast<float>(message_band_alpha(ticks, 0.5))});
    vertex(left, band_edge(190));
    vertex(right, band_edge(190));
    set_veil_colour({0, 0, 0, static_cast<float>(message_band_alpha(ticks, 0.4))});
    vertex(right, band_edge(210));
    vertex(left, band_edge(210));
    glEnd();
}

void draw_menu_heading(const char* heading) {
    set_colour({1, 0.6f, 0.1f, 1});
    draw_text(heading, align_centre, 400, scaled_heading_y, grown(15));
}

// The column names over the actions and the note under them; the actions are the menu's items.
void draw_controls_texts() {
    double x = controls_column_x, header_y = controls_header_y, size = controls_text_size;
    double note_y = controls_note_y, note_size = controls_text_size;
    const TMenuPlaces places = placed_menu(screen_extent());
    if (text_scaled() && !places.items.empty()) { // the names over the rows' columns, the note under them
        const TMenuRoom room = menu_room(text_scale(), screen_extent());
        x = places.items[0].x;
        size = places.items[0].size;
        header_y = room.top + grown(controls_text_size);
        note_y = room.bottom - 6 - grown(controls_text_size);
        note_size = grown_to_fit(controls_page_note(), controls_text_size);
    }
    set_colour({1, 0.6f, 0.1f, 0.9f});
    draw_text(controls_page_header(), align_left, x, header_y, size);
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text(controls_page_note(), align_centre, 400, note_y, note_size);
}

void draw_pause_screen() {
    draw_veil_across({0, 0, 0, 0.94f}, {0.4f, 0.1f, 0.1f, 0.6f});
    hide_placed_boxes_under_veil();
    if (page_up() == TPage::controls) {
        draw_menu_heading("CONTROLS");
        draw_controls_texts();
    } else if (page_up() == TPage::how_to_play) {
        draw_menu_heading("HOW TO PLAY");
        draw_how_to_play_page(screen_extent(), text_scale());
    } else {
        set_colour({1, 1, 1, 0.9f});
        draw_text("GAME PAUSED", align_centre, 400, text_scaled() ? scaled_heading_y : 400, grown(18));
    }
    draw_menu(screen_extent());
}

void draw_lower_message() {
    const int32_t ticks = message_lines.message_low_ticks;
    if (ticks <= 0) return;
    const TMessageLook look = message_low_look(ticks);
    const std::string& text = message_lines.message_low_text;
    const double k = text_scale();
    double size = look.size * k;
    const double x = 95 * k;
    if (text_scaled())
        size = fitted_text_size(size, text.size(), 2 * (std::min(x, hud_pictures_right() - x) - 4));
    // Between LINES above and the next piece below (this drawing is moved by the screen's top).
    const double lines_bottom = 480 - 65 * k - grown(7) - 1;
    const double preview_top = units_up(renderer.next_piece_rect.y2) - (screen_extent().top - 480) + 1;
    size = std::min(size, std::max((lines_bottom - preview_top) / 2, 1.0));
    const double y =
        std::clamp(480 - 85 * k, preview_top + size, std::max(preview_top + size, lines_bottom - size));
    draw_glowing_text(text, x, y, {1, 1, 1, static_cast<float>(look.alpha)}, size);
}

// The texts of the HUD column stand lower and further right as they grow, from the top left.
void draw_score_panel() {
    const double k = text_scale();
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text(format_number(7, game.shown_score), align_centre, 95 * k, 480 - 20 * k, grown(11));
    draw_text("LEVEL:" + format_number(2, game.level), align_centre, 95 * k, 480 - 45 * k, grown(7));
    draw_text("LINES:" + format_number(3, game.layers_to_next_level), align_centre, 95 * k, 480 - 65 * k,
              grown(7));
}

// Right of the score, clear of the turn preview's columns: the lead in green ahead and red behind,
// the best game's layers under it.
void draw_race_marks() {
    const double k = text_scale();
    const double score_size = grown(11);
    const double left = 95 * k + 7 * score_size + grown(4);
    const double room = units_across(renderer.projection.window_width - turn_preview_width()) - 8 - left;
    const std::string lead = race_lead_text(race_marks.lead);
    const std::string layers = race_layers_text(race_marks.best_layers);
    const double lead_size = fitted_text_size(grown(7), lead.size(), room);
    const double layers_size = fitted_text_size(grown(4), layers.size(), room);
    if (race_marks.lead > 0)
        set_colour({0.3f, 1, 0.2f, 1});
    else if (race_marks.lead < 0)
        set_colour({1, 0.3f, 0.2f, 1});
    else
        set_colour({1, 0.9f, 0.3f, 1});
    const double lead_y = 480 - 20 * k;
    draw_text(lead, align_left, left + lead_size, lead_y, lead_size);
    set_colour({1, 0.9f, 0.3f, 0.8f});
    draw_text(layers, align_left, left + layers_size, lead_y - lead_size - layers_size - 2,
              layers_size);
}

void draw_menu_button() {
    if (pointer_on_pause_spot(front.menu_mouse_x, front.menu_mouse_y))
        set_colour({1, 0.9f, 0.4f, blink_alpha(blink_menu_spot)});
    else
        set_colour({0.6f, 1, 0.3f, 0.5f});
    const double corner = pause_spot_text_corner(text_scale());
    draw_text("MENU", align_left, corner, corner, grown(7));
}

// Where the play screen's marks stand across: under the well's view when the text is scaled.
double main_view_middle() {
    return text_scaled() ? (hud_column_width * text_scale() + screen_extent().right) / 2 : 400;
}

// The units across a text centred on the well's view may take, clear of the HUD column's pictures
// and of the turn preview's columns.
double main_view_room() {
    const double middle = main_view_middle();
    const double right = units_across(renderer.projection.window_width - turn_preview_width());
    return 2 * std::min(middle - hud_pictures_right(), right - middle) - 16;
}

// A mark's size grown, but no wider than that.
double grown_in_main_view(const std::string& text, double size) {
    return fitted_text_size(grown(size), text.size(), main_view_room());
}

void draw_upper_message() {
    const int32_t ticks = message_lines.message_ticks;
    if (ticks <= 0) return;
    draw_message_band(ticks);
    draw_zooming_message(message_lines.message_text, ticks, main_view_room());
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
    record_window_box("next piece", rect.x, rect.y, rect.x2, rect.y2);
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
    const std::string keys = "U: UNDO LAST PIECE   H: HINT";
    const double keys_size = grown_in_main_view(keys, 5), mark_size = grown_in_main_view("PRACTICE", 9);
    const double undo_y = text_scaled() ? 8 + keys_size : 10;
    const double mark_y = text_scaled() ? undo_y + keys_size + 2 + mark_size : 26;
    set_colour({0.4f, 0.8f, 1, 0.9f});
    draw_text("PRACTICE", align_centre, main_view_middle(), mark_y, mark_size);
    set_colour({0.4f, 0.8f, 1, 0.6f});
    draw_text(keys, align_centre, main_view_middle(), undo_y, keys_size);
}

// The puzzle played, its goal and the pieces it has left, where practice shows its mark.
void draw_puzzle_mark() {
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(puzzle_run.pieces.size()) - game.figures.pieces_placed);
    const std::string goal = "GOAL: " + puzzle_goal_text(puzzle_run.goal, puzzle_run.goal_layers) +
                             "   PIECES LEFT: " + std::to_string(left) + "   ESC: LEAVE";
    const TPuzzlesPage& p = puzzles_page;
    const bool named = p.pack >= 0 && p.puzzle >= 0;
    std::string title = named ? "PUZZLE: " + p.packs[p.pack].puzzles[p.puzzle].name : "PUZZLE";
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    const double goal_size = grown_in_main_view(goal, 5), title_size = grown_in_main_view(title, 8);
    const double goal_y = text_scaled() ? 8 + goal_size : 10;
    const double title_y = text_scaled() ? goal_y + goal_size + 2 + title_size : 26;
    set_colour({1, 0.8f, 0.3f, 0.9f});
    draw_text(title, align_centre, main_view_middle(), title_y, title_size);
    set_colour({1, 0.8f, 0.3f, 0.7f});
    draw_text(goal, align_centre, main_view_middle(), goal_y, goal_size);
}

// A daily challenge's scored attempt: its mark and date where practice has its own.
void draw_daily_mark() {
    const std::string mark = "DAILY CHALLENGE " + date_text(daily_game.day);
    const double size = grown_in_main_view(mark, 7);
    set_colour({1, 0.8f, 0.3f, 0.9f});
    draw_text(mark, align_centre, main_view_middle(), text_scaled() ? 8 + size : 14, size);
}

// A step done: over the middle of the well as it now stands, WELL DONE, what happened and the
// key to go on, on a veil that keeps them readable.
void draw_lesson_well_done(double centre, double room) {
    const TScreenExtent e = screen_extent();
    const double middle = (e.bottom + e.top) / 2, title = grown(12), line = grown(lesson_text_size + 1);
    const double half_height = title + 4 * line + 12, half_width = room / 2 - 8;
    glBegin(GL_QUADS);
    set_veil_colour({0, 0, 0, 0.7f});
    vertex(static_cast<float>(centre - half_width), static_cast<float>(middle - half_height));
    vertex(static_cast<float>(centre + half_width), static_cast<float>(middle - half_height));
    vertex(static_cast<float>(centre + half_width), static_cast<float>(middle + half_height));
    vertex(static_cast<float>(centre - half_width), static_cast<float>(middle + half_height));
    glEnd();
    const auto fitted = [half_width](double size, const std::string& text) {
        return fitted_text_size(size, std::max<size_t>(text.size(), 1), 2 * half_width - 16);
    };
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text("WELL DONE!", align_centre, centre, middle + half_height - title - 8,
              fitted(title, "WELL DONE!"));
    set_colour({1, 1, 1, 0.95f});
    draw_text(lesson_marks.result, align_centre, centre, middle, fitted(line, lesson_marks.result));
    set_colour({0.2f, 1, 0.6f, 0.95f});
    draw_text(lesson_marks.go_on, align_centre, centre, middle - half_height + line + 8,
              fitted(line, lesson_marks.go_on));
}

// A lesson step's heading, prompt and progress across the top, on a band that keeps them readable
// over the well, and at the foot the way out.
void draw_lesson_marks() {
    const TScreenExtent e = screen_extent();
    const double k = text_scale();
    // Right of the HUD column's pictures, which grow with the text.
    const double band_left =
        std::max(lesson_band_left + hud_column_width * (k - 1), hud_pictures_right() + 4);
    const double spacing = lesson_line_spacing * k;
    const double lines = static_cast<double>(lesson_marks.prompt.size());
    const double band_bottom = e.top - lesson_prompt_top * k - (lines + 1) * spacing - 8;
    glBegin(GL_QUADS);
    set_veil_colour({0, 0, 0, 0.55f});
    vertex(static_cast<float>(band_left), static_cast<float>(e.top + 1));
    vertex(static_cast<float>(band_left), static_cast<float>(band_bottom));
    vertex(static_cast<float>(e.right + 1), static_cast<float>(band_bottom));
    vertex(static_cast<float>(e.right + 1), static_cast<float>(e.top + 1));
    glEnd();
    // The texts keep clear of the turn preview's columns at the right.
    const double preview = turn_preview_width() * (e.right - e.left) / renderer.projection.window_width;
    const double centre = (band_left + e.right - preview) / 2;
    // A line long with the keys' names shrinks to fit right of the score.
    const double room = e.right - band_left - 8 - preview;
    set_colour({1, 0.9f, 0.3f, 1});
    draw_text(lesson_marks.heading, align_centre, centre, e.top - 16 * k,
              text_scaled() ? fitted_text_size(grown(6), lesson_marks.heading.size(), room) : 6);
    double y = e.top - lesson_prompt_top * k;
    set_colour({1, 1, 1, 0.95f});
    for (const std::string& line : lesson_marks.prompt) {
        draw_text(line, align_centre, centre, y,
                  fitted_text_size(grown(lesson_text_size), std::max<size_t>(line.size(), 1), room));
        y -= spacing;
    }
    set_colour({0.2f, 1, 0.6f, 0.9f});
    draw_text(lesson_marks.progress, align_centre, centre, y,
              text_scaled() ? fitted_text_size(grown(lesson_text_size), lesson_marks.progress.size(), room)
                            : lesson_text_size);
    if (lesson_marks.well_done) draw_lesson_well_done(centre, room);
    set_colour({0.4f, 0.8f, 1, 0.8f});
    const std::string leave = "LESSON - NOT SCORED   ESC: LEAVE";
    const double leave_size = grown_in_main_view(leave, 5);
    draw_text(leave, align_centre, main_view_middle(), e.bottom + (text_scaled() ? 8 + leave_size : 14),
              leave_size);
}

void draw_play_screen() {
    const TScreenExtent e = screen_extent();
    draw_moved(0, e.top - 480, [] {
        draw_lower_message();
        draw_score_panel();
        if (race_marks.shown) draw_race_marks();
    });
    draw_menu_button();
    if (recorded_rules().mark == TKindMark::practice) draw_practice_mark();
    if (recorded_rules().mark == TKindMark::daily) draw_daily_mark();
    if (game_rules().mark == TKindMark::lesson) draw_lesson_marks();
    if (game_rules().mark == TKindMark::puzzle) draw_puzzle_mark();
    // Larger, over the middle of the well's view, clear of the HUD column's pictures.
    draw_moved((text_scaled() ? main_view_middle() : (e.left + e.right) / 2) - 400,
               (e.bottom + e.top) / 2 - 240, draw_upper_message);
    draw_next_piece_preview();
}

// What the game was made of, under the menu's BACK TO TITLE; larger text keeps them under it.
void draw_game_figures() {
    const std::array<std::string, 3> figures = game_figure_lines(game.figures);
    double y = figure_lines_top, size = figure_text_size, spacing = figure_line_spacing;
    const TMenuPlaces places = placed_menu(screen_extent());
    if (text_scaled() && !places.items.empty()) {
        size = grown(figure_text_size);
        for (const std::string& line : figures)
            size = std::min(size, grown_to_fit(line, figure_text_size));
        spacing = 2.6 * size;
        y = places.items[0].y - places.items[0].size - 0.6 * size - size;
    }
    set_colour({1, 1, 1, 0.85f});
    for (size_t k = 0; k < figures.size(); ++k)
        draw_text(figures[k], align_centre, 400, y - spacing * static_cast<double>(k), size);
}

// A line of the game-over screen: its gaps from the middle grow with the text.
void draw_game_over_line(const std::string& text, double design_y, double size) {
    draw_text(text, align_centre, 400, 240 + (design_y - 240) * text_scale(), grown_to_fit(text, size));
}

// A puzzle's end: solved with how many pieces and the stars, or not.
void draw_puzzle_over_lines() {
    const TPuzzlesPage& p = puzzles_page;
    const bool solved = puzzle_run.outcome == puzzle_solved;
    std::string line = "THE GOAL WAS NOT REACHED WITH THESE PIECES";
    if (solved && p.pack >= 0 && p.puzzle >= 0)
        line = "SOLVED WITH " + std::to_string(puzzle_run.pieces_used) +
               (puzzle_run.pieces_used == 1 ? " PIECE: " : " PIECES: ") +
               stars_text(puzzle_stars(p.packs[p.pack].puzzles[p.puzzle], puzzle_run.pieces_used));
    set_colour(solved ? TRgbaF{0.3f, 1, 0.2f, 1} : TRgbaF{1, 0.5f, 0.2f, 0.9f});
    draw_game_over_line(line, 240, 7);
}

void draw_game_over_screen() {
    draw_veil_down({0.1f, 0.6f, 0.9f, 0.3f}, {0, 0, 0.6f, 0.3f});
    set_colour({0.6f, 0.8f, 0.2f, 0.8f});
    const bool puzzle = recorded_kind() == TGameKind::puzzle;
    const bool solved = puzzle_run.outcome == puzzle_solved;
    draw_game_over_line(!puzzle ? "GAME OVER!" : solved ? "PUZZLE SOLVED!" : "PUZZLE FAILED", 340, 18);
    // In the HUD's gold, in the gap between the title and the table's line.
    set_colour({1, 0.9f, 0.3f, 1});
    draw_game_over_line(game_summary_line(game.score, game.level, game.layers_cleared), 290, 6);
    if (front.on_high_score_table) {
        set_colour({0.3f, 1, 0.2f, 1});
        draw_game_over_line("YOU ARE ON THE HIGH SCORE TABLE! ENTER YOUR NAME:", 250, 7);
        set_colour({0.4f, 0.7f, 1, 1});
        const bool cursor = name_cursor_shown(game.tick_count, calm_motion());
        draw_game_over_line(name_entry_line(settings.player_name, cursor), 210, 11);
    } else if (puzzle) {
        draw_puzzle_over_lines();
    } else if (front.practice_game) {
        set_colour({0.4f, 0.8f, 1, 0.9f});
        draw_game_over_line("PRACTICE GAME: NOT SCORED", 240, 7);
    } else if (recorded_rules().kind == TGameKind::daily) {
        set_colour({1, 0.8f, 0.3f, 0.9f});
        draw_game_over_line("DAILY CHALLENGE " + date_text(daily_game.day) + ": SCORED", 240, 7);
    } else {
        set_colour({1, 0.3f, 0.2f, 0.8f});
        draw_game_over_line("YOU'RE NOT ON THE HIGH SCORE TABLE", 240, 7);
    }
    if (!race_marks.result_line.empty()) {
        if (race_marks.lead > 0)
            set_colour({0.3f, 1, 0.2f, 1});
        else if (race_marks.lead < 0)
            set_colour({1, 0.5f, 0.2f, 1});
        else
            set_colour({1, 0.9f, 0.3f, 1});
        draw_game_over_line(race_marks.result_line, race_result_y, race_result_size);
    }
    if (!puzzle) draw_game_figures(); // a puzzle's end tells its pieces; its menu has two items
    draw_menu(screen_extent());
}

void draw_title_message() {
    const int32_t ticks = front.menu_message_ticks;
    if (ticks <= 0) return;
    draw_title_message_band(ticks);
    const TScreenExtent e = screen_extent();
    draw_zooming_message(front.menu_message, ticks, e.right - e.left - 16);
}

// A page's note under its heading; larger, it stands right under the heading.
double page_note_y(double design_y, double size) {
    return text_scaled() ? scaled_heading_y - scaled_heading_size(text_scale()) - 6 - grown(size) : design_y;
}

// The column names over the rows, or the note of an empty folder.
void draw_replays_page_note() {
    set_colour({1, 0.6f, 0.1f, 0.9f});
    const std::string& note = replay_marks.page_note;
    const double y = page_note_y(410, replays_page_text_size);
    if (!text_scaled()) {
        draw_text(note, align_left, replays_page_column_x, y, replays_page_text_size);
        return;
    }
    const TMenuPlaces places = placed_menu(screen_extent());
    const bool rows = !front.menu_items.empty() && front.menu_items[0].size == replays_page_text_size;
    if (rows) { // over the rows' columns as they grew
        draw_text(note, align_left, places.items[0].x, y, places.items[0].size);
        return;
    }
    const TScreenExtent e = screen_extent();
    draw_text(note, align_centre, (e.left + e.right) / 2, y, grown_to_fit(note, replays_page_text_size));
}

void draw_lesson_page_note() {
    set_colour({1, 0.6f, 0.1f, 0.9f});
    draw_text(lesson_marks.page_note, align_centre, 400, page_note_y(400, 5),
              grown_to_fit(lesson_marks.page_note, 5));
}

void draw_puzzles_page_note() {
    set_colour({1, 0.8f, 0.3f, 0.9f});
    draw_text(puzzles_page.note, align_centre, 400, page_note_y(400, 5), grown_to_fit(puzzles_page.note, 5));
}

// Where the first start's invitation to HOW TO PLAY stands.
constexpr double invitation_y = 275;

// The foot of the title screen at 100 %: the maker's line with the key hints at its ends.
void draw_footer_as_designed(bool hints) {
    const double footer_y = screen_extent().bottom + 20;
    set_colour({1, 1, 0.4f, 0.7f});
    draw_text(footer_text, align_centre, 400, footer_y, 5);
    if (!hints) return;
    // Under the menu, in the green of its items, apart from the footer's gold.
    set_colour({0.2f, 1, 0.6f, 0.8f});
    draw_text(controls_hint_text, align_left, controls_hint_x, footer_y, 5);
    draw_text(replays_hint_text, align_right, 800 - controls_hint_x, footer_y, 5);
    draw_text(lesson_hint_text, align_right, 800 - controls_hint_x, footer_y + hint_spacing, 5);
    draw_text(how_to_play_hint_text, align_right, 800 - controls_hint_x, footer_y + 2 * hint_spacing, 5);
    // Beside the lesson's key: a line higher, the page of the best players scrolls behind it.
    draw_text(statistics_hint_text, align_right, statistics_hint_right, footer_y + hint_spacing, 5);
    draw_text(daily_hint_text, align_right, statistics_hint_right, footer_y + 2 * hint_spacing, 5);
    draw_text(puzzles_hint_text, align_right, statistics_hint_right - 200, footer_y + 2 * hint_spacing, 5);
}

// Larger: the maker's line alone at the foot, keeping its size, and the hints grown in two rows
// over it at the window's edges.
void draw_scaled_footer(bool hints) {
    const TScreenExtent e = screen_extent();
    const double maker_top = scaled_footer_top(text_scale(), e, false);
    set_colour({1, 1, 0.4f, 0.7f});
    draw_text(footer_text, align_centre, (e.left + e.right) / 2, maker_top - 5,
              fitted_text_size(5, std::string(footer_text).size(), e.right - e.left - 16));
    if (!hints) return;
    const double size = grown(5), first_row = maker_top + 4 + size, second_row = first_row + 2 * size + 4;
    const double left = e.left + 8 + size, right = e.right - 8 - size;
    set_colour({0.2f, 1, 0.6f, 0.8f});
    draw_text(controls_hint_text, align_left, left, first_row, size);
    draw_text(replays_hint_text, align_right, right, first_row, size);
    draw_text(how_to_play_hint_text, align_left, left, second_row, size);
    draw_text(lesson_hint_text, align_right, right, second_row, size);
    const double controls_right = left - size + 2 * size * double(std::string(controls_hint_text).size());
    const double replays_left = right + size - 2 * size * double(std::string(replays_hint_text).size());
    // Between the ends of each row, a character's width clear of them: statistics and the puzzles
    // share the first row's middle, the daily challenge has the second's.
    const double first_half = (replays_left - controls_right) / 2;
    draw_text(statistics_hint_text, align_centre, controls_right + first_half / 2, first_row,
              fitted_text_size(size, std::string(statistics_hint_text).size(), first_half - 3 * size));
    draw_text(puzzles_hint_text, align_centre, replays_left - first_half / 2, first_row,
              fitted_text_size(size, std::string(puzzles_hint_text).size(), first_half - 3 * size));
    const double how_right = left - size + 2 * size * double(std::string(how_to_play_hint_text).size());
    const double lesson_left = right + size - 2 * size * double(std::string(lesson_hint_text).size());
    draw_text(daily_hint_text, align_centre, (how_right + lesson_left) / 2, second_row,
              fitted_text_size(size, std::string(daily_hint_text).size(), lesson_left - how_right - 4 * size));
}

void draw_title_screen() {
    draw_veil_down({0.6f, 0.4f, 0.1f, 0.7f}, {0.3f, 0.3f, 0.3f, 0.6f});
    const TPage page = page_up();
    switch (page) {
    case TPage::replays:
        draw_menu_heading("REPLAYS");
        draw_replays_page_note();
        break;
    case TPage::lesson:
        draw_menu_heading("LEARN TO PLAY");
        draw_lesson_page_note();
        break;
    case TPage::how_to_play:
        draw_menu_heading("HOW TO PLAY");
        draw_how_to_play_page(screen_extent(), text_scale());
        break;
    case TPage::statistics:
        draw_menu_heading("STATISTICS");
        draw_statistics_page();
        break;
    case TPage::puzzles:
        draw_menu_heading("PUZZLES");
        draw_puzzles_page_note();
        break;
    case TPage::daily:
        draw_menu_heading("DAILY CHALLENGE");
        draw_daily_page();
        break;
    case TPage::controls:
        draw_menu_heading("CONTROLS");
        draw_controls_texts();
        break;
    case TPage::options:
        draw_menu_heading("OPTIONS");
        break;
    case TPage::more_options:
        draw_menu_heading("MORE OPTIONS");
        break;
    default:
        draw_title_logo();
        break;
    }
    draw_menu(screen_extent());
    const bool title_menu = page == TPage::title_menu;
    const bool invitation = title_menu && how_to_play.first_start && front.menu_message_ticks <= 0;
    if (title_menu && !text_scaled()) // right of the menu, between the invitation and the key hints
        draw_scroller(placed_menu(screen_extent()).right + 8, invitation ? invitation_y - 6 - 4 : 480,
                      screen_extent().bottom + 20 + 2 * hint_spacing + 5 + 4);
    if (title_menu && text_scaled())
        draw_scaled_scroller(screen_extent(), menu_room(text_scale(), screen_extent()).right + 16);
    draw_title_message();
    if (text_scaled())
        draw_scaled_footer(title_menu);
    else
        draw_footer_as_designed(title_menu);
    if (invitation) {
        set_colour({1, 1, 1, blink_alpha(blink_invitation)});
        draw_text(first_start_invitation_text, align_centre, 400, invitation_y,
                  grown_to_fit(first_start_invitation_text, 6));
    }
}

// Over whatever the watched game shows, at the top: the mark, the time line and the keys.
void draw_replay_marks() {
    enter_flat_screen(); // the play screen ends in the next piece's depth scene
    const TScreenExtent e = screen_extent();
    const double k = text_scale();
    set_colour({1, 0.25f, 0.2f, blink_alpha(blink_watch_mark)});
    draw_text("REPLAY", align_centre, main_view_middle(), e.top - 22 * k, grown_in_main_view("REPLAY", 11));
    set_colour({1, 1, 1, 0.9f});
    draw_text(replay_marks.time_line, align_centre, main_view_middle(), e.top - 46 * k,
              grown_in_main_view(replay_marks.time_line, 6));
    set_colour({1, 0.8f, 0.2f, 1});
    draw_text(replay_marks.differs_line, align_centre, main_view_middle(), e.top - 62 * k,
              grown_in_main_view(replay_marks.differs_line, 4));
    set_colour({0.2f, 1, 0.6f, 0.8f});
    // At the foot, right of the layer bar: the pause menu's heading has the top.
    const double left = hud_pictures_right() + 6, room = e.right - left - 8;
    for (const auto& [line, y] :
         {std::pair{&replay_marks.controls_line, 26 * k}, {&replay_marks.leave_line, 14 * k}}) {
        const double size = fitted_text_size(grown(4), line->size(), room);
        draw_text(*line, align_left, left + size, e.bottom + y, size);
    }
}

// Over the demo game: the mark at the top, and at the foot, where the title's footer line stands,
// how to go back.
void draw_demo_marks() {
    enter_flat_screen(); // the play screen ends in the next piece's depth scene
    const TScreenExtent e = screen_extent();
    set_colour({1, 0.25f, 0.2f, blink_alpha(blink_watch_mark)});
    draw_text("DEMO", align_centre, main_view_middle(), e.top - 22 * text_scale(),
              grown_in_main_view("DEMO", 11));
    set_colour({1, 1, 0.4f, 0.7f});
    draw_text(demo_leave_text, align_centre, main_view_middle(), e.bottom + 20 * text_scale(),
              grown_in_main_view(demo_leave_text, 5));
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
    if (replay_viewing()) draw_replay_marks();
    if (game_rules().mark == TKindMark::demo) draw_demo_marks();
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
