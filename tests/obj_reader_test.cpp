/*
 * Tests the reader of Wavefront OBJ text. parse_obj fills a TOBJModel and scales only vertex
 * positions. On an unreadable real it returns false and leaves no groups. load_obj reads a file
 * and reports a missing or damaged file in a message box that names it. The cases pin how corner
 * words become zero-based indexes, how the first data line is skipped as a header, and how group
 * lines name and open groups. They also pin that a group centre is the middle of the bounding box
 * of the corners found in the vertex list, along with keyword case, line breaks and decimal
 * commas.
 */
#include "assets/obj_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Its bounding box runs from 0 to 2 in x, 0 to 4 in y and -6 to 0 in z, so a group of these
// corners has its centre at (1, 2, -3). The mean of the points would be (2/3, 4/3, -2) instead.
const char* const triangle = "v 0 0 0\nv 2 0 0\nv 0 4 -6\n";

// The helper checks that parsing succeeds and returns the model. The default scale of 1 leaves
// positions unchanged.
TOBJModel parsed(const std::string& text, double scale = 1.0) {
    TOBJModel model;
    EXPECT_TRUE(parse_obj(model, text, scale)) << text;
    return model;
}

// Faces below come after a group line, so every data line counts.
std::string with_group(const std::string& body) {
    return "g test\n" + body;
}

// The fields are in the model's order of texcoord, normal and vertex, not in the order of the
// word's parts.
struct TCornerCase {
    const char* word;
    int32_t texcoord, normal, vertex;
};

TEST(ObjReader, CornerWordsGiveTheirIndexes) {
    // Each index is one less than the number written, so "7/3/5" gives vertex 6, texcoord 2 and
    // normal 4. A missing texcoord gives -1. Without a normal part the normal copies the vertex
    // index, as "7" and "7/3" show. "-2" simply becomes -3. "0" gives -1.
    const TCornerCase cases[] = {
        {"7", -1, 6, 6},    {"7/3", 2, 6, 6},   {"7/3/5", 2, 4, 6},         {"7//5", -1, 4, 6},
        {"x/3", 2, 0, -1},  {"/3/5", 2, 4, -1}, {"7/3/x", 2, -1, 6},        {"7/3/", 2, -1, 6},
        {"7/y", -1, 6, 6},  {"-2", -1, -3, -3}, {"99999999999", -1, 0, -1}, {"0", -1, -1, -1},
        {"0/3", 2, -1, -1},
        // The ends of the integer ranges: no overflow on the way to the index.
        {"-2147483647", -1, INT32_MIN, INT32_MIN},
        {"-2147483648", -1, 0, -1},
        {"2147483647", -1, INT32_MAX - 1, INT32_MAX - 1},
        {"-9223372036854775808", -1, 0, -1},
        {"9223372036854775807", -1, 0, -1},
    };
    for (const TCornerCase& c : cases) {
        std::string word = c.word;
        // The same word is used for all three corners, so every corner expects the same indexes.
        TOBJModel model = parsed(with_group("f " + word + " " + word + " " + word + "\n"));
        ASSERT_EQ(model.groups[0].faces.size(), 1u) << word;
        const TOBJFace& face = model.groups[0].faces[0];
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_EQ(face.texcoord_index[corner], c.texcoord) << word;
            EXPECT_EQ(face.normal_index[corner], c.normal) << word;
            EXPECT_EQ(face.vertex_index[corner], c.vertex) << word;
        }
    }
}

TEST(ObjReader, OnlyTheFirstThreeCornersCount) {
    TOBJModel model = parsed(with_group("f 1 2 3 4\n"));
    // A fourth corner is dropped, and the one-based 1 2 3 become 0 1 2.
    EXPECT_EQ(model.groups[0].faces[0].vertex_index, (std::array<int32_t, 3>{0, 1, 2}));
}

TEST(ObjReader, VerticesAreScaledNormalsAndTexcoordsAreNot) {
    // At a scale of 0.1, a vertex of 10 0 -5 becomes 1 0 -0.5, while the normal 0 3 0 and texcoord
    // 0.25 2 are kept as written.
    TOBJModel model = parsed(with_group("v 10 0 -5\nvn 0 3 0\nvt 0.25 2\n"), 0.1);
    ASSERT_EQ(model.vertices.size(), 1u);
    EXPECT_FLOAT_EQ(model.vertices[0][0], 1.0f);
    EXPECT_FLOAT_EQ(model.vertices[0][1], 0.0f);
    EXPECT_FLOAT_EQ(model.vertices[0][2], -0.5f);
    EXPECT_EQ(model.normals, (std::vector<std::array<float, 3>>{{0, 3, 0}}));
    EXPECT_EQ(model.texcoords, (std::vector<std::array<float, 2>>{{0.25f, 2}}));
}

TEST(ObjReader, FirstDataLineOfAFileIsTakenAsItsHeader) {
    // Three vertex lines with no header give two vertices, because the first one is taken as the
    // header. Blank and comment lines before it do not count as that line.
    EXPECT_EQ(parsed("v 1 1 1\nv 2 2 2\nv 3 3 3\n").vertices.size(), 2u);
    EXPECT_EQ(parsed("\n# made by hand\n\nv 1 1 1\nv 2 2 2\n").vertices.size(), 1u);
    // A line of another keyword ends the data; the line after it is data again.
    EXPECT_EQ(parsed("o thing\nv 1 1 1\ns off\nv 2 2 2\nusemtl x\n#\n\nv 3 3 3\n").vertices.size(), 3u);
}

TEST(ObjReader, WithoutGroupLineAllFacesGoToTheUnnamedGroup) {
    TOBJModel model = parsed(std::string("o x\n") + triangle + "f 1 2 3\nf 3 2 1\n");
    ASSERT_EQ(model.groups.size(), 1u);
    EXPECT_EQ(model.groups[0].name, "Unnamed group");
    EXPECT_EQ(model.groups[0].faces.size(), 2u);
    // The centre follows from the triangle's bounding box, as worked out at triangle.
    EXPECT_DOUBLE_EQ(model.groups[0].centre_x, 1.0);
    EXPECT_DOUBLE_EQ(model.groups[0].centre_y, 2.0);
    EXPECT_DOUBLE_EQ(model.groups[0].centre_z, -3.0);
}

TEST(ObjReader, GroupLinesNameAndOpenGroups) {
    TOBJModel model = parsed(std::string("o x\n") + triangle + "f 1 2 3\n" +
                             "g   Model::lit01_Material::01 - Default  ( Standard )  \n" + "f 1 2 3\n" +
                             "g empty\ng last\nv 10 10 10\nf 1 2 4\ng\n");
    ASSERT_EQ(model.groups.size(), 4u);
    // The first group line names the group that already holds the faces read before it.
    EXPECT_EQ(model.groups[0].name, "Model::lit01_Material::01 - Default  ( Standard )");
    EXPECT_EQ(model.groups[0].faces.size(), 2u);
    EXPECT_EQ(model.groups[1].name, "empty");
    EXPECT_TRUE(model.groups[1].faces.empty());
    EXPECT_EQ(model.groups[2].name, "last");
    // The group's corners are (0,0,0), (2,0,0) and (10,10,10). Its bounding box therefore has its
    // middle at 5 in each axis.
    EXPECT_DOUBLE_EQ(model.groups[2].centre_x, 5.0);
    EXPECT_DOUBLE_EQ(model.groups[2].centre_y, 5.0);
    EXPECT_DOUBLE_EQ(model.groups[2].centre_z, 5.0);
    EXPECT_EQ(model.groups[3].name, "");
    EXPECT_TRUE(model.groups[3].faces.empty());
}

TEST(ObjReader, KeywordCaseRules) {
    // Uppercase V, VN, VT and F are read like their lowercase forms. The uppercase G opens no
    // group, so the model keeps the single group from "g a".
    TOBJModel model = parsed("g a\nV 1 2 3\nVN 0 1 0\nVT 0 1\nF 1 1 1\nUSEMTL m\nG b\nv 1 1 1\nv 2 2 2\n");
    EXPECT_EQ(model.vertices.size(), 3u); // "G" is skipped like any other header line
    EXPECT_EQ(model.normals.size(), 1u);
    EXPECT_EQ(model.texcoords.size(), 1u);
    ASSERT_EQ(model.groups.size(), 1u);
    EXPECT_EQ(model.groups[0].faces.size(), 1u);
}

TEST(ObjReader, LineBreaksAndSpaces) {
    // A lone \r, \r\n, \n\r, repeated spaces and leading spaces are all accepted as breaks or
    // gaps.
    TOBJModel model = parsed("g a\rv 1 2 3\r\nv  4   5 6  \nv 7 8 9\n\rv 1 1 1\n   v 5 5 5\n");
    EXPECT_EQ(model.vertices.size(), 4u);
    // The second vertex, from "v  4   5 6  ", has a y of 5 despite the extra spaces.
    EXPECT_FLOAT_EQ(model.vertices[1][1], 5.0f);
}

TEST(ObjReader, CentreSkipsCornersOutsideTheList) {
    // Corners 99, 0 and -5 lie outside the three vertices and are left out of the bounding box.
    // The centre therefore stays (1, 2, -3). When no corner is found, as with "f 5 6 7" and no
    // vertices, the centre is 0.
    TOBJModel model = parsed(with_group(std::string(triangle) + "f 1 2 99\nf 0 -5 3\n"));
    EXPECT_DOUBLE_EQ(model.groups[0].centre_x, 1.0);
    EXPECT_DOUBLE_EQ(model.groups[0].centre_y, 2.0);
    EXPECT_DOUBLE_EQ(model.groups[0].centre_z, -3.0);
    TOBJModel none = parsed(with_group("f 5 6 7\n"));
    EXPECT_DOUBLE_EQ(none.groups[0].centre_x, 0.0);
}

TEST(ObjReader, EmptyAndCommentOnlyFilesGiveOneEmptyGroup) {
    // Empty text, comment-only text and blank lines still give one unnamed group with no faces.
    for (const char* text : {"", "# nothing\n# here\n", "\n\n"}) {
        TOBJModel model = parsed(text);
        ASSERT_EQ(model.groups.size(), 1u);
        EXPECT_EQ(model.groups[0].name, "Unnamed group");
        EXPECT_TRUE(model.groups[0].faces.empty());
    }
}

TEST(ObjReader, DecimalCommaIsChosenByTheFirstNumber) {
    // The first number uses a comma, so commas are read as the decimal point from then on. Mixing
    // the two forms in either order makes the parse fail.
    TOBJModel comma = parsed(with_group("v 0,5 1 -2,25\nvt 0,5 1\n"));
    EXPECT_FLOAT_EQ(comma.vertices[0][0], 0.5f);
    EXPECT_FLOAT_EQ(comma.vertices[0][2], -2.25f);
    TOBJModel model;
    EXPECT_FALSE(parse_obj(model, with_group("v 0,5 1 2\nv 1.5 1 2\n"), 1.0));
    EXPECT_FALSE(parse_obj(model, with_group("v 0.5 1 2\nv 1,5 1 2\n"), 1.0));
}

TEST(ObjReader, UnreadableRealsMakeTheFileUnreadable) {
    for (const char* line :
         {"v 1 2 x\n", "v 1 2\n", "vn 1 2 3e999\n", "vt 1\n", "v 1\t2 3\n", "v 1 2 nan\n"}) {
        TOBJModel model;
        EXPECT_FALSE(parse_obj(model, with_group(line), 1.0)) << line;
        EXPECT_TRUE(model.groups.empty()) << line;
    }
}

TEST(ObjReader, LoadFailureShowsTheFileName) {
    TTestWorld world;
    TScratchDir dir;
    TOBJModel model;
    const std::string missing = (dir.path / "kl.obj").string();
    EXPECT_FALSE(load_obj(model, missing, 1.0));
    const std::string bad = (dir.path / "bad.obj").string();
    // The file holds a group line, then a vertex line with a comma number followed by a word that
    // is not a number.
    write_bytes(bad, {'g', ' ', 'a', '\n', 'v', ' ', '1', ',', '2', ' ', 'x', '\n'});
    EXPECT_FALSE(load_obj(model, bad, 1.0));
    // Each failure shows one box. The text is a fixed prefix and the path, then on the next line
    // the path again with a reason that tells a missing file from a damaged one.
    ASSERT_EQ(world.boxes.size(), 2u);
    EXPECT_EQ(world.boxes[0].caption, "ERROR");
    EXPECT_EQ(world.boxes[0].text, "Nie wczytano obiektu! " + missing + "\n" + missing +
                                       " is missing. Reinstall the game to restore it.");
    EXPECT_EQ(world.boxes[1].text,
              "Nie wczytano obiektu! " + bad + "\n" + bad +
                  " is damaged: it is not a model the game reads (Wavefront OBJ). Reinstall "
                  "the game to restore it.");
}

TEST(ObjReader, LoadReadsTheFile) {
    TTestWorld world;
    TScratchDir dir;
    const std::string path = (dir.path / "t.obj").string();
    const std::string text = std::string("g tri\n") + triangle + "f 1 2 3\n";
    write_bytes(path, {text.begin(), text.end()});
    TOBJModel model;
    ASSERT_TRUE(load_obj(model, path, 2.0));
    // The third vertex has a z of -6, which becomes -12 at a scale of 2.
    EXPECT_FLOAT_EQ(model.vertices[2][2], -12.0f);
    EXPECT_TRUE(world.boxes.empty());
}

} // namespace
