// The game's own samples as the player hears them: played through the game's sound calls and
// OpenAL Soft into a wave file, from where a game puts them, with the listener at the eye of a
// game's camera. Positioned sounds lose level with distance, so the balance is judged here too.
#include "config/settings.h"
#include "frontend/front_state.h"
#include "mix_figures.h"
#include "sound/mix_headroom.h"
#include "sound/openal_sound.h"
#include "sound/sound.h"
#include "sound_levels.h"
#include "test_support.h"
#include "wave_output.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

TWaveOutput wave_output;

struct TPlay {
    int32_t number;
    bool positioned;
    double x, y, z;
    int32_t frequency;
    int32_t tick = 0; // processing tick of the play, 60 a second
};

struct THeard {
    double peak = 0;
    double loudness = -200;
    TMixFigures figures;
};

// A game on the default well of 5 x 5 x 12 cells; positions are twice the cell coordinates.
const TVector3f game_eye{0, -70, -50}; // where the camera of a game settles, looking at the origin

// Plays on a freshly started sound system, each in its tick, run through the game's sound calls
// until they have faded, then what the wave file holds.
THeard hear(const std::vector<TPlay>& plays, double seconds) {
    TTestWorld world;
    settings = default_settings();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(QUADRELON_GAME_DIR);
    TOpenALSound library;
    set_sound_library(&library);
    EXPECT_TRUE(start_sound(settings.sound_output == 1, settings.sound_volume)) << library.error_text();
    std::filesystem::current_path(previous);
    const float length =
        std::sqrt(game_eye[0] * game_eye[0] + game_eye[1] * game_eye[1] + game_eye[2] * game_eye[2]);
    set_sound_listener(game_eye, {0, 0, 0},
                       {game_eye[0] / length, game_eye[1] / length, game_eye[2] / length}, {0, 1, 0});
    int32_t last_tick = 0;
    for (const TPlay& p : plays)
        last_tick = std::max(last_tick, p.tick);
    for (int32_t tick = 0; tick <= last_tick; ++tick) {
        for (const TPlay& p : plays)
            if (p.tick == tick) play_sound(p.number, p.positioned, p.x, p.y, p.z, p.frequency);
        sound_update();
        if (tick < last_tick) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds + 0.5));
    library.close();
    set_sound_library(&world.sound);

    const TWavResult wav = read_wav_file(wave_output.file.string());
    EXPECT_EQ(wav.error, "");
    EXPECT_EQ(wav.sample.channels, 2);
    const std::vector<float> left = channel_values(wav.sample, 0), right = channel_values(wav.sample, 1);
    // Both sides count: the RMS of a frame is taken over its two values.
    std::vector<float> both(left.size());
    for (size_t i = 0; i < left.size(); ++i)
        both[i] = std::sqrt((left[i] * left[i] + right[i] * right[i]) / 2);
    return {std::max(peak_of(left), peak_of(right)), loudness_db(both, wav.sample.sample_rate),
            mix_figures(wav.sample)};
}

struct TEffect {
    const char* what;
    TPlay play;
    double seconds;
};

// Each effect as a game plays it, at a typical place and rate.
const TEffect effects[] = {
    {"drop locks", {0, true, 4, 0, 4, 30000 - 1000 * 3}, 0.3},
    {"lock at level 1", {0, true, 4, 0, 4, 30000 - 1000 * 130}, 0.3},
    {"lock at level 9", {0, true, 4, 0, 4, 30000 - 1000 * 20}, 0.6},
    {"cube settles", {0, true, 4, 6, 2, 25000 - 4000 - 1000 * 3}, 0.3},
    {"bonus event", {1, true, 0, 0, 0, 0}, 0.8},
    {"bomb", {2, true, 4, 4, 4, 0}, 1.5},
    {"menu move", {3, false, 0, 0, 0, 0}, 0.1},
    {"cell vanishes", {4, true, 4, 8, 4, 0}, 0.2},
    {"piece turns", {5, true, 4, 22, 4, 0}, 0.25},
    {"piece dropped", {6, true, 4, 22, 4, 0}, 0.4},
    {"level rises", {7, true, 0, 0, 0, 0}, 1.3},
    {"well emptied", {7, false, 0, 0, 0, 32000}, 1.0},
    {"layers full", {8, true, 0, 0, 0, 0}, 1.0},
};

constexpr double highest_peak = 0.8;
constexpr double widest_spread_db = 9;

TEST(OpenALMix, EveryEffectIsHeardBelowFullScaleAndNoneDrownsAnother) {
    double loudest = -200, quietest = 0;
    for (const TEffect& effect : effects) {
        const THeard heard = hear({effect.play}, effect.seconds);
        std::printf("%-16s peak %.3f  loudness %6.1f dB\n", effect.what, heard.peak, heard.loudness);
        EXPECT_LE(heard.peak, highest_peak) << effect.what;
        loudest = std::max(loudest, heard.loudness);
        quietest = std::min(quietest, heard.loudness);
    }
    EXPECT_LE(loudest - quietest, widest_spread_db);
}

// Every sample alone, at the loudest a play can reach a channel (no distance, panned hard to one
// side, full volume), leaves the mix as it is: only overlaps are turned down.
TEST(OpenALMix, NoSoundAloneIsTurnedDown) {
    for (const char* file : {"klocopad2.wav", "bzium1.wav", "bum.wav", "wyb.wav", "pop.wav", "obrot.wav",
                             "spusc.wav", "etap.wav", "znik3.wav"}) {
        const TWavResult wav = read_wav_file(std::string(QUADRELON_GAME_DIR) + "/dane/" + file);
        ASSERT_EQ(wav.error, "") << file;
        for (bool backward : {false, true}) {
            const float peak = rest_peaks(wav.sample, backward).front();
            EXPECT_EQ(headroom_factor({{0, peak}}, 250 / 255.0f), 1.0f) << file;
        }
    }
}

std::vector<TPlay> knocks(int32_t tick, int32_t count, bool alike) {
    std::vector<TPlay> plays;
    for (int32_t cube = 0; cube < count; ++cube)
        plays.push_back(
            {0, true, alike ? 4 : 2.0 * cube, 2, 4, alike ? 22000 : 25000 - 3000 - 1000 * cube, tick});
    return plays;
}

std::vector<TPlay> joined(std::vector<std::vector<TPlay>> parts) {
    std::vector<TPlay> all;
    for (const std::vector<TPlay>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The busiest moments of a game, heard at full volume: no value of either channel above 0.9 of
// full scale, and no step far above the steps of the sound around it.
TEST(OpenALMix, TheBusiestMomentsStayBelowTheLimitWithoutClicks) {
    struct TScene {
        const char* what;
        std::vector<TPlay> plays;
        double seconds;
    };
    const std::vector<TScene> scenes = {
        {"layers found as five cubes land", joined({{{8, true, 0, 0, 0, 0}}, knocks(0, 5, false)}), 1.0},
        {"five alike knocks at one spot", knocks(0, 5, true), 0.4},
        {"a bomb in a bonus rain as layers clear",
         joined({{{1, true, 0, 0, 0, 0},
                  {6, true, 4, 22, 4, 0, 4},
                  {2, true, 4, 4, 4, 0, 6},
                  {8, true, 0, 0, 0, 0, 9},
                  {7, true, 0, 0, 0, 0, 9},
                  {7, false, 0, 0, 0, 32000, 30},
                  {3, false, 0, 0, 0, 0, 31}},
                 knocks(6, 5, true),
                 knocks(12, 5, false),
                 knocks(20, 5, true)}),
         1.6},
        {"the disappearing event",
         joined({{{1, true, 0, 0, 0, 0}},
                 {{4, true, 0, 0, 0, 0, 3},
                  {4, true, 8, 0, 8, 0, 3},
                  {4, true, 8, 0, 0, 0, 3},
                  {4, true, 0, 0, 8, 0, 3},
                  {4, true, 4, 2, 4, 0, 4},
                  {4, true, 2, 2, 6, 0, 4}},
                 {{3, false, 0, 0, 0, 0, 4}, {5, true, 4, 22, 4, 0, 5}}}),
         1.0},
    };
    for (const TScene& scene : scenes) {
        const THeard heard = hear(scene.plays, scene.seconds);
        const TMixFigures& f = heard.figures;
        std::printf("%-40s peak left %.3f right %.3f  worst step ratio %.2f\n", scene.what, f.peak[0],
                    f.peak[1], f.worst_step_ratio);
        EXPECT_LE(f.peak[0], mix_peak_limit) << scene.what;
        EXPECT_LE(f.peak[1], mix_peak_limit) << scene.what;
        EXPECT_LT(f.worst_step_ratio, 4) << scene.what << " at " << f.worst_step_second << " s";
    }
}

} // namespace
