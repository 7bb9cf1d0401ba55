#pragma once
// The clearance-cavity Helmholtz and ring/plate natural-frequency sections of
// the ring-bending tab as plain data: two rows of cards, a caption and the
// verdict picked from the record's risk level.
#include <QString>

#include <vector>

#include "app/analysis/dynamics/FourDOFModel.h"

namespace hlm::analysis {
struct AnalysisResult;
}  // namespace hlm::analysis

namespace hlm::model {
struct CompressorParams;
}  // namespace hlm::model

namespace hlm::app::results {

struct FrequencyCheckModel {
    std::vector<MetricCardData> frequencies;
    std::vector<MetricCardData> inputs;
    QString caption;
    ColoredText verdict;

    bool operator==(const FrequencyCheckModel&) const = default;
};

//! The clearance cavity's Helmholtz check of the run, its figures read from the catalogue.
FrequencyCheckModel helmholtzCavitySection(const analysis::AnalysisResult& result, const model::CompressorParams& params);
//! The Kirchhoff-plate check, its ratio and verdict read from the catalogue.
FrequencyCheckModel ringPlateSection(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
