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
#include <algorithm>
#include <cmath>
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
// fall the whole layer shares.
bool fits_layer_lists(const TWellCell& c, int32_t x, int32_t z) {
    return c.appear >= 1 && c.vanish_countdown == 0 && c.shown_x == x && c.shown_z == z &&
           c.spin_a % 90 == 0 && c.spin_b % 90 == 0;
}

// Where the layer's cubes are shown, when all of them can be drawn from its lists: the height
// they have fallen to (the layer's own when still); nothing when some cube moves on its own.
std::optional<double> layer_height(int32_t y) {
    std::optional<double> shown;
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            const TWellCell& c = game.well[z][y][x];
            if (!c.filled) continue;
            if (!fits_layer_lists(c, x, z) || (shown && *shown != c.shown_y)) return std::nullopt;
            shown = c.shown_y;
        }
    return shown.value_or(double(y));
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

// The six sides of a cube, -x, +x, -y, +y, -z, +z: a cell's entry in its layer's key marks each
// side pressed against a cube that is drawn there too, opaque and at the same fall. The faces
// of those sides lie inside the pair of cubes, and their lists leave them out.
constexpr int32_t side_steps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
constexpr int32_t covered_sides_shift = 7;

using THeights = std::vector<std::optional<double>>;

bool covers_side(const THeights& heights, int32_t y, int32_t nx, int32_t ny, int32_t nz) {
    if (!index_inside(nx, size_t(game.well_size_x)) || !index_inside(nz, size_t(game.well_size_z)) ||
        !index_inside(ny, heights.size()) || !heights[ny] || *heights[ny] - ny != *heights[y] - y)
        return false;
    const TWellCell& c = game.well[nz][ny][nx];
    return c.filled && fits_layer_lists(c, nx, nz);
}

int32_t covered_sides(const THeights& heights, int32_t x, int32_t y, int32_t z) {
    int32_t sides = 0;
    for (int32_t s = 0; s < 6; ++s)
        if (covers_side(heights, y, x + side_steps[s][0], y + side_steps[s][1], z + side_steps[s][2]))
            sides |= 1 << s;
    return sides;
}

// The well's width, then an entry per cell: a well of other width and depth may have as many
// cells.
std::vector<int32_t> layer_key(const THeights& heights, int32_t y) {
    std::vector<int32_t> key{game.well_size_x};
    key.reserve(1 + size_t(game.well_size_x) * game.well_size_z);
    for (int32_t z = 0; z < game.well_size_z; ++z)
        for (int32_t x = 0; x < game.well_size_x; ++x) {
            const TWellCell& c = game.well[z][y][x];
            key.push_back(c.filled ? c.colour | quarter_turns(c.spin_a) << 3 | quarter_turns(c.spin_b) << 5 |
                                         covered_sides(heights, x, y, z) << covered_sides_shift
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

// The side a model face lies on: its normal along an axis and its corners on that side's plane;
// -1 for a bevel, a corner or a face inside the cube.
int32_t side_of_face(const TOBJModel& model, const TOBJFace& face, int32_t a, int32_t b) {
    if (!index_inside(face.normal_index[0], model.normals.size())) return -1;
    const auto n = turned(model.normals[face.normal_index[0]], a, b);
    for (int32_t axis = 0; axis < 3; ++axis) {
        if (std::abs(n[axis]) != 1) continue;
        const float plane = 0.5f * n[axis];
        for (int32_t c = 0; c < 3; ++c)
            if (!index_inside(face.vertex_index[c], model.vertices.size()) ||
                turned(model.vertices[face.vertex_index[c]], a, b)[axis] != plane)
                return -1;
        return 2 * axis + (n[axis] > 0 ? 1 : 0);
    }
    return -1;
}

// The cube model's triangles for one cell, placed and turned as the cube list would draw them, at
// height 0 (the layer's lists are drawn raised to wherever the layer is shown), without the faces
// of its covered sides.
void emit_cube(const TOBJModel& model, int32_t x, int32_t z, int32_t key) {
    const int32_t a = (key >> 3) & 3, b = (key >> 5) & 3, covered = key >> covered_sides_shift;
    for (const TOBJGroup& group : model.groups)
        for (const TOBJFace& face : group.faces) {
            const int32_t side = covered != 0 ? side_of_face(model, face, a, b) : -1;
            if (side != -1 && (covered >> side & 1) != 0) continue;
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
}

// False for a layer without cubes, which needs no list.
bool build_layer_lists(TLayerLists& layer, std::vector<int32_t> key, int32_t model) {
    const TOBJModel& cubes = models[model].model;
    for (int32_t colour = 0; colour < 8; ++colour) {
        uint32_t& list = layer.lists[colour];
        const bool used = std::any_of(key.begin() + 1, key.end(),
                                      [colour](int32_t k) { return k != empty_cell && (k & 7) == colour; });
        if (!used) {
            if (list != 0) glDeleteLists(list, 1);
            list = 0;
            continue;
        }
        if (list == 0) list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        for (int32_t z = 0, i = 1; z < game.well_size_z; ++z)
            for (int32_t x = 0; x < game.well_size_x; ++x, ++i)
                if (key[i] != empty_cell && (key[i] & 7) == colour) emit_cube(cubes, x, z, key[i]);
        glEnd();
        glEndList();
    }
    layer.key = std::move(key);
    layer.model = model;
    return std::any_of(layer.lists.begin(), layer.lists.end(), [](uint32_t list) { return list != 0; });
}

void delete_layer_lists(TLayerLists& layer) {
    for (uint32_t list : layer.lists)
        if (list != 0) glDeleteLists(list, 1);
    layer = {};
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
    std::vector<std::vector<int32_t>> keys(static_cast<size_t>(end));
    THeights heights(static_cast<size_t>(end));
    std::vector<bool> kept(static_cast<size_t>(end), false);
    for (int32_t y = 0; y < end; ++y)
        heights[y] = layer_height(y);
    for (int32_t y = 0; y < end; ++y) {
        if (!heights[y]) continue;
        keys[y] = layer_key(heights, y);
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
                std::all_of(keys[y].begin() + 1, keys[y].end(), [](int32_t k) { return k == empty_cell; });
            if (rebuilt == rebuilds_per_frame && !no_cubes) continue;
            if (build_layer_lists(layers[y], std::move(keys[y]), model)) ++rebuilt;
            kept[y] = true;
        }
        layers[y].drawn = true;
        layers[y].height = float(*heights[y]);
    }
}

void draw_settled_layers() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColor4f(1, 1, 1, 1);
    renderer.cube_material_set.reset();
    for (int32_t y = int32_t(renderer.layer_lists.size()) - 1; y >= 0; --y) {
        const TLayerLists& layer = renderer.layer_lists[y];
        if (!layer.drawn) continue;
        glPushMatrix();
        glTranslatef(0, layer.height, 0);
        for (int32_t colour = 0; colour < 8; ++colour) {
            if (layer.lists[colour] == 0) continue;
            bind_texture(Texture::cube_colours[colour]);
            apply_cube_material(resting_cube_material(colour, y, 1.0));
            glCallList(layer.lists[colour]);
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
