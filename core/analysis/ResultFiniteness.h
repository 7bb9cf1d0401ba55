#pragma once
// Walks every real of a record by its path ("odeResult.lift",
// "poppetFIV.ratio"): members, nested records, optional members and lists, so
// that no real of a result escapes the non-finite check.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/analysis/AnalysisResultFields.h"
#include "core/util/Uuid.h"

namespace hlm::analysis {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

//! Values that hold no real: counts, flags, choices, texts, identities.
template <class T>
inline constexpr bool kHoldsNoReal = std::is_integral_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                                     std::is_same_v<T, util::Uuid>;

//! The path of a walk that needs none: building a text per list entry would
//! cost more than the check itself.
struct NoPath {};

inline std::string memberPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}
inline NoPath memberPath(NoPath, std::string_view) { return {}; }
inline std::string entryPath(const std::string& parent, std::size_t i) {
    return parent + "[" + std::to_string(i) + "]";
}
inline NoPath entryPath(NoPath, std::size_t) { return {}; }

//! The path of a member, put into text only when it is read: a result has
//! hundreds of members, and almost never a non-finite one.
struct LazyMemberPath {
    const LazyMemberPath* parent = nullptr;  //!< null for the record walked
    std::string_view name;

    std::string text() const { return parent == nullptr ? std::string() : memberPath(parent->text(), name); }
};

}  // namespace detail

//! Calls visit(path, double&) for every real in `value`, list entries as
//! "path[i]". Works on const values (visit then receives const double&). With
//! a detail::NoPath path, visit receives that instead of a text.
template <class T, class Path, class Visitor>
void forEachReal(T& value, const Path& path, Visitor&& visit) {
    using V = std::remove_const_t<T>;
    if constexpr (std::is_floating_point_v<V>) {
        visit(path, value);
    } else if constexpr (detail::kHoldsNoReal<V>) {
        return;
    } else if constexpr (detail::IsOptional<V>::value) {
        if (value) forEachReal(*value, path, visit);
    } else if constexpr (detail::IsVector<V>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) forEachReal(value[i], detail::entryPath(path, i), visit);
    } else {
        forEachField(value, [&](std::string_view name, auto& member) {
            forEachReal(member, detail::memberPath(path, name), visit);
        });
    }
}

//! Some real in `value` is NaN or infinite.
template <class T>
bool holdsNonFinite(const T& value) {
    bool found = false;
    forEachReal(value, detail::NoPath{}, [&](detail::NoPath, double x) { found = found || !std::isfinite(x); });
    return found;
}

//! Sets every non-finite real of `value` to 0 and clears every list that holds
//! one (a list with a hole would draw as if complete), appending the path of
//! each to `names`.
template <class T>
void clearNonFinite(T& value, const detail::LazyMemberPath& path, std::vector<std::string>& names) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            names.push_back(path.text());
            value = 0.0;
        }
    } else if constexpr (detail::kHoldsNoReal<T>) {
        return;
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value) clearNonFinite(*value, path, names);
    } else if constexpr (detail::IsVector<T>::value) {
        if (holdsNonFinite(value)) {
            names.push_back(path.text());
            value.clear();
        }
    } else {
        forEachField(value, [&](std::string_view name, auto& member) {
            clearNonFinite(member, detail::LazyMemberPath{.parent = &path, .name = name}, names);
        });
    }
}

//! Clears the non-finite reals of a finished result (see clearNonFinite) and
//! names them in its nonFiniteFields.
void reportNonFinite(AnalysisResult& result);

}  // namespace hlm::analysis
