#pragma once
// The stored fields two stage records differ in, by name, in the record's order.
#include <string>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/CompressorParamsFields.h"

namespace hlm::test {

inline std::vector<std::string> namesOfDifferingFields(const model::CompressorParams& a,
                                                       const model::CompressorParams& b) {
    std::vector<std::string> names;
#define HLM_COMPARE(kind, type, name, defaultValue, decodeFallback) \
    if (!(a.name == b.name)) names.emplace_back(#name);
    HLM_COMPRESSOR_PARAMS_FIELDS(HLM_COMPARE)
#undef HLM_COMPARE
    return names;
}

}  // namespace hlm::test
