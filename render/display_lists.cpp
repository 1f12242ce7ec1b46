/*
 * Compiles the GL display lists reused every frame and keeps their names in renderer: eight cube
 * lists, one per colour texture, twelve piece-edge lines, the two bomb models, the backdrop sphere
 * and one list per logo letter. Models from the loaded table go through emit_model or
 * emit_model_group, which send each face's texture coordinates, normals and vertices. The cube
 * lists follow the blocks look and are rebuilt by refresh_cube_lists when it changes.
 * clear_renderer deletes every list and the settled layers, frees the quadric and resets the
 * renderer state.
 */
#include "render/display_lists.h"

#include "assets/textures.h"
#include "base/texture_names.h"
#include "core/messages.h"
#include "frontend/front_state.h"
#include "frontend/title_logo.h"
#include "render/render.h"
#include "render/render_state.h"
#include "render/settled_layers.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cctype>

namespace {

// Texture slots of the cubes by colour index.

struct TEdgeEnd {
    GLfloat normal[3];
    GLfloat vertex[3];
};

// One row per edge of TPieceCube.edges; each end's normal points along the edge toward the other.
constexpr TEdgeEnd edge_table[12][2] = {
    {{{1, 0, 0}, {-0.5f, -0.5f, 0.5f}}, {{-1, 0, 0}, {0.5f, -0.5f, 0.5f}}},
    {{{0, 0, -1}, {0.5f, -0.5f, 0.5f}}, {{0, 0, 1}, {0.5f, -0.5f, -0.5f}}},
    {{{-1, 0, 0}, {0.5f, -0.5f, -0.5f}}, {{1, 0, 0}, {-0.5f, -0.5f, -0.5f}}},
    {{{0, 0, 1}, {-0.5f, -0.5f, -0.5f}}, {{0, 0, -1}, {-0.5f, -0.5f, 0.5f}}},
    {{{1, 0, 0}, {-0.5f, 0.5f, 0.5f}}, {{-1, 0, 0}, {0.5f, 0.5f, 0.5f}}},
    {{{0, 0, -1}, {0.5f, 0.5f, 0.5f}}, {{0, 0, 1}, {0.5f, 0.5f, -0.5f}}},
    {{{-1, 0, 0}, {0.5f, 0.5f, -0.5f}}, {{1, 0, 0}, {-0.5f, 0.5f, -0.5f}}},
    {{{0, 0, 1}, {-0.5f, 0.5f, -0.5f}}, {{0, 0, -1}, {-0.5f, 0.5f, 0.5f}}},
    {{{0, 1, 0}, {-0.5f, -0.5f, 0.5f}}, {{0, -1, 0}, {-0.5f, 0.5f, 0.5f}}},
    {{{0, 1, 0}, {0.5f, -0.5f, 0.5f}}, {{0, -1, 0}, {0.5f, 0.5f, 0.5f}}},
    {{{0, 1, 0}, {0.5f, -0.5f, -0.5f}}, {{0, -1, 0}, {0.5f, 0.5f, -0.5f}}},
    {{{0, 1, 0}, {-0.5f, -0.5f, -0.5f}}, {{0, -1, 0}, {-0.5f, 0.5f, -0.5f}}},
};

void emit_faces(const TOBJModel& model, const TOBJGroup& group) {
    glBegin(GL_TRIANGLES);
    for (const TOBJFace& face : group.faces)
        for (int32_t c = 0; c < 3; ++c) {
            // Each attribute is sent only when its index lies inside its array, so a face without
            // texture coordinates or normals still emits its vertex, carrying whatever was current
            // before.
            if (index_inside(face.texcoord_index[c], model.texcoords.size()))
                glTexCoord2fv(model.texcoords[face.texcoord_index[c]].data());
            if (index_inside(face.normal_index[c], model.normals.size()))
                glNormal3fv(model.normals[face.normal_index[c]].data());
            if (index_inside(face.vertex_index[c], model.vertices.size()))
                glVertex3fv(model.vertices[face.vertex_index[c]].data());
        }
    glEnd();
}

// A new list holding a pushed matrix around what draw emits.
template <typename TDraw> uint32_t compile_list(TDraw draw) {
    // The caller owns the returned name and deletes it with glDeleteLists.
    const uint32_t list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    // The push and pop are compiled into the list, so transforms made inside draw do not leak past
    // a call of the list.
    glPushMatrix();
    draw();
    glPopMatrix();
    glEndList();
    return list;
}

const TModelSlot& model_at(int32_t index) {
    // An index outside the table gives an empty slot, so the list compiles with no faces.
    static const TModelSlot empty;
    return index_inside(index, models.size()) ? models[index] : empty;
}

// The cube model of the blocks look.
int32_t cube_model() {
    return settings.blocks_look == 1 ? model_plain_cube : model_cube;
}

void delete_cube_lists() {
    // -1 means no cube lists exist, so deleting before the first build or twice in a row does
    // nothing.
    if (renderer.cube_lists_model == -1) return;
    for (uint32_t list : renderer.cube_lists)
        glDeleteLists(list, 1);
    renderer.cube_lists_model = -1;
}

// Where the fuse burns: the highest vertex of a bomb model.
std::array<float, 3> highest_vertex(const TOBJModel& model) {
    std::array<float, 3> top{};
    for (size_t i = 0; i < model.vertices.size(); ++i)
        if (i == 0 || model.vertices[i][1] > top[1]) top = model.vertices[i];
    return top;
}

} // namespace

void emit_model(const TModelSlot& slot, int32_t texture, bool keep_colour, bool bare) {
    if (!bare) {
        bind_texture(texture == -1 ? slot.texture_slot : texture);
        // Colour material goes off so the slot's material set below takes effect.
        if (!keep_colour) glDisable(GL_COLOR_MATERIAL);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (!bare && !keep_colour) {
        glMaterialf(GL_FRONT, GL_SHININESS, float(slot.shininess));
        glMaterialfv(GL_FRONT, GL_AMBIENT, slot.ambient.data());
        glMaterialfv(GL_FRONT, GL_DIFFUSE, slot.diffuse.data());
        glMaterialfv(GL_FRONT, GL_SPECULAR, slot.specular.data());
    }
    for (const TOBJGroup& group : slot.model.groups)
        emit_faces(slot.model, group);
}

void emit_model_group(const TModelSlot& slot, int32_t group) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (index_inside(group, slot.model.groups.size())) emit_faces(slot.model, slot.model.groups[group]);
}

int32_t find_model_group(const std::string& name, const TModelSlot& slot) {
    const auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // Bytes go through unsigned char so tolower gets a valid argument above 127.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (size_t g = 0; g < slot.model.groups.size(); ++g)
        if (same(slot.model.groups[g].name, name)) return static_cast<int32_t>(g);
    return -1;
}

std::string letter_group_name(int32_t n) {
    return "Model::lit" + format_number(2, n) + "_Material::01 - Default  ( Standard )";
}

void build_cube_lists() {
    delete_cube_lists();
    const int32_t m = cube_model();
    // keep_colour leaves the material alone, so each cube takes whatever material is current when
    // its list is called.
    for (int32_t i = 0; i < 8; ++i)
        renderer.cube_lists[i] =
            compile_list([&] { emit_model(model_at(m), Texture::cube_colours[i], true, false); });
    // Recorded after building, so refresh_cube_lists rebuilds only on the next change of look.
    renderer.cube_lists_model = m;
}

void refresh_cube_lists() {
    // Setting blocks_look to 1 makes cube_model give model_plain_cube; it differs from the stored
    // model, so all eight lists are rebuilt once.
    if (renderer.cube_lists_model != cube_model()) build_cube_lists();
}

void build_piece_lists() {
    for (int32_t k = 0; k < 12; ++k) {
        const uint32_t list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glBegin(GL_LINES);
        for (const TEdgeEnd& end : edge_table[k]) {
            // The normal is set before the vertex it belongs to, so each end carries its own
            // normal.
            glNormal3fv(end.normal);
            glVertex3fv(end.vertex);
        }
        glEnd();
        glEndList();
        renderer.edge_lists[k] = list;
    }
    renderer.bomb_list = compile_list([] { emit_model(model_at(model_bomb), -1, false, false); });
    renderer.big_bomb_list = compile_list([] { emit_model(model_at(model_big_bomb), -1, false, false); });
    // The fuse tips are found once here, next to their bomb lists, not by walking vertices each
    // frame.
    renderer.bomb_fuse_tip = highest_vertex(model_at(model_bomb).model);
    renderer.big_bomb_fuse_tip = highest_vertex(model_at(model_big_bomb).model);
}

void build_backdrop_list() {
    GLUquadric* quadric = renderer.quadric;
    renderer.backdrop_list = compile_list([quadric] {
        gluQuadricDrawStyle(quadric, GLU_FILL);
        gluQuadricNormals(quadric, GLU_SMOOTH);
        // Normals point inward, toward the centre of the sphere.
        gluQuadricOrientation(quadric, GLU_INSIDE);
        gluQuadricTexture(quadric, GL_TRUE);
        glRotatef(60, 1, 0, 0);
        gluSphere(quadric, 300, 10, 10);
    });
}

void build_letter_lists() {
    const TModelSlot& logo = model_at(model_logo);
    const int32_t n = static_cast<int32_t>(logo.model.groups.size());
    // One slot per group of the logo model; letter i goes to slot i - 1. A letter whose group is
    // not found gets an empty list, as emit_model_group skips index -1.
    renderer.letter_lists.assign(n, 0);
    for (int32_t i = 1; i <= n; ++i)
        renderer.letter_lists[i - 1] =
            compile_list([&] { emit_model_group(logo, find_model_group(letter_group_name(i), logo)); });
}

// The backdrop list draws with renderer.quadric, made by create_quadric, so it must exist before
// this call.
void build_display_lists() {
    build_cube_lists();
    build_piece_lists();
    build_backdrop_list();
    build_letter_lists();
}

void clear_renderer() {
    delete_cube_lists();
    delete_settled_layers();
    for (uint32_t list : renderer.edge_lists)
        glDeleteLists(list, 1);
    for (uint32_t list : {renderer.bomb_list, renderer.big_bomb_list, renderer.backdrop_list})
        glDeleteLists(list, 1);
    for (uint32_t list : renderer.letter_lists)
        glDeleteLists(list, 1);
    if (renderer.quadric) gluDeleteQuadric(renderer.quadric);
    // Reset only after every list name and the quadric in it have been released.
    renderer = {};
}
