#pragma once
// Generic access to the stored texts and display names of the model's
// enumerations, for code written once over all of them (pickers, file coding).
// Each enumeration's header supplies rawValue, localizedName and the
// type_identity-tagged allCases / fromRawValue overloads found here by ADL.
#include <concepts>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace hlm::model {

//! An enumeration stored in the project file by its text.
template <class E>
concept StoredEnum = std::is_enum_v<E> && requires(E e, std::string_view text) {
    { rawValue(e) } -> std::same_as<std::string_view>;
    { fromRawValue(text, std::type_identity<E>{}) } -> std::same_as<std::optional<E>>;
    { allCases(std::type_identity<E>{}) } -> std::same_as<std::span<const E>>;
};

//! A stored enumeration with a display name in the current interface language.
template <class E>
concept LocalizedPickerItem = StoredEnum<E> && requires(E e) {
    { localizedName(e) } -> std::same_as<std::string_view>;
};

//! The case of `cases` whose rawValue equals the text exactly, or nothing: the
//! one lookup behind every enumeration's fromRawValue.
template <class E>
std::optional<E> matchRawValue(std::span<const E> cases, std::string_view text) {
    for (E e : cases)
        if (rawValue(e) == text) return e;
    return std::nullopt;
}

//! The case whose stored text equals the text exactly, or nothing.
template <StoredEnum E>
std::optional<E> enumFromRawValue(std::string_view text) {
    return fromRawValue(text, std::type_identity<E>{});
}

//! All cases in declaration order.
template <StoredEnum E>
std::span<const E> enumAllCases() {
    return allCases(std::type_identity<E>{});
}

}  // namespace hlm::model
