/*
 * Writes and reads replay files. encode_replay deflates the body from body_bytes with zlib and
 * puts it behind a header of magic, versions and listing fields. decode_replay checks that header,
 * inflates the body and passes it to read_body, which also checks the coded ticks with
 * ticks_sound. TReplayTickWriter codes ticks as differences from predicted_tick_field's guesses,
 * and TReplayTickReader decodes them one at a time. Both sides must predict from the same values
 * in the same field order, or every tick after the first difference reads wrong.
 */
#include "replay/replay_file.h"

#include "base/byte_io.h"
#include "base/calendar.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t tick_field_count = replay_tick_field_count;

// Whether the coded ticks are whole: their layout alone, as any difference is a tick the game can read.
bool ticks_sound(const TReplay& replay) {
    TByteReader in{replay.tick_bytes};
    uint64_t done = 0;
    while (done < replay.tick_count) {
        const uint64_t quiet = in.number();
        // A run of predicted ticks can't pass the declared count: with 100 ticks and 98 done, a
        // run of 3 is refused.
        if (!in.sound || quiet > replay.tick_count - done) return false;
        done += quiet;
        // When the last ticks were all predicted, the writer ends with a bare run, so no change
        // count follows it.
        if (done == replay.tick_count) break;
        const uint64_t change_count = in.number();
        // A coded tick changes between one field and every field; a tick with no change would have
        // been counted in the run instead.
        if (!in.sound || change_count == 0 || change_count > tick_field_count) return false;
        uint64_t index = 0;
        for (uint64_t c = 0; c < change_count; ++c) {
            const uint64_t step = in.number();
            // Each step must keep the index below the field count. After the first step each must
            // be positive, so indices rise strictly as the writer emits them. Only the first step,
            // which is the index itself, may be 0.
            if (!in.sound || step >= tick_field_count - index || (c > 0 && step == 0)) return false;
            index += step;
            // The difference is read only to move past it, since any value decodes.
            in.signed_number();
        }
        ++done;
    }
    // Bytes left after the last tick mean the layout is off.
    return in.sound && in.remaining() == 0;
}

// The field order here is the body format, and read_body must follow it. The fields added later
// come last and are read only from the format that added them.
std::vector<uint8_t> body_bytes(const TReplay& replay) {
    TByteWriter out;
    out.fixed(static_cast<uint64_t>(replay.started_at), 8);
    out.number(replay.well_width);
    out.number(replay.well_height);
    out.number(replay.well_depth);
    out.varint_text(replay.block_set);
    out.fixed(replay.block_set_crc, 4);
    out.number(replay.starting_level);
    out.number(replay.filling);
    out.number(replay.bonuses);
    out.signed_number(replay.score);
    out.number(replay.finished ? 1 : 0);
    out.number(replay.start_state.size());
    out.append(replay.start_state);
    // Exactly 256 numbers, one per key, with no count before them.
    for (int32_t polls : replay.start_key_polls)
        out.number(static_cast<uint32_t>(polls));
    out.number(replay.tick_count);
    out.number(replay.tick_bytes.size());
    out.append(replay.tick_bytes);
    out.number(replay.hashes.size());
    for (uint64_t hash : replay.hashes)
        out.fixed(hash, 8);
    // Always written, because encoded files are always the newest format.
    out.varint_text(replay.taken_from);
    out.number(replay.taken_at_tick);
    return std::move(out.bytes);
}

// Needs replay.format_version set before it is called. Returns false when a field is cut short,
// out of range, or when bytes are left over.
bool read_body(TByteReader& in, TReplay& replay) {
    replay.started_at = static_cast<int64_t>(in.fixed(8));
    replay.well_width = static_cast<int32_t>(in.number());
    replay.well_height = static_cast<int32_t>(in.number());
    replay.well_depth = static_cast<int32_t>(in.number());
    replay.block_set = in.varint_text();
    replay.block_set_crc = static_cast<uint32_t>(in.fixed(4));
    replay.starting_level = static_cast<int32_t>(in.number());
    replay.filling = static_cast<int32_t>(in.number());
    replay.bonuses = static_cast<int32_t>(in.number());
    replay.score = in.signed_number();
    replay.finished = in.number() != 0;
    replay.start_state = in.take(in.count());
    for (int32_t& polls : replay.start_key_polls)
        polls = static_cast<int32_t>(in.number());
    replay.tick_count = in.number();
    replay.tick_bytes = in.take(in.count());
    // The ticks are checked whole here, so a TReplayTickReader over a replay that decoded without
    // a problem meets no damage.
    if (!in.sound || replay.tick_count > largest_replay_ticks || !ticks_sound(replay)) return false;
    const uint64_t hash_count = in.count();
    // At most one hash per full interval: 150 ticks allow 2, the hashes after ticks 60 and 120.
    if (!in.sound || hash_count > replay.tick_count / replay_hash_interval) return false;
    for (uint64_t i = 0; i < hash_count; ++i)
        replay.hashes.push_back(in.fixed(8));
    // Format 1 bodies end after the hashes.
    if (replay.format_version >= 2) {
        replay.taken_from = in.varint_text();
        replay.taken_at_tick = in.number();
    }
    return in.at_end();
}

// Format 3 keeps in the header what listings show and what reading the start state needs.
void write_header_fields(TByteWriter& out, const TReplay& replay) {
    // Must mirror read_header_fields for the newest format, field for field.
    out.fixed(replay.state_layout, 2);
    out.fixed(replay.hash_version, 2);
    out.signed_number(replay.layers);
    out.number(static_cast<uint64_t>(replay.ending));
    out.number(static_cast<uint64_t>(replay.daily_day));
    out.number(replay.daily_practice ? 1 : 0);
}

// The first header field after the program version that is cut short or cannot be, or nullptr.
const char* read_header_fields(TByteReader& in, TReplay& replay) {
    if (replay.format_version < 3) {
        // What the older formats imply: the practice mark came with format 2, the hash rules
        // stayed those of format 1.
        replay.state_layout = replay.format_version;
        replay.hash_version = 1;
        return nullptr;
    }
    replay.state_layout = static_cast<uint16_t>(in.fixed(2));
    if (!in.sound) return "state layout";
    if (replay.state_layout == 0) return "state layout 0";
    replay.hash_version = static_cast<uint16_t>(in.fixed(2));
    if (!in.sound) return "hash version";
    if (replay.hash_version == 0) return "hash version 0";
    replay.layers = in.signed_number();
    // -1 stands for an unknown count; anything below it is refused.
    if (!in.sound || replay.layers < -1) return "layers";
    const uint64_t ending = in.number();
    replay.ending = static_cast<TReplayEnding>(ending);
    if (!in.sound || ending > static_cast<uint64_t>(TReplayEnding::cut)) return "ending";
    // A format 3 file stops here, so daily_day and daily_practice keep their defaults.
    if (replay.format_version < 4) return nullptr;
    const uint64_t day = in.number();
    // Day 0 means no daily challenge. Any other day is clamped to INT32_MAX before the check, so a
    // huge number can't narrow into an accepted day.
    if (!in.sound || (day != 0 && !accepted_day(static_cast<int64_t>(std::min<uint64_t>(day, INT32_MAX)))))
        return "daily date";
    replay.daily_day = static_cast<int32_t>(day);
    const uint64_t practice = in.number();
    // Practice is 0 or 1, and 1 only together with a date.
    if (!in.sound || practice > 1 || (practice == 1 && day == 0)) return "daily practice";
    replay.daily_practice = practice == 1;
    return nullptr;
}

std::string header_problem(const std::string& field) {
    return "truncated or corrupt (header: " + field + ")";
}

} // namespace

uint32_t replay_crc32(const std::vector<uint8_t>& bytes) {
    // zlib's running CRC-32 started from 0; the size is narrowed to zlib's uInt.
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Each field is predicted from the previous tick and this tick's own earlier fields. These are the
// values the reader rebuilds, so both sides guess alike.
void TReplayTickWriter::add(const TReplayTick& tick) {
    const TReplayTickFields now = replay_tick_fields(tick);
    std::vector<std::pair<size_t, int64_t>> changes;
    for (size_t i = 0; i < tick_field_count; ++i)
        if (const int64_t guess = predicted_tick_field(before, now, i); now[i] != guess)
            changes.emplace_back(i, now[i] - guess);
    before = now;
    ++ticks;
    // A tick that matches its prediction only lengthens the quiet run. The run is written with the
    // next coded tick or by bytes().
    if (changes.empty()) {
        ++quiet;
        return;
    }
    TByteWriter out;
    out.number(quiet);
    out.number(changes.size());
    size_t last = 0;
    // Indices are written as steps from the previous one. After 5 predicted ticks, a tick whose
    // only change is field 7 being one higher writes 5, 1, 7, 1.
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
    // A trailing run has no coded tick to carry it, so it is written bare; coded itself stays as
    // it was, so adding can go on.
    if (quiet > 0) out.number(quiet);
    return std::move(out.bytes);
}

bool TReplayTickReader::next(TReplayTick& tick) {
    if (done >= total) return false;
    // Resumes at the offset saved after the last good tick.
    TByteReader in{*bytes, at};
    // The run count comes before each coded tick; change_due keeps it from being read again while
    // the run counts down.
    if (!change_due) {
        quiet_left = in.number();
        change_due = true;
    }
    TReplayTickFields now{};
    // Fields are filled in order because the pressed and held_ticks guesses read this tick's held
    // fields, which come first.
    for (size_t i = 0; i < tick_field_count; ++i)
        now[i] = predicted_tick_field(before, now, i);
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
        // Predictions are rebuilt with each change applied as its field is reached, so later
        // guesses come from the corrected earlier fields. A changed held slot thus changes the
        // guess for its pressed slot.
        now = {};
        for (size_t i = 0; i < tick_field_count; ++i) {
            now[i] = predicted_tick_field(before, now, i);
            if (next_change < change_count && changes[next_change].first == i)
                now[i] = wrapping_add(now[i], changes[next_change++].second);
        }
        change_due = false;
    }
    // On damage the reader stops for good: done jumps to total, and at and before stay at the last
    // good tick.
    if (!in.sound) {
        done = total;
        return false;
    }
    at = in.at;
    before = now;
    ++done;
    tick = replay_tick_of_fields(now);
    return true;
}
// The file: magic, format version (2 bytes), program version (a number of bytes, then them),
// the inflated body's size (8 bytes), then the body deflated by zlib.
std::vector<uint8_t> encode_replay(const TReplay& replay) {
    const std::vector<uint8_t> body = body_bytes(replay);
    // compressBound sizes the buffer for the worst case; packed is then cut to what compress2
    // produced.
    uLongf packed_size = compressBound(body.size());
    std::vector<uint8_t> packed(packed_size);
    compress2(packed.data(), &packed_size, body.data(), body.size(), Z_BEST_COMPRESSION);
    packed.resize(packed_size);
    TByteWriter out;
    out.bytes.assign(replay_magic, replay_magic + 4);
    out.fixed(replay_format_version, 2);
    out.varint_text(replay.program_version);
    // These fields stay outside the deflated body, between the program version and the body size.
    write_header_fields(out, replay);
    // The inflated size lets the reader size its buffer and check that inflating gave exactly that
    // much.
    out.fixed(body.size(), 8);
    out.append(packed);
    return std::move(out.bytes);
}

TReplayRead decode_replay(const std::vector<uint8_t>& bytes) {
    TReplayRead read;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), replay_magic, 4) != 0) {
        read.problem = "not a replay file (wrong magic)";
        return read;
    }
    TByteReader header{bytes, 4};
    const uint64_t format = header.fixed(2);
    if (!header.sound || format == 0) {
        read.problem = header_problem(header.sound ? "format version 0" : "format version");
        return read;
    }
    // The program version is read before the format is judged, so the message for a too new format
    // can name the program that wrote it.
    read.replay.program_version = header.varint_text();
    if (!header.sound) {
        read.problem = header_problem("program version");
        return read;
    }
    if (format > replay_format_version) {
        read.problem = "made by Quadrelon " + read.replay.program_version + " (replay format " +
                       std::to_string(format) + "); this build reads formats up to " +
                       std::to_string(replay_format_version);
        return read;
    }
    read.replay.format_version = static_cast<uint16_t>(format);
    if (const char* field = read_header_fields(header, read.replay)) {
        read.problem = header_problem(field);
        return read;
    }
    // With 2 bytes after the header, a stated body of 3300 bytes is refused (3300 / 1100 = 3 > 2),
    // while 2200 bytes pass.
    const uint64_t body_size = header.fixed(8);
    // Deflate packs at most about 1032 to 1: a larger size than that of what follows is a lie.
    if (!header.sound || body_size > largest_replay_body_bytes || body_size / 1100 > header.remaining()) {
        read.problem = header_problem("body size");
        return read;
    }
    std::vector<uint8_t> body(body_size);
    uLongf inflated = body_size;
    const uint8_t* packed = bytes.data() + header.at;
    // uncompress reports the size it produced; a body shorter than stated is refused.
    if (uncompress(body.data(), &inflated, packed, header.remaining()) != Z_OK || inflated != body_size) {
        read.problem = "truncated or corrupt (compressed body)";
        return read;
    }
    TByteReader in{body};
    // The hash check below runs only when there is no problem yet. A game of 61 ticks with no hash
    // is refused, while one of 60 ticks needs none.
    if (!read_body(in, read.replay)) read.problem = "truncated or corrupt (body)";
    // The game hashes every game it records once a hash interval has passed.
    if (read.problem.empty() && read.replay.hashes.empty() && read.replay.tick_count > replay_hash_interval)
        read.problem = "damaged (no state hash in its " + std::to_string(read.replay.tick_count) + " ticks)";
    // Before format 3 the ending was not stored: a finished game reads as game over and any other
    // as cut, so quit never comes from an older file.
    if (read.replay.format_version < 3)
        read.replay.ending = read.replay.finished ? TReplayEnding::game_over : TReplayEnding::cut;
    return read;
}
