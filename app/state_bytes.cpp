#include "app/state_bytes.h"

#include "base/random_fields.h"
#include "core/game_state_fields.h"
#include "core/messages_fields.h"
#include "frontend/front_state_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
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

// Every field, hashed or not, little-endian, sizes before their items.
class TStateWriter {
  public:
    std::vector<uint8_t> bytes;

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void put(T field) { put_bits(static_cast<uint64_t>(field), sizeof(T)); }
    void put(double field) { put_bits(std::bit_cast<uint64_t>(field), 8); }
    void put(float field) { put_bits(std::bit_cast<uint32_t>(field), 4); }
    void put(const std::string& text) {
        put(static_cast<uint64_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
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

  private:
    void put_bits(uint64_t bits, size_t count) {
        for (size_t i = 0; i < count; ++i)
            bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
};

class TStateReader {
  public:
    TStateReader(const std::vector<uint8_t>& bytes, TStateLayout layout)
        : next(bytes.data()), left(bytes.size()), layout(layout) {}
    bool sound = true;

    bool at_end() const { return sound && left == 0; }

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void get(T& field) {
        if constexpr (std::is_same_v<T, bool>)
            field = take_bits(1) != 0;
        else
            field = static_cast<T>(take_bits(sizeof(T)));
    }
    void get(double& field) { field = std::bit_cast<double>(take_bits(8)); }
    void get(float& field) { field = std::bit_cast<float>(static_cast<uint32_t>(take_bits(4))); }
    void get(std::string& text) {
        const uint64_t size = take_size(1);
        text.assign(reinterpret_cast<const char*>(next), size);
        next += size;
        left -= size;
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
            if (in_layout(f)) get(record.*f.member);
        });
    }

  private:
    const uint8_t* next;
    size_t left;
    TStateLayout layout;

    template <typename TDescribed> bool in_layout(const TDescribed& f) const {
        if constexpr (std::is_same_v<TDescribed, TField<TFrontEnd, bool>>)
            return layout == TStateLayout::current || f.member != &TFrontEnd::practice_game;
        return true;
    }

    uint64_t take_bits(size_t count) {
        if (!sound || left < count) {
            sound = false;
            return 0;
        }
        uint64_t bits = 0;
        for (size_t i = 0; i < count; ++i)
            bits |= static_cast<uint64_t>(next[i]) << (8 * i);
        next += count;
        left -= count;
        return bits;
    }
    uint64_t take_size(size_t least_item_bytes) {
        const uint64_t size = take_bits(8);
        if (!sound || size > left / least_item_bytes) {
            sound = false;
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
    return std::move(writer.bytes);
}

bool restore_state_bytes(const std::vector<uint8_t>& bytes, TStateLayout layout) {
    TStateReader reader(bytes, layout);
    reader.get(game);
    reader.get(settings);
    reader.get(front);
    reader.get(message_lines);
    reader.get(rng);
    if (layout == TStateLayout::before_practice) front.practice_game = false;
    return reader.at_end();
}
