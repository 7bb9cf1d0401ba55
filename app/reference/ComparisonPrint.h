#pragma once
// The printed capability sheet: a fixed 740-point-wide layout of the title,
// the score card, the live values of the last analysis (when there is one) and
// every implemented capability, written as a one-page vector PDF.
#include <QString>
#include <QWidget>

#include <optional>

#include "core/model/CompressorParams.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::reference {

//! The page width [pt]; the height is that of the laid-out content.
inline constexpr int kComparisonPageWidthPt = 740;

//! Builds the sheet (never shown), laid out at its width and content height.
//! Sizes are points at scale 1 whatever the window's zoom.
//! @param analysed the analysed stage's parameters, whose figures the strip reads through the catalogue
QWidget* comparisonPrintView(const analysis::AnalysisResult* result, const model::CompressorParams& analysed,
                             QWidget* parent = nullptr);

//! Writes `sheet` as a one-page PDF at `path` through a temporary file that
//! replaces the target only when complete. An error text on failure.
std::optional<QString> writeComparisonPdf(QWidget& sheet, const QString& path);

}  // namespace hlm::app::reference
