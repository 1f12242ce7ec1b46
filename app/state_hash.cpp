#include "app/state_hash.h"

#include "base/random_fields.h"
#include "core/game_state_fields.h"
#include "core/messages_fields.h"
#include "frontend/front_state_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// FNV-1a over the values field by field (never over padding), reals by their bits; records field by
// field as their descriptions list them.
class THasher {
  public:
    uint64_t value = 0xcbf29ce484222325ULL;

    template <typename T> THasher& operator<<(const T& field) {
        add(field);
        return *this;
    }

  private:
    void add_bytes(uint64_t bits, size_t count) {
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

    template <described_record TRecord> void add(const TRecord& record) { add_fields(record, "", ""); }

  public:
    // The hashed fields of record from the field named first (the first field when empty) up to,
    // not including, the one named end (to the last when empty).
    template <described_record TRecord>
    void add_fields(const TRecord& record, std::string_view first, std::string_view end) {
        bool inside = first.empty();
        for_each_field<TRecord>([&](const auto& f) {
            if (f.name == first) inside = true;
            if (f.name == end) inside = false;
            if (inside && f.use == TFieldUse::hashed) add(record.*f.member);
        });
    }
};

} // namespace

uint64_t state_hash() {
    // In the order the recorded hashes were taken in: the settings and the game's message lines
    // where the front end's record held them before they moved below it.
    THasher hasher;
    hasher << game << settings;
    hasher.add_fields(front, "", "menu_message");
    hasher << message_lines;
    hasher.add_fields(front, "menu_message", "menu_items");
    // Items added to a menu after the hashes were recorded are left out, so a recorded game that
    // opens that menu keeps its hashes.
    const int32_t kept =
        std::max(0, static_cast<int32_t>(front.menu_items.size()) - front.unhashed_menu_items);
    hasher << std::vector<TMenuItem>(front.menu_items.begin(), front.menu_items.begin() + kept)
           << front.menu_item_count - front.unhashed_menu_items;
    hasher.add_fields(front, "menu_selection", "");
    hasher << rng;
    return hasher.value;
}
