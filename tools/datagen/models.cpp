/*
 * Builds the game's OBJ models as text: a unit cube with or without chamfered edges, a round bomb
 * with a collar and fuse, and the title logo with one group per letter and a cube per block. Shape
 * code passes corners carrying position, normal and texture coordinates to a TObjWriter, which
 * turns each triangle to face along its normals and holds the current group's triangles. On the
 * next group() or on finish() it prints that group's new v, vt and vn lines, then its f lines.
 * Equal printed values share one numbered line across the file.
 */
#include "tools/datagen/models.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979;

struct TVec {
    double x, y, z;
};

TVec operator+(TVec a, TVec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
TVec operator-(TVec a, TVec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
TVec operator*(TVec a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(TVec a, TVec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
TVec cross(TVec a, TVec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TVec unit(TVec a) {
    return a * (1 / std::sqrt(dot(a, a)));
}

struct TCorner {
    TVec position, normal;
    double u, v;
};

// Collects triangles group by group and writes them with one v, vt and vn per corner.
class TObjWriter {
  public:
    explicit TObjWriter(const char* title) {
        text = std::string("# ") + title + "\n# made by quadrelon-datagen\n";
    }

    // Writes the gathered triangles under the previous name before the name changes, so each g
    // line heads only its own faces.
    void group(const std::string& name) {
        flush();
        group_name = name;
    }

    // A triangle, turned so that it is counter-clockwise seen from where its normals point.
    void triangle(TCorner a, TCorner b, TCorner c) {
        // The cross product of the edges points to where a, b, c run counter-clockwise; if it
        // opposes the summed corner normals, swapping b and c reverses the order, so shapes may
        // list corners either way.
        const TVec facing = cross(b.position - a.position, c.position - a.position);
        if (dot(facing, a.normal + b.normal + c.normal) < 0) std::swap(b, c);
        faces.push_back({a, b, c});
    }

    // A convex polygon as a fan of triangles.
    void polygon(const std::vector<TCorner>& corners) {
        for (size_t i = 1; i + 1 < corners.size(); ++i)
            triangle(corners[0], corners[i], corners[i + 1]);
    }

    std::string finish() {
        flush();
        return text;
    }

  private:
    // index_of appends new v, vt and vn lines straight to text, so face lines are gathered apart
    // and added after, behind every line they refer to.
    void flush() {
        if (faces.empty()) return;
        text += "g " + group_name + "\n";
        std::string face_lines;
        for (const auto& face : faces) {
            face_lines += "f";
            for (const TCorner& c : face) {
                const size_t v = index_of(positions, line("v", c.position.x, c.position.y, c.position.z));
                const size_t vt = index_of(texcoords, line("vt", c.u, c.v));
                const size_t vn = index_of(normals, line("vn", c.normal.x, c.normal.y, c.normal.z));
                face_lines += " " + std::to_string(v) + "/" + std::to_string(vt) + "/" + std::to_string(vn);
            }
            face_lines += "\n";
        }
        text += face_lines;
        faces.clear();
    }

    // The 1-based number of a line in its list, writing it out when it is new.
    size_t index_of(std::map<std::string, size_t>& known, const std::string& entry) {
        // A new entry is numbered one past the count, the 1-based numbering OBJ uses; a repeated
        // one keeps its number and is not written again.
        auto [at, added] = known.emplace(entry, known.size() + 1);
        if (added) text += entry;
        return at->second;
    }

    static std::string number(double value) {
        char buffer[32];
        // Values below the last printed digit become exactly 0, so a tiny negative cannot print as
        // -0.00000 and split one vertex into two lines.
        std::snprintf(buffer, sizeof buffer, "%.5f", std::abs(value) < 5e-6 ? 0.0 : value);
        return buffer;
    }
    static std::string line(const char* key, double a, double b) {
        return std::string(key) + " " + number(a) + " " + number(b) + "\n";
    }
    static std::string line(const char* key, double a, double b, double c) {
        return std::string(key) + " " + number(a) + " " + number(b) + " " + number(c) + "\n";
    }

    std::string text;
    std::string group_name;
    std::vector<std::array<TCorner, 3>> faces;
    std::map<std::string, size_t> positions, texcoords, normals;
};

// Texture coordinates of a point seen on the face of the cube that an axis normal points out of,
// upright on the sides.
std::array<double, 2> face_uv(TVec p, TVec n) {
    // The largest normal component picks the face, x winning ties, then z. Example: n = (1, 0, 0),
    // p = (0.5, 0.3, -0.2) gives u = 0.2 + 0.5 = 0.7, v = 0.3 + 0.5 = 0.8.
    if (std::abs(n.x) >= std::abs(n.y) && std::abs(n.x) >= std::abs(n.z))
        return {(n.x > 0 ? -p.z : p.z) + 0.5, p.y + 0.5};
    if (std::abs(n.z) >= std::abs(n.y)) return {(n.z > 0 ? p.x : -p.x) + 0.5, p.y + 0.5};
    return {p.x + 0.5, (n.y > 0 ? -p.z : p.z) + 0.5};
}

// p lies on the unit cube, -0.5 to 0.5 per axis; texture coordinates come from it before scaling,
// so each cube spans its texture once whatever its size.
TCorner corner_at(TVec p, TVec n, TVec uv_normal, TVec centre, double size) {
    std::array<double, 2> uv = face_uv(p, uv_normal);
    return {centre + p * size, n, uv[0], uv[1]};
}

// A cube of edge `size` around centre with chamfered edges and corners (bevel as part of the
// edge). Faces toward a filled neighbour (open[k] false) are left out; their bevels stay.
void add_bevelled_cube(TObjWriter& obj, TVec centre, double size, double bevel,
                       const std::array<bool, 6>& open) {
    // h is the half edge and i where the bevel starts, in unit-cube terms: bevel 0.08 gives i =
    // 0.42, so each main face keeps the middle 0.84 of the edge. axes follows open's order +x, -x,
    // +y, -y, +z, -z.
    const double h = 0.5, i = 0.5 - bevel;
    const TVec axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Main faces.
    for (int32_t k = 0; k < 6; ++k) {
        if (!open[k]) continue;
        const TVec n = axes[k];
        const TVec a = std::abs(n.x) > 0 ? TVec{0, 1, 0} : TVec{1, 0, 0};
        const TVec b = cross(n, a);
        std::vector<TCorner> quad;
        for (auto [sa, sb] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
            quad.push_back(corner_at(n * h + a * (sa * i) + b * (sb * i), n, n, centre, size));
        obj.polygon(quad);
    }
    if (bevel <= 0) return;
    // Edge bevels: between two faces of different axes, along the third axis.
    for (int32_t first = 0; first < 6; ++first)
        for (int32_t second = first + 1; second < 6; ++second) {
            const TVec n1 = axes[first], n2 = axes[second];
            // Only perpendicular pairs share an edge: of 15 pairs the 3 opposite ones drop out,
            // leaving a cube's 12 edges, each strip lit halfway between its two faces.
            if (std::abs(dot(n1, n2)) > 0) continue;
            const TVec along = cross(n1, n2);
            const TVec n = unit(n1 + n2);
            const TVec uv_face = std::abs(n1.y) > 0 ? n2 : n1; // sides keep upright coordinates
            std::vector<TCorner> quad;
            for (int32_t s : {-1, 1}) {
                quad.push_back(corner_at(n1 * h + n2 * i + along * (s * i), n, uv_face, centre, size));
                quad.push_back(corner_at(n1 * i + n2 * h + along * (s * i), n, uv_face, centre, size));
            }
            // The points came as both strip sides at one end of the edge, then at the other; order
            // 0, 1, 3, 2 goes around the quad instead of across it.
            obj.polygon({quad[0], quad[1], quad[3], quad[2]});
        }
    // Corner triangles.
    for (int32_t sx : {-1, 1})
        for (int32_t sy : {-1, 1})
            for (int32_t sz : {-1, 1}) {
                // Each of the 8 triangles joins the ends of the three strips meeting at a corner,
                // faces along the cube's diagonal and takes coordinates from the x side.
                const TVec n = unit({double(sx), double(sy), double(sz)});
                const TVec side = {double(sx), 0, 0};
                obj.triangle(corner_at({sx * h, sy * i, sz * i}, n, side, centre, size),
                             corner_at({sx * i, sy * h, sz * i}, n, side, centre, size),
                             corner_at({sx * i, sy * i, sz * h}, n, side, centre, size));
            }
}

// The title letters, bold on a grid of blocks 6 wide and 7 high (Q has a tail below, N is a column
// wider for a diagonal that no view takes for an M), top row first.
struct TLetterPicture {
    char letter;
    std::vector<const char*> rows;
};

const TLetterPicture title_letters[] = {
    {'Q', {".####.", "##..##", "##..##", "##..##", "##.###", "##..##", ".####.", "....##"}},
    {'U', {"##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'A', {".####.", "##..##", "##..##", "######", "##..##", "##..##", "##..##"}},
    {'D', {"#####.", "##..##", "##..##", "##..##", "##..##", "##..##", "#####."}},
    {'R', {"#####.", "##..##", "##..##", "#####.", "##.##.", "##..##", "##..##"}},
    {'E', {"######", "##....", "##....", "#####.", "##....", "##....", "######"}},
    {'L', {"##....", "##....", "##....", "##....", "##....", "##....", "######"}},
    {'O', {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
    {'N', {"##...##", "###..##", "####.##", "##.#.##", "##.####", "##..###", "##...##"}},
};

// Letters start a fixed pitch apart, a column more than the usual width.
constexpr int32_t letter_columns = 6;

int32_t width_of(const TLetterPicture& letter) {
    return static_cast<int32_t>(std::strlen(letter.rows[0]));
}

// Cells outside the grid count as empty, so blocks on a letter's border get open faces there.
bool block_at(const TLetterPicture& letter, int32_t column, int32_t row) {
    return column >= 0 && column < width_of(letter) && row >= 0 &&
           row < static_cast<int32_t>(letter.rows.size()) && letter.rows[row][column] == '#';
}

std::string letter_group_name(int32_t number) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "Model::lit%02d_Material::01 - Default  ( Standard )", number);
    return buffer;
}

} // namespace

std::vector<const char*> title_letter_rows(char letter) {
    for (const TLetterPicture& picture : title_letters)
        if (picture.letter == letter) return picture.rows;
    return {};
}

std::string make_bevelled_cube_obj() {
    TObjWriter obj("bevelled unit cube");
    obj.group("cube");
    add_bevelled_cube(obj, {0, 0, 0}, 1.0, 0.08, {true, true, true, true, true, true});
    return obj.finish();
}

std::string make_plain_cube_obj() {
    TObjWriter obj("plain unit cube");
    obj.group("cube");
    add_bevelled_cube(obj, {0, 0, 0}, 1.0, 0.0, {true, true, true, true, true, true});
    return obj.finish();
}

std::string make_bomb_obj() {
    TObjWriter obj("round bomb with a fuse");
    obj.group("bomb");
    // Body: a sphere of radius 0.5; texture rows 0 .. 0.875 from the south pole to the north.
    constexpr int32_t slices = 32, stacks = 18;
    // Stack 0 is the south pole and stack == stacks the north; slice == slices repeats slice 0's
    // position with u = 1, so the seam gets its own vt line but the same position and normal
    // lines.
    auto body = [](int32_t slice, int32_t stack) {
        const double longitude = 2 * pi * slice / slices, latitude = pi * stack / stacks - pi / 2;
        const TVec n = {std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                        -std::cos(latitude) * std::sin(longitude)};
        return TCorner{n * 0.5, n, double(slice) / slices, 0.875 * stack / stacks};
    };
    for (int32_t stack = 0; stack < stacks; ++stack)
        for (int32_t slice = 0; slice < slices; ++slice) {
            const TCorner a = body(slice, stack), b = body(slice + 1, stack), c = body(slice + 1, stack + 1),
                          d = body(slice, stack + 1);
            // In the bottom stack a and b both lie at the south pole, in the top stack c and d at
            // the north, so the triangle that would collapse to a line is skipped there.
            if (stack > 0) obj.triangle(a, b, c);
            if (stack < stacks - 1) obj.triangle(a, c, d);
        }
    // Neck: a short metal collar on the top; texture rows 0.875 .. 0.9375.
    constexpr double neck_radius = 0.17, neck_low = 0.43, neck_high = 0.58;
    for (int32_t slice = 0; slice < slices; ++slice) {
        auto ring = [&](int32_t at, double y, double v) {
            const double angle = 2 * pi * at / slices;
            const TVec n = {std::cos(angle), 0, -std::sin(angle)};
            return TCorner{TVec{0, y, 0} + n * neck_radius, n, double(at) / slices, v};
        };
        obj.polygon({ring(slice, neck_low, 0.876), ring(slice + 1, neck_low, 0.876),
                     ring(slice + 1, neck_high, 0.936), ring(slice, neck_high, 0.936)});
        TCorner centre = {{0, neck_high, 0}, {0, 1, 0}, (slice + 0.5) / slices, 0.93};
        TCorner rim_a = ring(slice, neck_high, 0.9), rim_b = ring(slice + 1, neck_high, 0.9);
        rim_a.normal = rim_b.normal = {0, 1, 0};
        obj.triangle(centre, rim_a, rim_b);
    }
    // Fuse: a bent cord from inside the collar; texture rows 0.9375 .. 1.
    constexpr int32_t sides = 8, steps = 10;
    constexpr double cord = 0.035;
    auto path = [](double t) { return TVec{0.2 * t * t, 0.52 + 0.3 * t, 0.05 * t * t}; };
    auto cord_corner = [&](int32_t step, int32_t side) {
        const double t = double(step) / steps;
        // A central difference, clamped at the ends; the path's y slope is a constant 0.3, so the
        // tangent never lies along z and across never vanishes.
        const TVec tangent = unit(path(std::min(1.0, t + 0.01)) - path(std::max(0.0, t - 0.01)));
        const TVec across = unit(cross(tangent, {0, 0, 1})), other = cross(across, tangent);
        const double angle = 2 * pi * side / sides;
        const TVec n = across * std::cos(angle) + other * std::sin(angle);
        return TCorner{path(t) + n * cord, n, t, 0.94 + 0.058 * side / sides};
    };
    for (int32_t step = 0; step < steps; ++step)
        for (int32_t side = 0; side < sides; ++side)
            obj.polygon({cord_corner(step, side), cord_corner(step, side + 1),
                         cord_corner(step + 1, side + 1), cord_corner(step + 1, side)});
    // A cone caps the end, its apex 0.01 past path(1) along the last direction and all its normals
    // along it.
    const TVec tip = path(1.0), tip_normal = unit(path(1.0) - path(0.98));
    for (int32_t side = 0; side < sides; ++side) {
        TCorner a = cord_corner(steps, side), b = cord_corner(steps, side + 1);
        a.normal = b.normal = tip_normal;
        obj.triangle({tip + tip_normal * 0.01, tip_normal, 1.0, 0.97}, a, b);
    }
    return obj.finish();
}

std::string make_logo_obj() {
    // Model units: the table scales by 0.1, so a block of 8.5 becomes 0.85 before the title camera.
    constexpr double block = 8.5, letter_pitch = (letter_columns + 1) * block;
    TObjWriter obj("title logo: one group per letter");
    const int32_t count = static_cast<int32_t>(std::size(title_letters));
    // From the centre of the first letter's left column to that of the last letter's right one.
    const double span = (count - 1) * letter_pitch + (width_of(title_letters[count - 1]) - 1) * block;
    for (int32_t index = 0; index < count; ++index) {
        const TLetterPicture& letter = title_letters[index];
        obj.group(letter_group_name(index + 1));
        const double left = index * letter_pitch - span / 2;
        for (int32_t row = 0; row < static_cast<int32_t>(letter.rows.size()); ++row)
            for (int32_t column = 0; column < width_of(letter); ++column) {
                if (!block_at(letter, column, row)) continue;
                // Row 3 lies at y = 0, centring seven-row letters on their middle row; Q's tail
                // row 7 hangs at -4 blocks.
                const TVec centre = {left + column * block, (3 - row) * block, 0};
                // A face is open unless the same letter has a block beside it; rows count down, so
                // +y looks at row - 1. Front and back always stay open.
                const std::array<bool, 6> open = {!block_at(letter, column + 1, row),
                                                  !block_at(letter, column - 1, row),
                                                  !block_at(letter, column, row - 1),
                                                  !block_at(letter, column, row + 1),
                                                  true,
                                                  true};
                add_bevelled_cube(obj, centre, block, 0.12, open);
            }
    }
    return obj.finish();
}
