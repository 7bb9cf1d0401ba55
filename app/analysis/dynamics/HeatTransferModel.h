#pragma once
// The heat-transfer tab as plain data: the Woschni coefficient, the head end's
// wall heat and corrections, and the discharge temperature before and after
// the correction in degrees Celsius.
#include <QString>

#include <array>

#include "app/analysis/frame/MetricGridModel.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

struct HeatTransferModel {
    QString title;  //!< the group title in the current language
    std::array<MetricCardData, 6> cards;
    QString caption;

    bool operator==(const HeatTransferModel&) const = default;
};

//! Values as they come, whatever their sign; the volumetric-efficiency
//! correction in percent and both temperatures from the catalogue. No card is highlighted.
HeatTransferModel heatTransferTab(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
