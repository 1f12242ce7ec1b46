#include "app/state_bytes.h"

#include "base/byte_io.h"
#include "base/random_fields.h"
#include "config/play_settings_fields.h"
#include "core/game_state_fields.h"
#include "core/messages_fields.h"
#include "core/puzzle_run_fields.h"
#include "frontend/daily_challenge_fields.h"
#include "frontend/front_state_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// The fewest bytes an item of type T takes written: a size read is checked against it, so a
// damaged size cannot ask for more items than the bytes left could hold.
template <typename T> struct TType {};
template <typename T> constexpr size_t least_bytes(TType<T>);
constexpr size_t least_bytes(TType<std::string>) {
    return 8;
}
template <typename T> constexpr size_t least_bytes(TType<std::vector<T>>) {
    return 8;
}
template <typename T, size_t N> constexpr size_t least_bytes(TType<std::array<T, N>>) {
    return N * least_bytes(TType<T>{});
}
// Numbers and enumerations as their size (bool one byte), records field by field.
template <typename T> constexpr size_t least_bytes(TType<T>) {
    if constexpr (described_record<T>) {
        size_t sum = 0;
        std::apply(
            [&](const auto&... f) {
                ((sum += least_bytes(TType<std::remove_cvref_t<decltype(T{}.*f.member)>>{})), ...);
            },
            TFields<T>::list);
        return sum;
    } else {
        return sizeof(T);
    }
}

// The fields a layout before the current one lacks: each came with layout `since`.
struct TAddedField {
    std::string_view name;
    uint16_t since;
};
constexpr TAddedField added_fields[] = {
    {"practice_game", 2}, {"falling_pieces", 3}, {"menu_back_item", 3}, {"figures", 4}};
// The fields older layouts had that the records no longer do: `bytes` bytes after the field
// named `after`, up to layout `until`.
// A removed field whose value is still needed is kept in `kept`.
struct TRemovedField {
    std::string_view after;
    size_t bytes;
    uint16_t until;
    bool TRemovedFields::*kept = nullptr;
};
constexpr TRemovedField removed_fields[] = {
    {"menu_item_count", 4, 3}, // the count of menu items the first state hash left out
    {"window_close_requested", 1, 3, &TRemovedFields::cube_lists_stale},
};

// A record as it starts: what a field a layout lacks takes.
template <typename TRecord> const TRecord& first_values() {
    static const TRecord first{};
    return first;
}

// Every field, little-endian, sizes before their items.
class TStateWriter {
  public:
    TByteWriter out;

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void put(T field) { out.fixed(static_cast<uint64_t>(field), sizeof(T)); }
    void put(double field) { out.write_f64(field); }
    void put(float field) { out.fixed(std::bit_cast<uint32_t>(field), 4); }
    void put(const std::string& text) {
        put(static_cast<uint64_t>(text.size()));
        out.write_text(text);
    }
    template <typename T, size_t N> void put(const std::array<T, N>& items) {
        for (const T& item : items)
            put(item);
    }
    template <typename T> void put(const std::vector<T>& items) {
        put(static_cast<uint64_t>(items.size()));
        for (const auto& item : items)
            put(static_cast<const T&>(item));
    }
    template <described_record TRecord> void put(const TRecord& record) {
        for_each_field<TRecord>([&](const auto& f) { put(record.*f.member); });
    }
};

class TStateReader {
  public:
    TStateReader(const std::vector<uint8_t>& bytes, uint16_t layout, TRemovedFields* removed)
        : in{bytes}, layout(layout), removed(removed) {}
    TByteReader in;

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void get(T& field) {
        if constexpr (std::is_same_v<T, bool>)
            field = in.fixed(1) != 0;
        else
            field = static_cast<T>(in.fixed(sizeof(T)));
    }
    void get(double& field) { field = std::bit_cast<double>(in.fixed(8)); }
    void get(float& field) { field = std::bit_cast<float>(static_cast<uint32_t>(in.fixed(4))); }
    void get(std::string& text) {
        const uint64_t size = take_size(1);
        if (!in.read_text(size, text)) in.sound = false;
    }
    template <typename T, size_t N> void get(std::array<T, N>& items) {
        for (T& item : items)
            get(item);
    }
    template <typename T> void get(std::vector<T>& items) {
        items.assign(take_size(std::max<size_t>(1, least_bytes(TType<T>{}))), T{});
        for (size_t i = 0; i < items.size(); ++i) {
            T value{};
            get(value);
            items[i] = value;
        }
    }
    template <described_record TRecord> void get(TRecord& record) {
        for_each_field<TRecord>([&](const auto& f) {
            if (in_layout(f.name))
                get(record.*f.member);
            else
                record.*f.member = first_values<TRecord>().*f.member;
            skip_removed_after(f.name);
        });
    }

  private:
    uint16_t layout;
    TRemovedFields* removed;

    bool in_layout(std::string_view name) const {
        for (const TAddedField& added : added_fields)
            if (added.name == name) return layout >= added.since;
        return true;
    }
    void skip_removed_after(std::string_view name) {
        for (const TRemovedField& field : removed_fields) {
            if (field.after != name || layout >= field.until) continue;
            const uint64_t value = in.fixed(field.bytes);
            if (field.kept && removed) removed->*field.kept = value != 0;
        }
    }
    uint64_t take_size(size_t least_item_bytes) {
        const uint64_t size = in.fixed(8);
        if (!in.sound || size > in.remaining() / least_item_bytes) {
            in.sound = false;
            return 0;
        }
        return size;
    }
};

} // namespace

std::vector<uint8_t> state_bytes() {
    TStateWriter writer;
    writer.put(game);
    writer.put(settings);
    writer.put(front);
    writer.put(message_lines);
    writer.put(rng);
    writer.put(play_settings);
    writer.put(puzzle_run);
    writer.put(daily_game);
    return std::move(writer.out.bytes);
}

bool restore_state_bytes(const std::vector<uint8_t>& bytes, uint16_t layout, TRemovedFields* removed) {
    if (layout < state_layout_before_practice || layout > current_state_layout) return false;
    if (removed) *removed = {};
    TStateReader reader(bytes, layout, removed);
    reader.get(game);
    reader.get(settings);
    reader.get(front);
    reader.get(message_lines);
    reader.get(rng);
    // Older replays did not carry the play settings: they were recorded with these as a rule.
    if (layout >= state_layout_with_play_settings)
        reader.get(play_settings);
    else
        play_settings = {};
    // Nor a puzzle: no game before it was one.
    if (layout >= state_layout_with_puzzle)
        reader.get(puzzle_run);
    else
        puzzle_run = {};
    // Nor whether the game was a daily challenge: none was before it.
    if (layout >= state_layout_with_daily_game)
        reader.get(daily_game);
    else
        daily_game = {};
    return reader.in.at_end();
}
