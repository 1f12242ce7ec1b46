#include "replay/replay_file.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr size_t slot_count = key_action_count;
constexpr size_t key_base = 3 * slot_count + 1;
constexpr size_t tick_field_count = replay_tick_field_count;

TReplayTickFields tick_fields(const TReplayTick& tick) {
    TReplayTickFields f{};
    for (size_t s = 0; s < slot_count; ++s) {
        f[s] = tick.player.held[s];
        f[slot_count + s] = tick.player.pressed[s];
        f[2 * slot_count + s] = tick.player.held_ticks[s];
    }
    f[3 * slot_count] = tick.player.pause_spot_clicked;
    for (size_t k = 0; k < 256; ++k)
        f[key_base + k] = tick.keys[k];
    f[key_base + 256] = tick.mouse_x;
    f[key_base + 257] = tick.mouse_y;
    f[key_base + 258] = tick.left_clicked;
    f[key_base + 259] = tick.right_clicked;
    f[key_base + 260] = tick.window_left;
    return f;
}

TReplayTick tick_of_fields(const TReplayTickFields& f) {
    TReplayTick tick;
    for (size_t s = 0; s < slot_count; ++s) {
        tick.player.held[s] = f[s] != 0;
        tick.player.pressed[s] = f[slot_count + s] != 0;
        tick.player.held_ticks[s] = static_cast<int32_t>(f[2 * slot_count + s]);
    }
    tick.player.pause_spot_clicked = f[3 * slot_count] != 0;
    for (size_t k = 0; k < 256; ++k)
        tick.keys[k] = f[key_base + k] != 0;
    tick.mouse_x = static_cast<int32_t>(f[key_base + 256]);
    tick.mouse_y = static_cast<int32_t>(f[key_base + 257]);
    tick.left_clicked = f[key_base + 258] != 0;
    tick.right_clicked = f[key_base + 259] != 0;
    tick.window_left = f[key_base + 260] != 0;
    return tick;
}

// Sums of damaged differences wrap instead of overflowing.
int64_t wrapping_add(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// What field i most likely holds, from the tick before and the fields of this tick before i: a
// held slot counts its ticks and is pressed in its first, a click lasts one tick, the rest stay.
int64_t predicted(const TReplayTickFields& before, const TReplayTickFields& now, size_t i) {
    if (i < slot_count) return before[i];
    if (i < 2 * slot_count) return now[i - slot_count] && !before[i - slot_count];
    if (i < 3 * slot_count) return now[i - 2 * slot_count] ? wrapping_add(before[i], 1) : 0;
    if (i == 3 * slot_count || i >= key_base + 258) return 0;
    return before[i];
}

class TByteWriter {
  public:
    std::vector<uint8_t> bytes;
    void number(uint64_t value) {
        do {
            const uint8_t low = value & 0x7F;
            value >>= 7;
            bytes.push_back(value ? low | 0x80 : low);
        } while (value);
    }
    void signed_number(int64_t value) {
        number((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
    }
    void text(const std::string& value) {
        number(value.size());
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    void fixed(uint64_t value, size_t count) {
        for (size_t i = 0; i < count; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

class TByteReader {
  public:
    TByteReader(const uint8_t* data, size_t size) : next(data), left(size) {}
    bool sound = true;
    size_t remaining() const { return left; }

    uint64_t number() {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (!sound || left == 0) return fail();
            const uint8_t byte = *next++;
            --left;
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return value;
        }
        return fail();
    }
    int64_t signed_number() {
        const uint64_t value = number();
        return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
    }
    // A count of items that each take a byte at least.
    uint64_t count() {
        const uint64_t value = number();
        return value <= left ? value : fail();
    }
    std::vector<uint8_t> bytes(uint64_t size) {
        if (!sound || size > left) size = fail();
        std::vector<uint8_t> value(next, next + size);
        next += size;
        left -= size;
        return value;
    }
    std::string text() {
        const uint64_t size = count();
        std::string value(reinterpret_cast<const char*>(next), size);
        next += size;
        left -= size;
        return value;
    }
    uint64_t fixed(size_t size) {
        if (!sound || left < size) return fail();
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value |= static_cast<uint64_t>(next[i]) << (8 * i);
        next += size;
        left -= size;
        return value;
    }

  private:
    const uint8_t* next;
    size_t left;
    uint64_t fail() {
        sound = false;
        return 0;
    }
};

// Whether the coded ticks are whole: their layout alone, as any difference is a tick the game can read.
bool ticks_sound(const TReplay& replay) {
    TByteReader in(replay.tick_bytes.data(), replay.tick_bytes.size());
    uint64_t done = 0;
    while (done < replay.tick_count) {
        const uint64_t quiet = in.number();
        if (!in.sound || quiet > replay.tick_count - done) return false;
        done += quiet;
        if (done == replay.tick_count) break;
        const uint64_t change_count = in.number();
        if (!in.sound || change_count == 0 || change_count > tick_field_count) return false;
        uint64_t index = 0;
        for (uint64_t c = 0; c < change_count; ++c) {
            const uint64_t step = in.number();
            if (!in.sound || step >= tick_field_count - index || (c > 0 && step == 0)) return false;
            index += step;
            in.signed_number();
        }
        ++done;
    }
    return in.sound && in.remaining() == 0;
}

std::vector<uint8_t> body_bytes(const TReplay& replay) {
    TByteWriter out;
    out.fixed(static_cast<uint64_t>(replay.started_at), 8);
    out.number(replay.well_width);
    out.number(replay.well_height);
    out.number(replay.well_depth);
    out.text(replay.block_set);
    out.fixed(replay.block_set_crc, 4);
    out.number(replay.starting_level);
    out.number(replay.filling);
    out.number(replay.bonuses);
    out.signed_number(replay.score);
    out.number(replay.finished ? 1 : 0);
    out.number(replay.start_state.size());
    out.bytes.insert(out.bytes.end(), replay.start_state.begin(), replay.start_state.end());
    for (int32_t polls : replay.start_key_polls)
        out.number(static_cast<uint32_t>(polls));
    out.number(replay.tick_count);
    out.number(replay.tick_bytes.size());
    out.bytes.insert(out.bytes.end(), replay.tick_bytes.begin(), replay.tick_bytes.end());
    out.number(replay.hashes.size());
    for (uint64_t hash : replay.hashes)
        out.fixed(hash, 8);
    out.text(replay.taken_from);
    out.number(replay.taken_at_tick);
    return std::move(out.bytes);
}

bool read_body(TByteReader& in, TReplay& replay) {
    replay.started_at = static_cast<int64_t>(in.fixed(8));
    replay.well_width = static_cast<int32_t>(in.number());
    replay.well_height = static_cast<int32_t>(in.number());
    replay.well_depth = static_cast<int32_t>(in.number());
    replay.block_set = in.text();
    replay.block_set_crc = static_cast<uint32_t>(in.fixed(4));
    replay.starting_level = static_cast<int32_t>(in.number());
    replay.filling = static_cast<int32_t>(in.number());
    replay.bonuses = static_cast<int32_t>(in.number());
    replay.score = in.signed_number();
    replay.finished = in.number() != 0;
    replay.start_state = in.bytes(in.count());
    for (int32_t& polls : replay.start_key_polls)
        polls = static_cast<int32_t>(in.number());
    replay.tick_count = in.number();
    replay.tick_bytes = in.bytes(in.count());
    if (!in.sound || replay.tick_count > largest_replay_ticks || !ticks_sound(replay)) return false;
    const uint64_t hash_count = in.count();
    if (!in.sound || hash_count > replay.tick_count / replay_hash_interval) return false;
    for (uint64_t i = 0; i < hash_count; ++i)
        replay.hashes.push_back(in.fixed(8));
    if (replay.format_version >= 2) {
        replay.taken_from = in.text();
        replay.taken_at_tick = in.number();
    }
    return in.sound && in.remaining() == 0;
}

} // namespace

void TReplayTickWriter::add(const TReplayTick& tick) {
    const TReplayTickFields now = tick_fields(tick);
    std::vector<std::pair<size_t, int64_t>> changes;
    for (size_t i = 0; i < tick_field_count; ++i)
        if (const int64_t guess = predicted(before, now, i); now[i] != guess)
            changes.emplace_back(i, now[i] - guess);
    before = now;
    ++ticks;
    if (changes.empty()) {
        ++quiet;
        return;
    }
    TByteWriter out;
    out.number(quiet);
    out.number(changes.size());
    size_t last = 0;
    for (const auto& [index, difference] : changes) {
        out.number(index - last);
        out.signed_number(difference);
        last = index;
    }
    coded.insert(coded.end(), out.bytes.begin(), out.bytes.end());
    quiet = 0;
}

std::vector<uint8_t> TReplayTickWriter::bytes() const {
    TByteWriter out;
    out.bytes = coded;
    if (quiet > 0) out.number(quiet);
    return std::move(out.bytes);
}

bool TReplayTickReader::next(TReplayTick& tick) {
    if (done >= total) return false;
    TByteReader in(bytes->data() + at, bytes->size() - at);
    if (!change_due) {
        quiet_left = in.number();
        change_due = true;
    }
    TReplayTickFields now{};
    for (size_t i = 0; i < tick_field_count; ++i)
        now[i] = predicted(before, now, i);
    if (quiet_left > 0) {
        --quiet_left;
    } else {
        const uint64_t change_count = in.number();
        size_t index = 0, next_change = 0;
        std::array<std::pair<size_t, int64_t>, tick_field_count> changes{};
        for (uint64_t c = 0; c < change_count && c < tick_field_count && in.sound; ++c) {
            index += static_cast<size_t>(in.number());
            changes[c] = {index, in.signed_number()};
        }
        now = {};
        for (size_t i = 0; i < tick_field_count; ++i) {
            now[i] = predicted(before, now, i);
            if (next_change < change_count && changes[next_change].first == i)
                now[i] = wrapping_add(now[i], changes[next_change++].second);
        }
        change_due = false;
    }
    if (!in.sound) {
        done = total;
        return false;
    }
    at = bytes->size() - in.remaining();
    before = now;
    ++done;
    tick = tick_of_fields(now);
    return true;
}
// The file: magic, format version (2 bytes), program version (a number of bytes, then them),
// the inflated body's size (8 bytes), then the body deflated by zlib.
std::vector<uint8_t> encode_replay(const TReplay& replay) {
    const std::vector<uint8_t> body = body_bytes(replay);
    uLongf packed_size = compressBound(body.size());
    std::vector<uint8_t> packed(packed_size);
    compress2(packed.data(), &packed_size, body.data(), body.size(), Z_BEST_COMPRESSION);
    packed.resize(packed_size);
    TByteWriter out;
    out.bytes.assign(replay_magic, replay_magic + 4);
    out.fixed(replay_format_version, 2);
    out.text(replay.program_version);
    out.fixed(body.size(), 8);
    out.bytes.insert(out.bytes.end(), packed.begin(), packed.end());
    return std::move(out.bytes);
}

TReplayRead decode_replay(const std::vector<uint8_t>& bytes) {
    TReplayRead read;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), replay_magic, 4) != 0) {
        read.problem = "not a replay file (wrong magic)";
        return read;
    }
    TByteReader header(bytes.data() + 4, bytes.size() - 4);
    const uint64_t format = header.fixed(2);
    read.replay.program_version = header.text();
    if (header.sound && format > replay_format_version) {
        read.problem = "made by a newer format (" + std::to_string(format) + ") by Quadrelon " +
                       read.replay.program_version + "; this program reads format " +
                       std::to_string(replay_format_version);
        return read;
    }
    const uint64_t body_size = header.fixed(8);
    if (!header.sound || format == 0 || body_size > largest_replay_body_bytes ||
        body_size / 1100 > header.remaining()) {
        read.problem = "truncated or corrupt (header)";
        return read;
    }
    std::vector<uint8_t> body(body_size);
    uLongf inflated = body_size;
    const uint8_t* packed = bytes.data() + (bytes.size() - header.remaining());
    if (uncompress(body.data(), &inflated, packed, header.remaining()) != Z_OK || inflated != body_size) {
        read.problem = "truncated or corrupt (compressed body)";
        return read;
    }
    TByteReader in(body.data(), body.size());
    read.replay.format_version = static_cast<uint16_t>(format);
    if (!read_body(in, read.replay)) read.problem = "truncated or corrupt (body)";
    return read;
}
