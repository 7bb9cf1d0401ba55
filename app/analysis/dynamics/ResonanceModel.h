#pragma once
// The spring-mass harmonics and acoustic-resonance sections of the
// ring-bending / poppet-dynamics tab as plain data: frequency cards, one row
// per running-speed harmonic and the nearest margin against 15 %.
#include <QString>

#include <cstdint>
#include <vector>

#include "app/analysis/dynamics/FourDOFModel.h"

namespace hlm::analysis {
struct AnalysisResult;
struct ResonanceVerdict;
}  // namespace hlm::analysis
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::results {

//! A small frequency card: a quiet label over a coloured value.
struct FrequencyCard {
    QString label;
    ColoredText value;
    analysis::ShownTags quantities{};  //!< the catalogued quantity the card shows (widgets ignore it)

    bool operator==(const FrequencyCard&) const = default;
};

struct HarmonicTableRow {
    std::vector<ColoredText> cells;  //!< the header's columns before the status
    std::vector<ColoredText> status; //!< at the right end
    //! Per cell, the catalogued quantity it shows; none for the harmonic's own number (widgets ignore it).
    std::vector<analysis::ShownTags> cellQuantities{};

    bool operator==(const HarmonicTableRow&) const = default;
};

struct ResonanceSectionModel {
    QString unavailable;  //!< set when the section shows only this text
    std::vector<FrequencyCard> cards;
    int cardColumns = 0;  //!< 0: one row of cards side by side
    std::vector<QString> header;
    std::vector<HarmonicTableRow> rows;
    QString marginLabel;
    ColoredText marginValue;
    ColoredText marginVerdict;
    analysis::ShownTags marginQuantities{};  //!< the margin's tag (widgets ignore it)

    bool operator==(const ResonanceSectionModel&) const = default;
};

//! The margin's verdict by its risk level: "≥ 15% ✓" green (0), "< 15% — review" orange (1, a caution),
//! "< 15% ✗" red (2, a margin whose check fails).
ColoredText marginVerdict(std::int64_t risk, double limitPercent);

//! The modal check's modes and harmonics of the run, laid out for the stage's valve type; its margin
//! line is the stage's one resonance margin.
ResonanceSectionModel springMassSection(const analysis::AnalysisResult& result, const model::CompressorParams& params,
                                        const analysis::ResonanceVerdict& resonance);
//! The run's port and duct resonances against the running-speed harmonics.
ResonanceSectionModel acousticSection(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
