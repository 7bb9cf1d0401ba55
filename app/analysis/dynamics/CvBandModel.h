#pragma once
// The Cv-sensitivity tab as plain data: the three flow coefficients of the
// band, the valve loss with each, and the graded width of the loss band.
#include <QString>

#include <array>
#include <cstdint>

#include "app/analysis/frame/MetricGridModel.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::results {

enum class CvBandGrade : std::uint8_t {
    Within,   //!< check mark
    Wide,     //!< warning sign
    Unknown,  //!< the width is not a number: no mark at all
};

//! The band's width is taken as a magnitude: a loss that falls as Cv rises
//! gives a negative spread in the record. Wide where the API 618 checklist
//! fails the band.
CvBandGrade cvBandGrade(double uncertaintyPercent);

struct CvBandModel {
    QString title;
    std::array<MetricCardData, 6> cards;  //!< coefficients, then losses; low, nominal, high
    CvBandGrade grade = CvBandGrade::Within;
    QString summary;

    bool operator==(const CvBandModel&) const = default;
};

CvBandModel cvBandTab(const analysis::AnalysisResult& result);

}  // namespace hlm::app::results
