#pragma once
// The clearance-cavity Helmholtz and ring/plate natural-frequency sections of
// the ring-bending tab as plain data: two rows of cards, a caption and the
// verdict picked from the record's risk level.
#include <QString>

#include <vector>

#include "app/analysis/dynamics/FourDOFModel.h"

namespace hlm::analysis {
struct HelmholtzResonResult;
struct RingPlateFreqResult;
}  // namespace hlm::analysis

namespace hlm::app::results {

struct FrequencyCheckModel {
    std::vector<MetricCardData> frequencies;
    std::vector<MetricCardData> inputs;
    QString caption;
    ColoredText verdict;

    bool operator==(const FrequencyCheckModel&) const = default;
};

FrequencyCheckModel helmholtzCavitySection(const analysis::HelmholtzResonResult& h);
FrequencyCheckModel ringPlateSection(const analysis::RingPlateFreqResult& p);

}  // namespace hlm::app::results
