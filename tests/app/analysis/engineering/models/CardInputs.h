#pragma once
// Inputs the engineering cards' tests build: a result holding one analysis's
// record, and a stage that names only its ring material.
#include "core/analysis/AnalysisResult.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::results {

//! A result holding only `record`, for cards that read one analysis's record through the catalogue.
template <auto Member, class Record>
analysis::AnalysisResult resultWith(const Record& record) {
    analysis::AnalysisResult result;
    result.*Member = record;
    return result;
}

inline model::CompressorParams ringOf(model::RingMaterial material) {
    model::CompressorParams p;
    p.ringMaterial = material;
    return p;
}

}  // namespace hlm::app::results
