#pragma once
// Field lists for plain records that several places walk by name (checks of
// every real of a result, views that list a record's values).
//
// HLM_RECORD_FIELDS(Record, a, b, c) defines, in the current namespace,
//   forEachField(Record& r, visit)  // visit("a", r.a); visit("b", r.b); ...
// for const and non-const records. The list is checked against the record at
// compile time: it is bound once as a structured binding, which fails unless
// it names as many members as the record has, and each name must be a member.
// So a member added to the record without being added here stops the build.
#include <string_view>
#include <type_traits>

// Applies macro(x) to each argument (up to 256 arguments).
#define HLM_FOR_EACH(macro, ...) __VA_OPT__(HLM_FE_EXPAND(HLM_FE_STEP(macro, __VA_ARGS__)))
#define HLM_FE_STEP(macro, first, ...) macro(first) __VA_OPT__(HLM_FE_AGAIN HLM_FE_PARENS(macro, __VA_ARGS__))
#define HLM_FE_AGAIN() HLM_FE_STEP
#define HLM_FE_PARENS ()
#define HLM_FE_EXPAND(...) HLM_FE_EXPAND3(HLM_FE_EXPAND3(HLM_FE_EXPAND3(HLM_FE_EXPAND3(__VA_ARGS__))))
#define HLM_FE_EXPAND3(...) HLM_FE_EXPAND2(HLM_FE_EXPAND2(HLM_FE_EXPAND2(HLM_FE_EXPAND2(__VA_ARGS__))))
#define HLM_FE_EXPAND2(...) HLM_FE_EXPAND1(HLM_FE_EXPAND1(HLM_FE_EXPAND1(HLM_FE_EXPAND1(__VA_ARGS__))))
#define HLM_FE_EXPAND1(...) __VA_ARGS__

#define HLM_RECORD_VISIT_FIELD(name) hlmVisit(std::string_view{#name}, hlmRecord.name);

#define HLM_RECORD_FIELDS(Record, ...)                                          \
    template <class HlmR, class HlmV>                                           \
        requires std::is_same_v<std::remove_const_t<HlmR>, Record>              \
    void forEachField(HlmR& hlmRecord, HlmV&& hlmVisit) {                       \
        [[maybe_unused]] auto& [__VA_ARGS__] = hlmRecord;                       \
        HLM_FOR_EACH(HLM_RECORD_VISIT_FIELD, __VA_ARGS__)                       \
    }
