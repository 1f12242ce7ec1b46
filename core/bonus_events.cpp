/*
 * Carries out the random bonus events and bomb explosions on the well in the game state.
 * bonus_event chooses its branch from random_int(5), with any value above 3 taking the earthquake
 * branch. Three branches change well cells directly and then call finish_moving_event, which
 * refreshes the well views, puts play in ps_settling_event, shows a warning and plays the bonus
 * sound. The other two hand over to spawn_piece. explode empties a cube of cells around a centre,
 * pushes the filled cells near it up or down, and adds screen shake, particles and a sound.
 */
#include "core/bonus_events.h"

#include "base/random.h"
#include "core/game_state.h"
#include "core/messages.h"
#include "core/particles.h"
#include "core/pieces.h"
#include "core/well_views.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A column that cannot be used is replaced by a new draw up to this many times before the step is
// given up.
constexpr int32_t column_attempts = 10;

struct TColumn {
    int32_t x, z;
};

// x is drawn in its own statement before z, which fixes the order of the two random draws.
TColumn draw_column() {
    const int32_t x = random_int(game.well_size_x);
    return {x, random_int(game.well_size_z)};
}

int32_t draw_block_count() {
    return 1 + random_int(20);
}

TWellCell& cell_at(int32_t x, int32_t y, int32_t z) {
    return game.well[z][y][x];
}

// y of the topmost filled cell of the column, or -1.
int32_t column_top(TColumn column) {
    // Scans from the top down, so the first filled cell met is the highest one.
    for (int32_t y = game.well_size_y - 1; y >= 0; --y)
        if (cell_at(column.x, y, column.z).filled) return y;
    return -1;
}

void drop_in_block() {
    TColumn column{};
    int32_t top = 0;
    bool usable = false;
    // A column is usable only when its top is below well_size_y - 3. For example, in a 12-high
    // well the top may be at most 8, so the new block goes to 9 and rows 10 and 11 stay empty.
    for (int32_t attempt = 0; attempt < column_attempts && !usable; ++attempt) {
        column = draw_column();
        top = column_top(column);
        usable = top < game.well_size_y - 3;
    }
    // If ten columns in a row are unusable, this block is skipped rather than forced in.
    if (!usable) return;
    TWellCell& cell = cell_at(column.x, top + 1, column.z);
    cell.filled = true;
    cell.colour = static_cast<uint8_t>(random_int(8));
    // The cell is placed at top + 1, but its shown position starts at the well's top row.
    cell.shown_x = column.x;
    cell.shown_y = game.well_size_y - 1;
    cell.shown_z = column.z;
    cell.fall_speed = -(random_real() / 4);
    cell.spin_a = 90 * random_int(4);
    cell.spin_b = 90 * random_int(4);
    cell.vanish_countdown = 0;
    cell.vanish_ticks = 0;
}

void mark_one_to_disappear() {
    // Only one column is drawn, with no retry. If the column has no filled cell without a
    // countdown, nothing is marked; otherwise the highest such cell is marked.
    const TColumn column = draw_column();
    for (int32_t y = game.well_size_y - 1; y >= 0; --y) {
        TWellCell& cell = cell_at(column.x, y, column.z);
        if (cell.filled && cell.vanish_countdown == 0) {
            cell.vanish_countdown = 40 - random_int(20);
            cell.vanish_kind = 2;
            return;
        }
    }
}

// A filled cell with an empty cell below it drops down its column.
void shake_one_loose() {
    for (int32_t attempt = 0; attempt < column_attempts; ++attempt) {
        const TColumn column = draw_column();
        // y starts at 1 so that y - 1 exists. A cell qualifies only if it is filled and the cell
        // below it is empty.
        const int32_t y = 1 + random_int(game.well_size_y - 1);
        if (!cell_at(column.x, y, column.z).filled || cell_at(column.x, y - 1, column.z).filled) continue;
        int32_t below = y - 1;
        // Walks down to the first filled cell or the floor. For example, with cells 0 and 5
        // filled, 1 to 4 empty and y = 5, below stops at 0, which is filled, so the block lands at
        // 1; with an empty floor it lands at 0.
        while (below > 0 && !cell_at(column.x, below, column.z).filled)
            --below;
        const int32_t landing = cell_at(column.x, below, column.z).filled ? below + 1 : below;
        // The whole cell, including its shown position, is copied to the landing cell; the source
        // is then only marked empty.
        cell_at(column.x, landing, column.z) = cell_at(column.x, y, column.z);
        cell_at(column.x, y, column.z).filled = false;
        return;
    }
}

void finish_moving_event(const std::string& message) {
    update_well_views();
    game.play_state = ps_settling_event;
    show_message(message);
    play_sound(Sound::bonus, true, 0, 0, 0, 0);
}

void emit_blast(int32_t centre_x, int32_t centre_y, int32_t centre_z, int32_t radius) {
    // Each step of radius adds 10 particles: radius 2 gives 20 on top of 1 + random_int(10).
    const int32_t count = 1 + random_int(10) + 10 * radius;
    for (int32_t i = 0; i < count; ++i) {
        // Particles start within half a cell of the centre on each axis, with high red, middling
        // green and little blue.
        const double x = centre_x + (random_real() - 0.5);
        const double y = centre_y + (random_real() - 0.5);
        const double z = centre_z + (random_real() - 0.5);
        const double size_factor = 1 + 0.5 * random_real();
        const double red = 1 - 0.2 * random_real();
        const double green = 0.8 - 0.4 * random_real();
        const double blue = 0.01 + 0.1 * random_real();
        emit_blast_particle(x, y, z, size_factor, red, green, blue);
    }
}

// Calls visit for every well cell within reach of the centre along each axis.
template <typename F> void for_each_cell_near(int32_t cx, int32_t cy, int32_t cz, int32_t reach, F&& visit) {
    // Bounds are clamped to the well, so a centre near a wall visits only the cells inside it. The
    // region is a cube, not a sphere.
    for (int32_t z = std::max(0, cz - reach); z <= std::min(game.well_size_z - 1, cz + reach); ++z)
        for (int32_t y = std::max(0, cy - reach); y <= std::min(game.well_size_y - 1, cy + reach); ++y)
            for (int32_t x = std::max(0, cx - reach); x <= std::min(game.well_size_x - 1, cx + reach); ++x)
                visit(game.well[z][y][x], x, y, z);
}

} // namespace

void bonus_event() {
    ++game.figures.bonus_events;
    switch (random_int(5)) {
    case 0: {
        const int32_t count = draw_block_count();
        for (int32_t i = 0; i < count; ++i)
            drop_in_block();
        finish_moving_event("WARNING! FALLING BLOCKS!!");
        break;
    }
    case 1: {
        const int32_t count = draw_block_count();
        for (int32_t i = 0; i < count; ++i)
            mark_one_to_disappear();
        finish_moving_event("WARNING! DISAPPEARING!!");
        break;
    }
    case 2:
        // Cases 2 and 3 pass 1 and 2 to spawn_piece and show no warning here.
        spawn_piece(1);
        break;
    case 3:
        spawn_piece(2);
        break;
    default: {
        const int32_t count = draw_block_count();
        for (int32_t i = 0; i < count; ++i)
            shake_one_loose();
        // Shake is added rather than set, so events close together build on each other.
        game.shake_amount += 4;
        game.shake_ticks += 60;
        finish_moving_event("WARNING! EARTHQUAKE!!");
        break;
    }
    }
}

void explode(int32_t centre_x, int32_t centre_y, int32_t centre_z, int32_t radius) {
    game.shake_amount += radius;
    game.shake_ticks += 10;
    emit_blast(centre_x, centre_y, centre_z, radius);
    // First every cell within radius on each axis is emptied. Then the cells out to radius + 2
    // that are still filled get pushed.
    for_each_cell_near(centre_x, centre_y, centre_z, radius,
                       [](TWellCell& cell, int32_t, int32_t, int32_t) { cell.filled = false; });
    for_each_cell_near(centre_x, centre_y, centre_z, radius + 2,
                       [&](TWellCell& cell, int32_t x, int32_t y, int32_t z) {
                           // The centre cell is skipped; the first pass has emptied it in any
                           // case.
                           if (!cell.filled || (x == centre_x && y == centre_y && z == centre_z)) return;
                           const int32_t dx = x - centre_x, dy = y - centre_y, dz = z - centre_z;
                           // The root of the exact sum: std::hypot rounds differently.
                           const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
                           // The push falls off linearly with distance. With radius 1, a cell 2
                           // straight above gets (6 - 2) / 10 = 0.4, so its fall_speed rises by
                           // 0.4 and its shown_y by 0.08.
                           const double push = (2 * radius + 4 - distance) / 10;
                           if (push <= 0) return;
                           // Cells below the centre get the negative sign; cells level with or
                           // above it get the positive one.
                           const double direction = y < centre_y ? -1 : 1;
                           cell.fall_speed += direction * push;
                           cell.shown_y += direction * push / 5;
                       });
    play_sound(Sound::explosion, true, 2.0 * centre_x, 2.0 * centre_y, 2.0 * centre_z, 0);
}
