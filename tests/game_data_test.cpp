// The data set that the build puts into the game folder, read with the game's own readers.
#include "assets/block_set_source.h"
#include "assets/model_table.h"
#include "assets/texture_slots.h"
#include "assets/tga_reader.h"
#include "config/settings.h"
#include "core/block_sets.h"
#include "sound/wav_file.h"
#include "test_support.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

const fs::path game_dir = QUADRELON_GAME_DIR;
const fs::path block_set_sources =
    fs::path(QUADRELON_TEST_DATA).parent_path().parent_path() / "tools" / "datagen" / "block_sets";

bool power_of_two(int32_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Runs with the game folder as the working folder, as the game does.
class GameData : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(game_dir);
    }
    void TearDown() override { fs::current_path(previous); }

    TTestWorld world;
    fs::path previous;
};

TEST_F(GameData, EveryTextureSlotLoads) {
    std::set<int32_t> types;
    for (const TTextureFile& slot : texture_files) {
        TTgaImage image;
        ASSERT_TRUE(read_tga(image, std::string(data_folder) + slot.file_name)) << slot.file_name;
        EXPECT_TRUE(power_of_two(image.width) && power_of_two(image.height)) << slot.file_name;
        types.insert(image.image_type);
    }
    EXPECT_EQ(types, (std::set<int32_t>{2, 10}));
    EXPECT_TRUE(world.boxes.empty());
}

TEST_F(GameData, FontHasCrispAlphaInEveryGlyphCell) {
    TTgaImage font;
    ASSERT_TRUE(read_tga(font, "dane/font.tga"));
    ASSERT_EQ(font.format, TPixelFormat::rgba);
    const int32_t cell = font.width / 8;
    for (int32_t glyph = 0; glyph < 64; ++glyph) {
        int32_t solid = 0, clear = 0;
        for (int32_t y = 0; y < cell; ++y)
            for (int32_t x = 0; x < cell; ++x) {
                // The file's rows run bottom first; glyph row 0 is the top of the picture.
                const int32_t row = font.height - 1 - ((glyph / 8) * cell + y),
                              column = (glyph % 8) * cell + x;
                const uint8_t alpha = font.data[(static_cast<size_t>(row) * font.width + column) * 4 + 3];
                solid += alpha == 255 ? 1 : 0;
                clear += alpha == 0 ? 1 : 0;
            }
        EXPECT_GT(solid, cell * cell / 128) << "glyph " << glyph;
        EXPECT_GT(clear, cell * cell / 4) << "glyph " << glyph; // even "@" and "8" with their thick strokes
    }
}

// Centre of a glyph's ink as fractions of its cell, x from the left, y from the top of the picture.
std::array<double, 2> ink_centre(const TTgaImage& font, int32_t glyph, bool upper_half_only = false) {
    const int32_t cell = font.width / 8;
    double sum = 0, sum_x = 0, sum_y = 0;
    for (int32_t y = 0; y < (upper_half_only ? cell / 2 : cell); ++y)
        for (int32_t x = 0; x < cell; ++x) {
            // The file's rows run bottom first; glyph row 0 is the top of the picture.
            const int32_t row = font.height - 1 - ((glyph / 8) * cell + y), column = (glyph % 8) * cell + x;
            const double alpha = font.data[(static_cast<size_t>(row) * font.width + column) * 4 + 3] / 255.0;
            sum += alpha;
            sum_x += alpha * (x + 0.5) / cell;
            sum_y += alpha * (y + 0.5) / cell;
        }
    return {sum_x / sum, sum_y / sum};
}

TEST_F(GameData, FontGlyphsSitWhereTheTableSaysTheRightWayUp) {
    TTgaImage font;
    ASSERT_TRUE(read_tga(font, "dane/font.tga"));
    EXPECT_GT(ink_centre(font, 36)[1], 0.7);        // "." on the baseline
    EXPECT_LT(ink_centre(font, 60)[1], 0.45);       // "'" high up
    EXPECT_NEAR(ink_centre(font, 50)[1], 0.5, 0.1); // "-" in the middle
    EXPECT_GT(ink_centre(font, 63)[1], 0.8);        // "_" below the baseline
    EXPECT_GT(ink_centre(font, 51, true)[0], 0.5);  // "/" leans right at the top
    EXPECT_LT(ink_centre(font, 59, true)[0], 0.5);  // backslash leans left at the top
}

// Every triangle turns counter-clockwise seen from where its normals point.
void expect_outward_winding(const TOBJModel& model, const char* what) {
    int32_t wrong = 0;
    for (const TOBJGroup& group : model.groups)
        for (const TOBJFace& face : group.faces) {
            std::array<std::array<float, 3>, 3> p{}, n{};
            for (int32_t k = 0; k < 3; ++k) {
                ASSERT_TRUE(index_inside(face.vertex_index[k], model.vertices.size())) << what;
                ASSERT_TRUE(index_inside(face.normal_index[k], model.normals.size())) << what;
                ASSERT_TRUE(index_inside(face.texcoord_index[k], model.texcoords.size())) << what;
                p[k] = model.vertices[face.vertex_index[k]];
                n[k] = model.normals[face.normal_index[k]];
            }
            std::array<float, 3> a{}, b{};
            for (int32_t i = 0; i < 3; ++i) {
                a[i] = p[1][i] - p[0][i];
                b[i] = p[2][i] - p[0][i];
            }
            const std::array<float, 3> cross = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                                a[0] * b[1] - a[1] * b[0]};
            float facing = 0;
            for (int32_t i = 0; i < 3; ++i)
                facing += cross[i] * (n[0][i] + n[1][i] + n[2][i]);
            wrong += facing <= 0 ? 1 : 0;
        }
    EXPECT_EQ(wrong, 0) << what;
}

TEST_F(GameData, ModelsLoadIntoTheTable) {
    ASSERT_TRUE(load_models());
    ASSERT_EQ(models.size(), 5u);
    for (const TModelSlot& slot : models)
        expect_outward_winding(slot.model, "model");
    // Cubes span one cell before the table's scale.
    for (int32_t index : {model_cube, model_plain_cube}) {
        float low = 0, high = 0;
        for (const auto& v : models[index].model.vertices)
            for (float c : v) {
                low = std::min(low, c);
                high = std::max(high, c);
            }
        const double scale = index == model_cube ? 0.87 : 0.82;
        EXPECT_NEAR(low, -0.5 * scale, 1e-4);
        EXPECT_NEAR(high, 0.5 * scale, 1e-4);
    }
    EXPECT_EQ(models[model_big_bomb].texture_slot, 17);
    EXPECT_EQ(models[model_bomb].model.groups[0].faces.size(),
              models[model_big_bomb].model.groups[0].faces.size());
}

TEST_F(GameData, LogoHasOneGroupPerLetterNamedInOrder) {
    TOBJModel logo;
    ASSERT_TRUE(load_obj(logo, "dane/logo.obj", 0.1));
    ASSERT_EQ(logo.groups.size(), 9u);
    double previous_x = -1e9;
    for (size_t i = 0; i < logo.groups.size(); ++i) {
        char name[80];
        std::snprintf(name, sizeof name, "Model::lit%02zu_Material::01 - Default  ( Standard )", i + 1);
        EXPECT_EQ(logo.groups[i].name, name);
        EXPECT_FALSE(logo.groups[i].faces.empty());
        EXPECT_GT(logo.groups[i].centre_x, previous_x); // the letters read left to right
        previous_x = logo.groups[i].centre_x;
        EXPECT_NEAR(logo.groups[i].centre_z, 0, 1e-6); // turns about x spin each letter in place
    }
    // Scaled by 0.1 the title spans well inside the title camera's view at 30 units away (+-30 x +-22).
    EXPECT_GT(previous_x, 15);
    EXPECT_LT(previous_x, 26);
}

// The corners of a letter's faces about its centre, in thousandths of a unit, turned half a turn
// in the plane of the title or mirrored in its upright axis.
std::set<std::array<long, 3>> letter_corners(const TOBJModel& logo, const TOBJGroup& letter, bool turned,
                                             bool mirrored) {
    std::set<std::array<long, 3>> corners;
    for (const TOBJFace& face : letter.faces)
        for (int32_t index : face.vertex_index) {
            const auto& v = logo.vertices[index];
            const double x = v[0] - letter.centre_x, y = v[1] - letter.centre_y;
            corners.insert({std::lround((turned || mirrored ? -x : x) * 1000),
                            std::lround((turned ? -y : y) * 1000), std::lround(v[2] * 1000)});
        }
    return corners;
}

// The last letter must read as an N from any side: the same turned half a turn in its plane, and
// not the same mirrored, as an M or an H would be.
TEST_F(GameData, LogoEndsWithAnN) {
    TOBJModel logo;
    ASSERT_TRUE(load_obj(logo, "dane/logo.obj", 0.1));
    ASSERT_EQ(logo.groups.size(), 9u);
    const TOBJGroup& n = logo.groups.back();
    const auto as_drawn = letter_corners(logo, n, false, false);
    EXPECT_TRUE(letter_corners(logo, n, true, false) == as_drawn) << "not the same turned";
    EXPECT_FALSE(letter_corners(logo, n, false, true) == as_drawn) << "the same mirrored";
}

struct TSetUse {
    const char* name;
    std::vector<int32_t> presets; // indexes of well_presets it is made for
};

TEST_F(GameData, BlockSetsMatchTheirSourcesAndFitTheirWells) {
    const TSetUse sets[] = {
        {"Classic", {1}}, {"Flat", {1, 3}}, {"Basic", {2, 3, 4, 5}}, {"Extended", {2, 3, 4, 5}}};
    for (const TSetUse& use : sets) {
        const std::vector<uint8_t> source = read_bytes(block_set_sources / (std::string(use.name) + ".txt"));
        const TBlockSetSource compiled = parse_block_set_source(std::string(source.begin(), source.end()));
        ASSERT_EQ(compiled.error, "") << use.name;
        const fs::path file = fs::path("Klocki") / (std::string(use.name) + ".zkloc");
        EXPECT_EQ(read_bytes(file), encode_block_set(compiled.pieces)) << use.name;

        const TBlockSetFile set = read_block_set_file(file.string());
        ASSERT_EQ(set.problem, "") << use.name;
        for (const TPiece& piece : set.pieces)
            for (int32_t preset : use.presets)
                EXPECT_TRUE(piece_fits(piece, well_presets[preset].width, well_presets[preset].depth))
                    << use.name << " in " << well_presets[preset].name;
    }
}

// A new configuration plays the first set in byte order in a 5 x 5 x 12 well: the gentle 3-D set.
TEST_F(GameData, FirstBlockSetIsTheBasicOne) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("Klocki"))
        if (entry.path().extension() == ".zkloc") names.insert(entry.path().stem().string());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(*names.begin(), "Basic");
}

TEST_F(GameData, SamplesAreShortCleanSixteenBitSounds) {
    const char* const names[] = {"klocopad2.wav", "bzium1.wav", "bum.wav",  "wyb.wav",  "pop.wav",
                                 "obrot.wav",     "spusc.wav",  "etap.wav", "znik3.wav"};
    for (const char* name : names) {
        const TWavResult wav = read_wav_file(std::string(data_folder) + name);
        ASSERT_EQ(wav.error, "") << name;
        const TWavSample& s = wav.sample;
        EXPECT_EQ(s.bits, 16) << name;
        EXPECT_EQ(s.channels, 1) << name;
        const double seconds = static_cast<double>(s.frame_count()) / s.sample_rate;
        EXPECT_GE(seconds, 0.05) << name;
        EXPECT_LE(seconds, 1.5) << name;
        std::vector<int32_t> values;
        for (size_t at = 0; at + 1 < s.data.size(); at += 2)
            values.push_back(static_cast<int16_t>(s.data[at] | (s.data[at + 1] << 8)));
        int32_t peak = 0;
        for (int32_t v : values)
            peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 31000) << name; // below full scale
        EXPECT_GT(peak, 12000) << name; // and not faint (sample_levels_test holds the balance)
        // No click at either end: it starts from silence and fades out.
        EXPECT_LT(std::abs(values.front()), 330) << name;
        EXPECT_LT(std::abs(values.back()), 330) << name;
        const size_t last_two_ms = static_cast<size_t>(s.sample_rate / 500);
        for (size_t i = 0; i < last_two_ms; ++i)
            EXPECT_LT(std::abs(values[values.size() - 1 - i]), 1000) << name;
    }
    // The landing knock is played at 15 000 .. 30 000 Hz: recorded near the middle of that range.
    EXPECT_EQ(read_wav_file("dane/klocopad2.wav").sample.sample_rate, 22050);
}

} // namespace
