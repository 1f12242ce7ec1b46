// Compile-time checks of the state records' descriptions: this file does not build when a record
// has a field its description lacks or lists twice.
#include "base/random_fields.h"
#include "config/play_settings_fields.h"
#include "core/game_state_fields.h"
#include "core/messages_fields.h"
#include "core/puzzle_run_fields.h"
#include "frontend/daily_challenge_fields.h"
#include "frontend/front_state_fields.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The counting must see library members and nested records as one field each.
struct TCountedRecord {
    int32_t number = 7;
    std::array<bool, 12> flags{};
    std::vector<int32_t> items;
    std::string text;
    TPaletteEntry nested;
    double real = 0.5;
};
static_assert(aggregate_field_count<TCountedRecord>() == 6);
static_assert(aggregate_field_count<TPaletteEntry>() == 3);

struct TTwoReals {
    double a = 0, b = 0;
};
struct TTwoCounts {
    int32_t a = 0, b = 0;
};

} // namespace

// One member under two names, and two members under one name.
template <> struct TFields<TTwoReals> {
    static constexpr std::tuple list{field("a", &TTwoReals::a), field("b", &TTwoReals::a)};
};
template <> struct TFields<TTwoCounts> {
    static constexpr std::tuple list{field("a", &TTwoCounts::a), field("a", &TTwoCounts::b)};
};
static_assert(!fields_listed_once<TTwoReals>());
static_assert(!fields_listed_once<TTwoCounts>());

// Every state record's description lists each of its fields once: the records the state hash and
// the saved states start from, and through them every record inside.
static_assert(description_complete<TGame>() && description_complete<TFrontEnd>());
static_assert(description_complete<TRandom>() && description_complete<TMessageLines>());
static_assert(description_complete<TPuzzleRun>() && description_complete<TDailyGame>());
