// The palettes' colours measured as players with each colour vision see them: the layer colours a
// player tells apart by, the depth aids' marks against them, and high contrast's texts.
#include "base/random.h"
#include "colour_vision.h"
#include "core/palette.h"
#include "render/palettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace colour_vision;

// The smallest difference between two layers up to three apart in a well this high.
double closest_near_layers(const std::vector<TColour>& layer_colours, const TVision& vision) {
    double closest = 1e9;
    for (size_t i = 0; i < layer_colours.size(); ++i)
        for (size_t j = i + 1; j < layer_colours.size() && j <= i + 3; ++j)
            closest = std::min(closest, seen_difference(layer_colours[i], layer_colours[j], vision));
    return closest;
}

constexpr int32_t tallest_well = 20;

// The colours the layers of the tallest well show in a palette's table.
std::vector<TColour> table_layers(const TColourPaletteTable& table) {
    std::vector<TColour> colours;
    for (int32_t y = 0; y < tallest_well; ++y)
        colours.push_back(table.layers[size_t(y) % table.layers.size()]);
    return colours;
}

// The design's layer colours of a new game: drawn at random, for the filled layers of a 5 x 5 x 20
// well filled 16 high.
std::vector<TColour> design_layers(uint64_t seed) {
    seed_random(seed);
    std::vector<TColour> colours;
    for (const TPaletteEntry& entry : make_palette(tallest_well + 1))
        colours.push_back(entry.base);
    colours.resize(16);
    return colours;
}

TColour rgb(const TRgba& c) {
    return {c[0], c[1], c[2]};
}

struct TPaletteGoal {
    int32_t palette;
    std::vector<size_t> visions; // the colour visions it is made for
};

const std::vector<TPaletteGoal> goals = {
    {palette_red_green, {normal, protan, deutan}},
    {palette_blue_yellow, {normal, tritan}},
    {palette_high_contrast, {normal, protan, deutan, tritan}},
};

std::string vision_name(size_t v) {
    return visions[v].name;
}

} // namespace

// Sharma, Wu and Dalal's published pairs: the formula's tricky hue and chroma branches.
TEST(PaletteColours, DeltaE2000MatchesPublishedPairs) {
    struct TCase {
        TLab p, q;
        double expected;
    };
    const TCase cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    };
    for (const TCase& c : cases) {
        EXPECT_NEAR(delta_e_2000(c.p, c.q), c.expected, 5e-4);
        EXPECT_NEAR(delta_e_2000(c.q, c.p), c.expected, 5e-4);
    }
}

// A dichromat loses one axis: red and green come out alike for protan and deutan eyes, blue and
// green for tritan eyes, while greys stay grey.
TEST(PaletteColours, SimulationsLoseTheirAxis) {
    const TColour red{0.8, 0.3, 0.2}, green{0.45, 0.45, 0.2}, grey{0.5, 0.5, 0.5};
    EXPECT_GT(seen_difference(red, green, visions[normal]), 20);
    EXPECT_LT(seen_difference(red, green, visions[deutan]), 10);
    for (const TVision& vision : visions)
        EXPECT_NEAR(seen_difference(grey, grey, vision), 0, 1e-9);
    EXPECT_NEAR(seen_difference(grey, {0.5, 0.5, 0.5}, visions[tritan]), 0, 1e-9);
    const TColour sim = simulated_linear(grey, visions[protan]);
    EXPECT_NEAR(sim[0], linear(0.5), 1e-5);
    EXPECT_NEAR(sim[2], linear(0.5), 1e-5);
}

TEST(PaletteColours, LayersUpToThreeApartStayApartInThePaletteMadeForThem) {
    for (const TPaletteGoal& goal : goals) {
        const TColourPaletteTable& table = palette_table(goal.palette);
        ASSERT_GE(table.layers.size(), 4u) << "a shorter cycle repeats a colour within three layers";
        for (size_t v : goal.visions)
            EXPECT_GE(closest_near_layers(table_layers(table), visions[v]), 20)
                << "palette " << goal.palette << ", " << vision_name(v);
    }
}

TEST(PaletteColours, HoleMarksAndFillHighlightStandOutOfEveryLayer) {
    for (const TPaletteGoal& goal : goals) {
        const TColourPaletteTable& table = palette_table(goal.palette);
        for (size_t v : goal.visions)
            for (const TColour& layer : table.layers) {
                EXPECT_GE(seen_difference(rgb(table.hole_rim), layer, visions[v]), 25)
                    << "palette " << goal.palette << ", " << vision_name(v);
                EXPECT_GE(seen_difference(rgb(table.hole_core), layer, visions[v]), 25);
                EXPECT_GE(seen_difference(rgb(table.fill_one_short), layer, visions[v]), 25)
                    << "palette " << goal.palette << ", " << vision_name(v);
            }
    }
}

namespace {

double luminance(const TColour& srgb) {
    return 0.2126 * linear(srgb[0]) + 0.7152 * linear(srgb[1]) + 0.0722 * linear(srgb[2]);
}

double contrast(const TColour& a, const TColour& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColour over(const TColour& top, double alpha, const TColour& below) {
    return {alpha * top[0] + (1 - alpha) * below[0], alpha * top[1] + (1 - alpha) * below[1],
            alpha * top[2] + (1 - alpha) * below[2]};
}

// Brighter than any pixel of the backdrop sphere, whatever the level's light colour (the brightest
// measured in shots is 0.36 in one channel).
const TColour brightest_backdrop{0.4, 0.4, 0.4};

} // namespace

// Whatever a text's and a veil's designed colour, high contrast lifts the text and darkens the veil
// enough: the darkest text it can show on the lightest veil it can show over the backdrop.
TEST(PaletteColours, HighContrastTextsReachSevenToOne) {
    ini_settings.colour_palette = palette_high_contrast;
    const TColourPaletteTable& table = shown_palette();
    const float dim = std::min(table.item_dim, table.row_dim);
    TRgba darkest_text = shown_text_colour({0, 0, 0, 0});
    EXPECT_EQ(darkest_text[3], 1.0f);
    for (int32_t k = 0; k < 3; ++k)
        darkest_text[k] *= dim;
    const TRgba lightest_veil = shown_veil_colour({1, 1, 1, 0});
    const TColour behind = over(rgb(lightest_veil), lightest_veil[3], brightest_backdrop);
    const double on_veil = contrast(rgb(darkest_text), behind);
    // The play screen's texts stand on the black beside the well.
    const double on_black = contrast(rgb(darkest_text), {0, 0, 0});
    std::printf("high contrast: darkest text on the lightest veil %.1f:1, on black %.1f:1\n", on_veil,
                on_black);
    EXPECT_GE(on_veil, 7);
    EXPECT_GE(on_black, 7);
    // The selected item stays brighter than the others.
    EXPECT_GT(luminance(rgb(shown_text_colour(table.selected_item))), luminance(rgb(darkest_text)) * 1.5);
    ini_settings = {};
}

TEST(PaletteColours, DesignDrawsTheGameColoursAndTextsUnchanged) {
    ini_settings = {};
    game.level_look.palette = {palette_entry({0.3, 0.6, 0.9})};
    EXPECT_EQ(shown_palette_entry(0).base, game.level_look.palette[0].base);
    const TRgba text{1, 0.9f, 0.3f, 0.5f};
    EXPECT_EQ(shown_text_colour(text), text);
    EXPECT_EQ(shown_veil_colour(text), text);
    ini_settings.colour_palette = palette_red_green;
    const std::vector<TColour>& layers = palette_table(palette_red_green).layers;
    EXPECT_EQ(shown_palette_entry(7).base, layers[7 % layers.size()]);
    ini_settings = {};
}

// The table of the smallest differences, for the record.
TEST(PaletteColours, PrintSmallestDifferences) {
    std::printf("smallest dE00 between layers up to three apart (20 layers; design: 16 filled layers)\n");
    std::printf("%-26s %7s %7s %7s %7s\n", "palette", "normal", "protan", "deutan", "tritan");
    std::vector<std::vector<double>> design(visions.size());
    for (uint64_t seed = 1; seed <= 101; ++seed) {
        const std::vector<TColour> layers = design_layers(seed);
        for (size_t v = 0; v < visions.size(); ++v)
            design[v].push_back(closest_near_layers(layers, visions[v]));
    }
    std::printf("%-26s", "design (median, 101 games)");
    for (std::vector<double>& figures : design) {
        std::nth_element(figures.begin(), figures.begin() + 50, figures.end());
        std::printf(" %7.1f", figures[50]);
    }
    std::printf("\n");
    const char* names[] = {"design", "red_green", "blue_yellow", "high_contrast"};
    for (const TPaletteGoal& goal : goals) {
        std::printf("%-26s", names[goal.palette]);
        for (const TVision& vision : visions)
            std::printf(" %7.1f", closest_near_layers(table_layers(palette_table(goal.palette)), vision));
        std::printf("\n");
    }
    std::printf("smallest dE00 of the hole mark / fill highlight to any layer\n");
    for (const TPaletteGoal& goal : goals) {
        const TColourPaletteTable& table = palette_table(goal.palette);
        std::printf("%-26s", names[goal.palette]);
        for (const TVision& vision : visions) {
            double hole = 1e9, fill = 1e9;
            for (const TColour& layer : table.layers) {
                hole = std::min(hole, seen_difference(rgb(table.hole_rim), layer, vision));
                fill = std::min(fill, seen_difference(rgb(table.fill_one_short), layer, vision));
            }
            std::printf(" %4.0f/%-3.0f", hole, fill);
        }
        std::printf("\n");
    }
}
