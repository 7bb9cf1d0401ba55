#pragma once
// The Comparison tab's texts that come from an analysis result or stand fixed:
// the eight live values of the banner and of the printed sheet, the banner's
// heading, the score card's lines and the PDF file's dialog texts.
#include <QString>

#include <array>
#include <cstdint>

#include "core/analysis/QuantityTag.h"
#include "core/model/ValveCatalogue.h"

namespace hlm::analysis {
struct AnalysisResult;
}
namespace hlm::model {
struct CompressorParams;
}

namespace hlm::app::reference {

//! One labelled value of the banner or the printed strip.
struct LiveValue {
    QString label;  //!< in the current language
    QString value;  //!< formatted with a point as decimal separator
    analysis::ShownTags quantities{};  //!< the catalogued quantity shown (widgets ignore it)

    bool operator==(const LiveValue&) const = default;
};

//! Valve loss, Z, Cv at lift, pulsation factor, bounces (the most of any valve
//! run, as the bounce verdict counts them), the flutter risk judged for the
//! valve type (as the Analysis screen's card shows it), health score and
//! corrected discharge temperature, in that order, each read through the catalogue.
//! @param analysed the analysed stage's parameters
std::array<LiveValue, 8> liveValues(const analysis::AnalysisResult& result, const model::CompressorParams& analysed);

//! "View results for:", a blank, the manufacturer, a blank and the model; then the
//! analysed stage's number and its run ("Stage N  ·  Stage run · suction … °C"),
//! so the banner says which run its numbers come from.
//! @param analysed the stage record the result was computed from
//! @param stageIndex its index (0 = first stage)
QString liveBannerHeading(const model::CompressorParams& analysed, int stageIndex);

//! @name Fixed English texts
//! @{
inline const QString kProductName = QStringLiteral("Harlomet Pro v6");
inline const QString kComparisonSubtitle = QStringLiteral("Every capability implemented in the Harlomet Pro v6 engine.");
//! The score card's footnote, naming what this build is.
inline const QString kScoreCardNote = QStringLiteral("Linux native (Qt 6) · 10 new modules");
inline const QString kScoreCardTrend = QStringLiteral("▲ vs v5");
inline const QString kComparisonPdfName = QStringLiteral("VedediveViv_Features.pdf");
inline const QString kComparisonPdfAccept = QStringLiteral("Save PDF");
//! @}

//! The print sheet's title: the localised "Features" and " — Harlomet Pro v6".
QString comparisonPrintTitle();

}  // namespace hlm::app::reference
