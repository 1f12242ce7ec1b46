// The replay file: what is written reads back the same, a long game stays small, and each kind
// of damage is refused with its reason.
#include "base/calendar.h"
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Input as a player makes it: a slot held a few ticks now and then, its key with it, the pointer
// moving and a click now and then; each tick as the game fills it (held ticks counting up).
std::vector<TReplayTick> played_ticks(size_t count) {
    std::vector<TReplayTick> ticks(count);
    uint32_t state = 7;
    const auto next = [&state](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    int32_t slot = -1, release_at = 0;
    TReplayTick before;
    for (size_t t = 0; t < count; ++t) {
        TReplayTick tick = before;
        tick.left_clicked = tick.right_clicked = tick.player.pause_spot_clicked = false;
        if (slot < 0 && next(12) == 0) {
            slot = static_cast<int32_t>(next(key_action_count));
            release_at = static_cast<int32_t>(t + 1 + next(8));
        }
        for (int32_t s = 0; s < key_action_count; ++s) {
            const bool held = s == slot;
            tick.player.pressed[s] = held && !before.player.held[s];
            tick.player.held[s] = held;
            tick.player.held_ticks[s] = held ? before.player.held_ticks[s] + 1 : 0;
        }
        tick.keys.fill(false);
        if (slot >= 0) tick.keys[16 + slot] = true;
        if (slot >= 0 && static_cast<int32_t>(t) == release_at) slot = -1;
        if (next(400) == 0) {
            tick.mouse_x = static_cast<int32_t>(next(800));
            tick.mouse_y = static_cast<int32_t>(next(600));
            tick.left_clicked = next(2) == 0;
        }
        ticks[t] = tick;
        before = tick;
    }
    return ticks;
}

// The ticks coded as the recorder codes them.
void set_ticks(TReplay& replay, const std::vector<TReplayTick>& ticks) {
    TReplayTickWriter writer;
    for (const TReplayTick& tick : ticks)
        writer.add(tick);
    replay.tick_count = writer.count();
    replay.tick_bytes = writer.bytes();
}

std::vector<TReplayTick> ticks_of(const TReplay& replay) {
    std::vector<TReplayTick> ticks;
    TReplayTickReader reader(replay.tick_bytes, replay.tick_count);
    for (TReplayTick tick; reader.next(tick);)
        ticks.push_back(tick);
    return ticks;
}

TReplay sample_replay(size_t ticks) {
    TReplay replay;
    replay.program_version = "1.2.3";
    replay.started_at = 1'800'000'000;
    replay.well_width = 5;
    replay.well_depth = 4;
    replay.well_height = 12;
    replay.block_set = "Basic";
    replay.block_set_crc = 0xDEADBEEF;
    replay.starting_level = 3;
    replay.filling = 2;
    replay.bonuses = 1;
    replay.score = 4321;
    replay.finished = true;
    replay.state_layout = 3;
    replay.hash_version = 2;
    replay.layers = 17;
    replay.ending = TReplayEnding::quit;
    replay.start_state.assign(20'000, 0);
    for (size_t i = 0; i < replay.start_state.size(); i += 7)
        replay.start_state[i] = static_cast<uint8_t>(i * 31);
    replay.start_key_polls[28] = 3;
    set_ticks(replay, played_ticks(ticks));
    for (size_t i = 0; i < ticks / replay_hash_interval; ++i)
        replay.hashes.push_back(0x9E3779B97F4A7C15ULL * (i + 1));
    return replay;
}

void expect_same(const TReplay& a, const TReplay& b) {
    EXPECT_EQ(a.program_version, b.program_version);
    EXPECT_EQ(a.started_at, b.started_at);
    EXPECT_EQ(std::tie(a.well_width, a.well_depth, a.well_height, a.starting_level, a.filling, a.bonuses),
              std::tie(b.well_width, b.well_depth, b.well_height, b.starting_level, b.filling, b.bonuses));
    EXPECT_EQ(a.block_set, b.block_set);
    EXPECT_EQ(a.block_set_crc, b.block_set_crc);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.finished, b.finished);
    EXPECT_EQ(std::tie(a.state_layout, a.hash_version, a.layers, a.ending, a.daily_day, a.daily_practice),
              std::tie(b.state_layout, b.hash_version, b.layers, b.ending, b.daily_day, b.daily_practice));
    EXPECT_EQ(a.start_state, b.start_state);
    EXPECT_EQ(a.start_key_polls, b.start_key_polls);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.tick_count, b.tick_count);
    EXPECT_EQ(a.tick_bytes, b.tick_bytes);
}

void expect_ticks(const TReplay& replay, const std::vector<TReplayTick>& expected) {
    const std::vector<TReplayTick> ticks = ticks_of(replay);
    ASSERT_EQ(ticks.size(), expected.size());
    for (size_t t = 0; t < ticks.size(); ++t)
        ASSERT_EQ(ticks[t], expected[t]) << "tick " << t;
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
    for (size_t ticks : {0, 1, 59, 60, 5000}) {
        const TReplay replay = sample_replay(ticks);
        const TReplayRead read = decode_replay(encode_replay(replay));
        ASSERT_EQ(read.problem, "") << ticks << " ticks";
        expect_same(read.replay, replay);
        expect_ticks(read.replay, played_ticks(ticks));
    }
    TReplay daily = sample_replay(60);
    daily.daily_day = day_number(2026, 12, 14);
    daily.daily_practice = true;
    const TReplayRead read = decode_replay(encode_replay(daily));
    ASSERT_EQ(read.problem, "");
    expect_same(read.replay, daily);
}

// Input off every prediction: a slot pressed while held, held ticks that jump, a click held on.
TEST(ReplayFile, InputAgainstThePredictionsReadsBack) {
    std::vector<TReplayTick> ticks = played_ticks(5);
    ticks[1].player.pressed[2] = true;
    ticks[1].player.held_ticks[3] = 500;
    ticks[2].player.held_ticks[3] = -7;
    ticks[2].left_clicked = ticks[3].left_clicked = true;
    ticks[3].mouse_x = -100'000;
    ticks[3].keys[255] = true;
    ticks[4].player.held_ticks[0] = INT32_MIN;
    TReplay replay = sample_replay(0);
    set_ticks(replay, ticks);
    const TReplayRead read = decode_replay(encode_replay(replay));
    ASSERT_EQ(read.problem, "");
    expect_ticks(read.replay, ticks);
}

// 30 minutes of play at 60 ticks a second.
TEST(ReplayFile, HalfAnHourOfPlayFitsIn64KiB) {
    const std::vector<uint8_t> bytes = encode_replay(sample_replay(30 * 60 * 60));
    std::printf("a 30-minute game of scripted input: %zu bytes\n", bytes.size());
    EXPECT_LE(bytes.size(), 64u * 1024u);
}

TEST(ReplayFile, DamageIsRefusedWithItsReason) {
    const std::vector<uint8_t> good = encode_replay(sample_replay(600));
    const auto changed = [&good](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* problem;
    } cases[] = {
        {"empty", {}, "not a replay file (wrong magic)"},
        {"wrong magic", changed([](auto& b) { b[0] = 'X'; }), "not a replay file (wrong magic)"},
        {"newer format", changed([](auto& b) { b[4] = replay_format_version + 1; }),
         "made by Quadrelon 1.2.3 (replay format 5); this build reads formats up to 4"},
        {"format 0", changed([](auto& b) { b[4] = 0; }), "truncated or corrupt (header: format version 0)"},
        {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 8),
         "truncated or corrupt (header: program version)"},
        // After the magic, the format and the program version "1.2.3": the layout and hash
        // versions (2 bytes each), the layers (one byte), the ending, the daily date (0: one byte)
        // and its practice mark.
        {"state layout 0", changed([](auto& b) { b[12] = b[13] = 0; }),
         "truncated or corrupt (header: state layout 0)"},
        {"hash version 0", changed([](auto& b) { b[14] = b[15] = 0; }),
         "truncated or corrupt (header: hash version 0)"},
        {"layers -2", changed([](auto& b) { b[16] = 3; }), "truncated or corrupt (header: layers)"},
        {"an unknown ending", changed([](auto& b) { b[17] = 3; }), "truncated or corrupt (header: ending)"},
        {"a daily date before 2000", changed([](auto& b) { b[18] = 1; }),
         "truncated or corrupt (header: daily date)"},
        {"a daily practice without a date", changed([](auto& b) { b[19] = 1; }),
         "truncated or corrupt (header: daily practice)"},
        {"a daily practice mark of 2", changed([](auto& b) { b[19] = 2; }),
         "truncated or corrupt (header: daily practice)"},
        {"cut in the body size", std::vector<uint8_t>(good.begin(), good.begin() + 22),
         "truncated or corrupt (header: body size)"},
        {"body cut", std::vector<uint8_t>(good.begin(), good.end() - 10),
         "truncated or corrupt (compressed body)"},
        {"body flipped", changed([](auto& b) { b[b.size() / 2] ^= 0x40; }),
         "truncated or corrupt (compressed body)"},
        // After the magic, the format, the program version, the layout and hash versions, the
        // layers, the ending and the daily date and mark.
        {"size claimed larger", changed([](auto& b) { b[4 + 2 + 1 + 5 + 2 + 2 + 1 + 1 + 1 + 1] += 1; }),
         "truncated or corrupt (compressed body)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode_replay(c.bytes).problem, c.problem) << c.what;

    // Sound compression around a body that lies: more ticks than coded, a hash too many.
    TReplay longer = sample_replay(600);
    longer.tick_count += 1;
    EXPECT_EQ(decode_replay(encode_replay(longer)).problem, "truncated or corrupt (body)");
    TReplay hashed = sample_replay(600);
    hashed.hashes.push_back(1);
    EXPECT_EQ(decode_replay(encode_replay(hashed)).problem, "truncated or corrupt (body)");
}

// The game hashes every game it records once a hash interval has passed: a longer replay without
// a hash would play unchecked.
TEST(ReplayFile, AReplayLongerThanAHashIntervalWithoutAHashIsRefused) {
    for (size_t ticks : {60, 61, 5000}) {
        TReplay replay = sample_replay(ticks);
        replay.hashes.clear();
        const std::string problem = decode_replay(encode_replay(replay)).problem;
        EXPECT_EQ(problem, ticks > 60 ? "damaged (no state hash in its " + std::to_string(ticks) + " ticks)" : "")
            << ticks;
    }
}

} // namespace
