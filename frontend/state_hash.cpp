/*
 * Folds the game, front-end and random-generator records into one 64-bit value, using only the
 * fields their descriptions mark as hashed, in the order game, front, rng. A change to any hashed
 * field, or to that order, changes the value.
 */
#include "frontend/state_hash.h"

#include "core/game_state_fields.h"
#include "core/random_fields.h"
#include "frontend/front_state_fields.h"

#include <array>
#include <bit>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// FNV-1a over the values field by field (never over padding), reals by their bits; records field by
// field as their descriptions list them.
class THasher {
  public:
    // The 64-bit FNV offset basis.
    uint64_t value = 0xcbf29ce484222325ULL;

    template <typename T> THasher& operator<<(const T& field) {
        add(field);
        return *this;
    }

  private:
    void add_bytes(uint64_t bits, size_t count) {
        // Values go in as their low count bytes, lowest first, so the result does not depend on
        // the machine's byte order.
        for (size_t i = 0; i < count; ++i) {
            value ^= (bits >> (8 * i)) & 0xFF;
            value *= 0x100000001b3ULL;
        }
    }

    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void add(T field) { add_bytes(static_cast<uint64_t>(field), sizeof(T)); }
    void add(double field) { add_bytes(std::bit_cast<uint64_t>(field), 8); }
    void add(float field) { add_bytes(std::bit_cast<uint32_t>(field), 4); }
    void add(const std::string& text) {
        // The length goes in first, so ["ab","c"] and ["a","bc"] hash differently; arrays need no
        // length because theirs is fixed.
        add(text.size());
        for (char c : text)
            add(c);
    }
    template <typename T, size_t N> void add(const std::array<T, N>& items) {
        for (const T& item : items)
            add(item);
    }
    template <typename T> void add(const std::vector<T>& items) {
        add(items.size());
        for (const auto& item : items)
            add(item);
    }

    template <described_record TRecord> void add(const TRecord& record) {
        for_each_field<TRecord>([&](const auto& f) {
            if (f.use == TFieldUse::hashed) add(record.*f.member);
        });
    }
};

} // namespace

uint64_t state_hash() {
    THasher hasher;
    hasher << game << front << rng;
    return hasher.value;
}
