// One description per state record: its fields in declaration order, each with its name. The
// state hash, the saved states and the headless runner's JSON all walk these. Whether each
// description lists every field of its record, and those of the records inside it, is checked
// once at compile time (tests/state_fields_test.cpp) rather than in every file that walks one:
// the check is costly to compile.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

template <typename TRecord, typename TMember> struct TField {
    const char* name;
    TMember TRecord::*member;
};

template <typename TRecord, typename TMember>
constexpr TField<TRecord, TMember> field(const char* name, TMember TRecord::*member) {
    return {name, member};
}

// Specialised beside each record with `static constexpr std::tuple list{field(...), ...}`.
template <typename TRecord> struct TFields;

template <typename T>
concept described_record = requires {
    TFields<T>::list;
};

namespace state_fields_detail {

struct TAnyValue {
    template <typename T> operator T() const;
};
template <size_t> using TAnyValueAt = TAnyValue;

template <typename TRecord, size_t... I> constexpr bool takes_initialisers(std::index_sequence<I...>) {
    return requires {
        TRecord{TAnyValueAt<I>{}...};
    };
}

template <typename TA, typename TB> constexpr bool same_field(const TA& a, const TB& b) {
    if (std::string_view(a.name) == b.name) return true;
    if constexpr (std::is_same_v<TA, TB>) return a.member == b.member;
    return false;
}

template <typename TRecord, typename TField> constexpr size_t times_listed(const TField& f) {
    size_t times = 0;
    std::apply([&](const auto&... other) { ((times += same_field(f, other) ? 1 : 0), ...); },
               TFields<TRecord>::list);
    return times;
}

} // namespace state_fields_detail

// The number of fields of an aggregate without base classes: the most initialisers it takes.
template <typename TRecord, size_t count = 0> constexpr size_t aggregate_field_count() {
    using namespace state_fields_detail;
    if constexpr (takes_initialisers<TRecord>(std::make_index_sequence<count + 1>{}))
        return aggregate_field_count<TRecord, count + 1>();
    else
        return count;
}

template <described_record TRecord>
constexpr size_t described_field_count = std::tuple_size_v<decltype(TFields<TRecord>::list)>;

// Whether no field is listed twice, under one name or one member.
template <described_record TRecord> constexpr bool fields_listed_once() {
    return std::apply(
        [](const auto&... f) { return ((state_fields_detail::times_listed<TRecord>(f) == 1) && ...); },
        TFields<TRecord>::list);
}

namespace state_fields_detail {

template <typename T> struct TElement {
    using type = T;
};
template <typename T, size_t N> struct TElement<std::array<T, N>> {
    using type = typename TElement<T>::type;
};
template <typename T> struct TElement<std::vector<T>> {
    using type = typename TElement<T>::type;
};
template <typename TField> struct TMemberOf;
template <typename TRecord, typename TMember> struct TMemberOf<TField<TRecord, TMember>> {
    using type = TMember;
};

} // namespace state_fields_detail

template <described_record TRecord> constexpr bool description_complete();

// Whether the records a field holds (itself, or the items of its arrays and lists) are described whole.
template <typename TMember> constexpr bool records_inside_complete() {
    using TItem = typename state_fields_detail::TElement<TMember>::type;
    if constexpr (described_record<TItem>)
        return description_complete<TItem>();
    else
        return true;
}

// Whether the description lists each field of the record once, and so for every record inside it.
template <described_record TRecord> constexpr bool description_complete() {
    static_assert(described_field_count<TRecord> == aggregate_field_count<TRecord>(),
                  "a field of this record is missing from its description in TFields");
    static_assert(fields_listed_once<TRecord>(), "a field is listed twice in the description in TFields");
    return std::apply(
        [](const auto&... f) {
            return (records_inside_complete<typename state_fields_detail::TMemberOf<
                        std::remove_cvref_t<decltype(f)>>::type>() &&
                    ...);
        },
        TFields<TRecord>::list);
}

// visit(field) for each field of the record's description, in declaration order.
template <described_record TRecord, typename TVisit> constexpr void for_each_field(TVisit&& visit) {
    std::apply([&](const auto&... fields) { (visit(fields), ...); }, TFields<TRecord>::list);
}

template <described_record TRecord> constexpr bool has_field(std::string_view name) {
    bool found = false;
    for_each_field<TRecord>([&](const auto& f) { found = found || name == f.name; });
    return found;
}
