// Reader of the game's Wavefront OBJ models: positions, normals, texture coordinates and
// triangles in named groups. No GL here; the renderer turns a model into GL calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Indexes are 0-based into the model's lists; -1 means none. An index may still lie outside its
// list (the file said so): users check before they read.
struct TOBJFace {
    std::array<int32_t, 3> texcoord_index{-1, -1, -1};
    std::array<int32_t, 3> normal_index{-1, -1, -1};
    std::array<int32_t, 3> vertex_index{-1, -1, -1};
};

struct TOBJGroup {
    std::string name = "Unnamed group";
    std::vector<TOBJFace> faces;
    // Centre of the bounding box of the face corners; the origin for a group without corners.
    double centre_x = 0, centre_y = 0, centre_z = 0;
};

struct TOBJModel {
    std::vector<std::array<float, 3>> vertices; // already scaled
    std::vector<std::array<float, 3>> normals;  // as stored: not scaled, not normalised
    std::vector<std::array<float, 2>> texcoords;
    std::vector<TOBJGroup> groups; // at least one after a read
};

// True when the index lies inside a list of the given length.
inline bool index_inside(int32_t index, size_t length) {
    return index >= 0 && static_cast<size_t>(index) < length;
}

// Bounds that keep any file within a few tens of megabytes: the largest model we ship is under
// half a megabyte, and a file of nothing but "f" lines costs 18 times its size in faces.
constexpr size_t largest_obj_file_bytes = 1 << 20;
constexpr size_t most_obj_groups = 4096;

// Reads OBJ text into an empty model. False when a number of a v, vt or vn line cannot be read
// or the text opens more than most_obj_groups groups.
bool parse_obj(TOBJModel& model, std::string_view text, double scale);

// Reads the file whole. False, after the message box "Nie wczytano obiektu! <file_name>" with a
// line on why and what to do, when the file cannot be read, is larger than largest_obj_file_bytes
// or is refused by parse_obj; the model is then left empty.
bool load_obj(TOBJModel& model, const std::string& file_name, double scale);
