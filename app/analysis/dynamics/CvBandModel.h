#pragma once
// The Cv-sensitivity tab as plain data: the three flow coefficients of the
// band, the valve loss with each, and the graded width of the loss band, the
// losses and the width read through the catalogue.
#include <QString>

#include <array>
#include <cstdint>

#include "app/analysis/frame/MetricGridModel.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::results {

//! The tab's symbol beside the band: information, not the stage's verdict (the band judges no valve).
enum class CvBandGrade : std::uint8_t {
    Within,   //!< check mark: the band spans at most the caution width
    Wide,     //!< warning sign: wider than the caution width
    Unknown,  //!< the band is not computed: no mark at all
};

struct CvBandModel {
    QString title;
    QString coefficientNote;  //!< what the band's Cv_rel is, so that it is not read as the flow's Cv at lift
    std::array<MetricCardData, 6> cards;  //!< coefficients, then losses; low, nominal, high
    CvBandGrade grade = CvBandGrade::Within;
    QString summary;
    analysis::ShownTags summaryQuantities{};  //!< the half-width, then the low and high loss


    bool operator==(const CvBandModel&) const = default;
};

//! The grade is the band's caution (analysis::cvBandCaution); no checklist judges the band.
CvBandModel cvBandTab(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
