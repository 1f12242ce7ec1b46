#include "render/settled_layers.h"

#include "assets/model_table.h"
#include "assets/textures.h"
#include "base/texture_names.h"
#include "core/game_state.h"
#include "frontend/front_state.h"
#include "render/cube_material.h"
#include "render/depth_aids.h"
#include "render/render_state.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

namespace {

constexpr int32_t rebuilds_per_frame = 2;

// A cell's entry in a layer's key: -1 empty, else its colour, both quarter turns and its covered
// sides (below).
constexpr int32_t empty_cell = -1;

int32_t quarter_turns(int32_t degrees) {
    return ((degrees / 90) % 4 + 4) % 4;
}

// Cubes in a layer drawn from its lists stand in their columns, opaque and still but for one
// fall the whole layer shares; a full layer's cubes glow alike as they vanish.
bool fits_layer_lists(const TWellCell& c, int32_t x, int32_t z) {
    return c.appear >= 1 && c.shown_x == x && c.shown_z == z && c.spin_a % 90 == 0 && c.spin_b % 90 == 0;
}

bool vanish_alike(const TWellCell& a, const TWellCell& b) {
    return a.vanish_countdown == b.vanish_countdown && a.vanish_ticks == b.vanish_ticks;
}

// Where the layer's cubes are shown, when all of them can be drawn from its lists: the height
// they have fallen to (the layer's own when still); nothing when some cube moves or vanishes on
// its own.
std::optional<double> layer_height(int32_t y) {
    const TWellCell* first = nullptr;
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            const TWellCell& c = game.well[z][y][x];
            if (!c.filled) continue;
            if (!fits_layer_lists(c, x, z) ||
                (first && (first->shown_y != c.shown_y || !vanish_alike(*first, c))))
                return std::nullopt;
            if (!first) first = &c;
        }
    return first ? first->shown_y : double(y);
}

// The vanishing of the layer's cubes, all alike (none when it has none).
TWellCell layer_vanish(int32_t y) {
    for (const auto& layer : game.well)
        for (const TWellCell& c : layer[y])
            if (c.filled) {
                TWellCell vanish;
                vanish.vanish_countdown = c.vanish_countdown;
                vanish.vanish_ticks = c.vanish_ticks;
                return vanish;
            }
    return {};
}

bool translucent_cube_in(int32_t y) {
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            const TWellCell& c = game.well[z][y][x];
            if (c.filled && c.appear < 1) return true;
        }
    return false;
}

// The layers below this one may be drawn from lists. A cube fading in is see-through and must
// come after every cube above it that lies behind it, as the loose cubes go from the bottom up;
// the slow reveal draws no cube past its cursor.
int32_t layers_for_lists() {
    int32_t end = std::min(game.well_size_y, first_faint_layer());
    if (game.play_state == ps_slow_reveal) end = std::min(end, game.reveal_y);
    for (int32_t y = 0; y < end; ++y)
        if (translucent_cube_in(y)) return y;
    return end;
}

// A cell's entry in its layer's key marks each of its 26 neighbours that covers it: a cube drawn
// from lists too, opaque and at the same fall, or a hole closed in by such cubes. The cubes stand
// apart by a thin gap (the model is smaller than its cell): a triangle covered on every side it
// faces is seen only through those gaps, by a ray running within a few degrees of their plane.
constexpr int32_t covered_shift = 7;

constexpr int32_t neighbour_bit(int32_t dx, int32_t dy, int32_t dz) {
    return (dx + 1) + 3 * (dy + 1) + 9 * (dz + 1);
}

// This frame's settled layers: where each layer drawn from lists is shown (nothing for a layer
// drawn cube by cube; the heights end below the first layer that may not be drawn from lists),
// and which cells the eye can reach from outside the stack through cells without such cubes, by
// faces, edges or corners.
struct TStack {
    std::vector<std::optional<double>> heights;
    std::vector<bool> reached; // by cell, z then y then x
};

size_t cell_index(int32_t x, int32_t y, int32_t z) {
    return (size_t(z) * size_t(game.well_size_y) + size_t(y)) * size_t(game.well_size_x) + size_t(x);
}

// Falls are compared within rounding: layers falling together are shown at heights y + 1 - fall.
bool same_fall(const TStack& stack, int32_t y, int32_t other) {
    return index_inside(other, stack.heights.size()) && stack.heights[other] &&
           std::abs((*stack.heights[other] - other) - (*stack.heights[y] - y)) <= 1e-9;
}

bool list_cube(const TStack& stack, int32_t x, int32_t y, int32_t z) {
    return index_inside(y, stack.heights.size()) && stack.heights[y] && game.well[z][y][x].filled;
}

// A settled layer falling apart from the one above or below it: the gap between them opens to
// the sides.
bool parting(const TStack& stack, int32_t y) {
    if (!index_inside(y, stack.heights.size()) || !stack.heights[y]) return false;
    for (const int32_t other : {y - 1, y + 1})
        if (index_inside(other, stack.heights.size()) && stack.heights[other] && !same_fall(stack, y, other))
            return true;
    return false;
}

// The cells open to the eye: from every cell on the well's sides and top without a cube drawn
// from lists, and from those of two settled layers falling apart, through such cells.
std::vector<bool> reached_cells(const TStack& stack) {
    const int32_t w = game.well_size_x, h = game.well_size_y, d = game.well_size_z;
    std::vector<bool> reached(size_t(w) * size_t(h) * size_t(d), false);
    std::vector<std::array<int32_t, 3>> queue;
    const auto reach = [&](int32_t x, int32_t y, int32_t z) {
        if (!index_inside(x, size_t(w)) || !index_inside(y, size_t(h)) || !index_inside(z, size_t(d)) ||
            reached[cell_index(x, y, z)] || list_cube(stack, x, y, z))
            return;
        reached[cell_index(x, y, z)] = true;
        queue.push_back({x, y, z});
    };
    for (int32_t y = 0; y < h; ++y) {
        const bool apart = parting(stack, y);
        for (int32_t z = 0; z < d; ++z)
            for (int32_t x = 0; x < w; ++x)
                if (apart || y == h - 1 || x == 0 || x == w - 1 || z == 0 || z == d - 1) reach(x, y, z);
    }
    for (size_t next = 0; next < queue.size(); ++next) {
        const auto [x, y, z] = queue[next];
        for (int32_t dz = -1; dz <= 1; ++dz)
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    reach(x + dx, y + dy, z + dz);
    }
    return reached;
}

bool covers(const TStack& stack, int32_t y, int32_t nx, int32_t ny, int32_t nz) {
    if (!index_inside(nx, size_t(game.well_size_x)) || !index_inside(nz, size_t(game.well_size_z)) ||
        !same_fall(stack, y, ny))
        return false;
    return game.well[nz][ny][nx].filled || !stack.reached[cell_index(nx, ny, nz)];
}

int64_t covered_neighbours(const TStack& stack, int32_t x, int32_t y, int32_t z) {
    int64_t covered = 0;
    for (int32_t dz = -1; dz <= 1; ++dz)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if ((dx != 0 || dy != 0 || dz != 0) && covers(stack, y, x + dx, y + dy, z + dz))
                    covered |= int64_t(1) << neighbour_bit(dx, dy, dz);
    return covered;
}

// The well's width, then an entry per cell: a well of other width and depth may have as many
// cells.
std::vector<int64_t> layer_key(const TStack& stack, int32_t y) {
    std::vector<int64_t> key{game.well_size_x};
    key.reserve(1 + size_t(game.well_size_x) * game.well_size_z);
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            const TWellCell& c = game.well[z][y][x];
            key.push_back(c.filled ? c.colour | quarter_turns(c.spin_a) << 3 | quarter_turns(c.spin_b) << 5 |
                                         covered_neighbours(stack, x, y, z) << covered_shift
                                   : empty_cell);
        }
    return key;
}

// Cosine and sine of a quarter turn, exact.
constexpr int32_t turn_cos[4] = {1, 0, -1, 0}, turn_sin[4] = {0, 1, 0, -1};

// What glRotate(b, 0, 1, 0) and then glRotate(a, 1, 0, 0) make of a point or a normal.
std::array<float, 3> turned(const std::array<float, 3>& v, int32_t a, int32_t b) {
    const float cb = float(turn_cos[b]), sb = float(turn_sin[b]);
    const float x = cb * v[0] + sb * v[2], y = v[1], z = -sb * v[0] + cb * v[2];
    const float ca = float(turn_cos[a]), sa = float(turn_sin[a]);
    return {x, ca * y - sa * z, sa * y + ca * z};
}

// A triangle lies toward the sides of its cube (one or both along an axis) that its corners are
// past this far from the middle: the faces, bevels and corners of the cube models all are.
constexpr float leaning = 0.3f;

// The group of a triangle of a cell turned a and b quarter turns, with its covered neighbours:
// buried when every neighbour on the sides it lies toward is covered.
int32_t triangle_group(const TOBJModel& model, const TOBJFace& face, int32_t a, int32_t b, int64_t covered) {
    if (covered == 0) return group_shown;
    std::array<int32_t, 3> low{}, high{};
    for (int32_t c = 0; c < 3; ++c) {
        if (!index_inside(face.vertex_index[c], model.vertices.size())) return group_shown;
        const auto v = turned(model.vertices[face.vertex_index[c]], a, b);
        for (int32_t axis = 0; axis < 3; ++axis) {
            if (v[axis] > leaning) high[axis] = 1;
            if (v[axis] < -leaning) low[axis] = -1;
        }
    }
    for (int32_t dz = low[2]; dz <= high[2]; ++dz)
        for (int32_t dy = low[1]; dy <= high[1]; ++dy)
            for (int32_t dx = low[0]; dx <= high[0]; ++dx)
                if ((dx != 0 || dy != 0 || dz != 0) && (covered >> neighbour_bit(dx, dy, dz) & 1) == 0)
                    return group_shown;
    return group_buried;
}

// The groups of a cell's triangles, in the model's order, by its turns and covered neighbours:
// most cells of a layer share them.
using TGroupMemo = std::map<int64_t, std::vector<int8_t>>;

const std::vector<int8_t>& triangle_groups(TGroupMemo& memo, const TOBJModel& model, int64_t key) {
    auto [at, added] = memo.try_emplace(key >> 3);
    if (added) {
        const int32_t a = (key >> 3) & 3, b = (key >> 5) & 3;
        for (const TOBJGroup& group : model.groups)
            for (const TOBJFace& face : group.faces)
                at->second.push_back(int8_t(triangle_group(model, face, a, b, key >> covered_shift)));
    }
    return at->second;
}

// The cube model's triangles of one group for one cell, placed and turned as the cube list would
// draw them, at height 0 (the layer's lists are drawn raised to wherever the layer is shown).
// Returns how many it gave.
int32_t emit_cube(const TOBJModel& model, int32_t x, int32_t z, int64_t key,
                  const std::vector<int8_t>& groups, int32_t wanted) {
    const int32_t a = (key >> 3) & 3, b = (key >> 5) & 3;
    int32_t given = 0;
    size_t index = 0;
    for (const TOBJGroup& group : model.groups)
        for (const TOBJFace& face : group.faces) {
            if (groups[index++] != wanted) continue;
            ++given;
            for (int32_t c = 0; c < 3; ++c) {
                if (index_inside(face.texcoord_index[c], model.texcoords.size()))
                    glTexCoord2fv(model.texcoords[face.texcoord_index[c]].data());
                if (index_inside(face.normal_index[c], model.normals.size()))
                    glNormal3fv(turned(model.normals[face.normal_index[c]], a, b).data());
                if (index_inside(face.vertex_index[c], model.vertices.size())) {
                    const auto v = turned(model.vertices[face.vertex_index[c]], a, b);
                    glVertex3f(v[0] + float(x), v[1], v[2] + float(z));
                }
            }
        }
    return given;
}

// False for a layer without cubes, which needs no list.
bool build_layer_lists(TLayerLists& layer, std::vector<int64_t> key, int32_t model) {
    const TOBJModel& cubes = models[model].model;
    TGroupMemo memo;
    for (int32_t group = 0; group < layer_list_groups; ++group)
        for (int32_t colour = 0; colour < 8; ++colour) {
            uint32_t& list = layer.lists[group][colour];
            const bool used = std::any_of(key.begin() + 1, key.end(), [colour](int64_t k) {
                return k != empty_cell && (k & 7) == colour;
            });
            if (!used) {
                if (list != 0) glDeleteLists(list, 1);
                list = 0;
                continue;
            }
            if (list == 0) list = glGenLists(1);
            glNewList(list, GL_COMPILE);
            glBegin(GL_TRIANGLES);
            int32_t given = 0;
            for (int32_t z = 0, i = 1; z < game.well_size_z; ++z)
                for (int32_t x = 0; x < game.well_size_x; ++x, ++i)
                    if (key[i] != empty_cell && (key[i] & 7) == colour)
                        given += emit_cube(cubes, x, z, key[i], triangle_groups(memo, cubes, key[i]), group);
            glEnd();
            glEndList();
            if (given == 0) {
                glDeleteLists(list, 1);
                list = 0;
            }
        }
    layer.key = std::move(key);
    layer.model = model;
    return std::any_of(layer.lists.begin(), layer.lists.end(), [](const auto& lists) {
        return std::any_of(lists.begin(), lists.end(), [](uint32_t list) { return list != 0; });
    });
}

void delete_layer_lists(TLayerLists& layer) {
    for (const auto& lists : layer.lists)
        for (uint32_t list : lists)
            if (list != 0) glDeleteLists(list, 1);
    layer = {};
}

// Through the gaps between covered cubes the eye reaches a buried triangle only along a ray within
// atan(gap / 0.93) of the gap's plane (the neighbours around it leave at least 0.93 of gap between
// the triangle and the nearest opening): 8 degrees for the bevelled cube, 11 for the plain one.
const double gap_sight = std::sin(15.0 * std::numbers::pi / 180.0);

// True when some ray of the current view that meets the well's box runs within gap_sight of a
// plane square to one of its axes: then the buried triangles may show and are drawn.
bool view_sees_along_gaps() {
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool parallel = projection[3] == 0 && projection[7] == 0 && projection[11] == 0;
    std::array<double, 3> r{};
    if (parallel) {
        // Every ray runs along the one through the middle of the viewport.
        const double x = viewport[0] + viewport[2] / 2.0, y = viewport[1] + viewport[3] / 2.0;
        std::array<double, 3> from{};
        if (gluUnProject(x, y, 0, model, projection, viewport, &from[0], &from[1], &from[2]) != GL_TRUE ||
            gluUnProject(x, y, 1, model, projection, viewport, &r[0], &r[1], &r[2]) != GL_TRUE)
            return true;
        for (int32_t axis = 0; axis < 3; ++axis)
            r[axis] -= from[axis];
        const double length = std::hypot(r[0], r[1], r[2]);
        return std::any_of(r.begin(), r.end(),
                           [length](double v) { return std::abs(v) < gap_sight * length; });
    }
    // The eye is where the modelview takes the origin: unprojected through no projection.
    const GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GLint unit_viewport[4] = {0, 0, 2, 2};
    if (gluUnProject(1, 1, 0.5, model, identity, unit_viewport, &r[0], &r[1], &r[2]) != GL_TRUE) return true;
    // The rays to the box's points nearest the plane through the eye square to an axis come
    // closest to it where the box is widest across the eye's other two axes.
    const std::array<double, 3> low{-0.5, -0.5, -0.5},
        high{game.well_size_x - 0.5, game.well_size_y - 0.5, game.well_size_z - 0.5};
    for (int32_t axis = 0; axis < 3; ++axis) {
        const double off = std::max({low[axis] - r[axis], r[axis] - high[axis], 0.0});
        double across = 0;
        for (int32_t other = 0; other < 3; ++other)
            if (other != axis) {
                const double far =
                    std::max(std::abs(low[other] - r[other]), std::abs(high[other] - r[other]));
                across += far * far;
            }
        if (off < gap_sight * std::hypot(off, std::sqrt(across))) return true;
    }
    return false;
}

} // namespace

void refresh_settled_layers() {
    std::vector<TLayerLists>& layers = renderer.layer_lists;
    while (layers.size() > size_t(std::max(game.well_size_y, 0))) {
        delete_layer_lists(layers.back());
        layers.pop_back();
    }
    layers.resize(size_t(std::max(game.well_size_y, 0)));
    for (TLayerLists& layer : layers)
        layer.drawn = false;
    const int32_t model = renderer.cube_lists_model;
    // The title screen shows no well: the last game's stays in its lists until a well is drawn.
    const bool well_shown = game.game_in_progress || front.game_over_screen;
    if (!well_shown || !index_inside(model, models.size())) return;
    const int32_t end = layers_for_lists();
    std::vector<std::vector<int64_t>> keys(static_cast<size_t>(end));
    TStack stack;
    stack.heights.resize(static_cast<size_t>(end));
    std::vector<bool> kept(static_cast<size_t>(end), false);
    for (int32_t y = 0; y < end; ++y)
        stack.heights[y] = layer_height(y);
    stack.reached = reached_cells(stack);
    const auto& heights = stack.heights;
    for (int32_t y = 0; y < end; ++y) {
        if (!heights[y]) continue;
        keys[y] = layer_key(stack, y);
        kept[y] = keys[y] == layers[y].key && model == layers[y].model;
    }
    int32_t rebuilt = 0;
    for (int32_t y = 0; y < end; ++y) {
        if (!heights[y]) continue;
        // After a clear the layers above move down with their cubes: their lists follow them.
        for (int32_t other = 0; other < int32_t(layers.size()) && !kept[y]; ++other) {
            const bool free = other >= end || !kept[other];
            if (other != y && free && layers[other].key == keys[y] && layers[other].model == model) {
                std::swap(layers[y], layers[other]);
                kept[y] = true;
            }
        }
        // A changed layer's lists take about as long to build as its cubes take to draw one by
        // one: the rest stay loose until the next frames.
        if (!kept[y]) {
            const bool no_cubes =
                std::all_of(keys[y].begin() + 1, keys[y].end(), [](int64_t k) { return k == empty_cell; });
            if (rebuilt == rebuilds_per_frame && !no_cubes) continue;
            if (build_layer_lists(layers[y], std::move(keys[y]), model)) ++rebuilt;
            kept[y] = true;
        }
        layers[y].drawn = true;
        layers[y].height = float(*heights[y]);
        const TWellCell vanish = layer_vanish(y);
        layers[y].vanish_countdown = vanish.vanish_countdown;
        layers[y].vanish_ticks = vanish.vanish_ticks;
    }
}

void draw_settled_layers() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1, 1, 1, 1);
    renderer.cube_material_set.reset();
    const int32_t groups = renderer.always_draw_buried || view_sees_along_gaps() ? layer_list_groups : 1;
    for (int32_t y = int32_t(renderer.layer_lists.size()) - 1; y >= 0; --y) {
        const TLayerLists& layer = renderer.layer_lists[y];
        if (!layer.drawn) continue;
        glPushMatrix();
        glTranslatef(0, layer.height, 0);
        for (int32_t colour = 0; colour < 8; ++colour) {
            const auto drawn = [&](int32_t group) {
                return group < groups && layer.lists[group][colour] != 0;
            };
            if (!drawn(group_shown) && !drawn(group_buried)) continue;
            bind_texture(Texture::cube_colours[colour]);
            TWellCell cube;
            cube.colour = uint8_t(colour);
            cube.vanish_countdown = layer.vanish_countdown;
            cube.vanish_ticks = layer.vanish_ticks;
            apply_cube_material(cube_material(cube, y, 1.0));
            for (int32_t group = 0; group < groups; ++group)
                if (drawn(group)) glCallList(layer.lists[group][colour]);
        }
        glPopMatrix();
    }
    unbind_texture();
}

bool layer_drawn_from_lists(int32_t y) {
    return index_inside(y, renderer.layer_lists.size()) && renderer.layer_lists[y].drawn;
}

void delete_settled_layers() {
    for (TLayerLists& layer : renderer.layer_lists)
        delete_layer_lists(layer);
    renderer.layer_lists.clear();
}
