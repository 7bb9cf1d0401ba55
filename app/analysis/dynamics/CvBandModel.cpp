#include "app/analysis/dynamics/CvBandModel.h"

#include <cmath>

#include "app/ui/NumberFormat.h"
#include "app/ui/Text.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/AssessmentLimits.h"

namespace hlm::app::results {

using l10n::L10n;
using ui::formatFixed;
using ui::localizedText;

CvBandGrade cvBandGrade(double uncertaintyPercent) {
    if (!std::isfinite(uncertaintyPercent)) return CvBandGrade::Unknown;
    return analysis::cvUncertaintyPasses(uncertaintyPercent) ? CvBandGrade::Within : CvBandGrade::Wide;
}

CvBandModel cvBandTab(const analysis::AnalysisResult& r) {
    const auto& band = r.cvBand;
    const QString kW = QStringLiteral("kW");
    return {
        .title = localizedText(L10n::cvBand),
        .cards = {{
            {QStringLiteral("Cv − 20%"), formatFixed(4, band.cvLow), {}},
            {localizedText(L10n::cvNominal), formatFixed(4, band.cvNominal), {}},
            {QStringLiteral("Cv + 20%"), formatFixed(4, band.cvHigh), {}},
            {QStringLiteral("Loss (Cv low)"), formatFixed(2, band.lossLow), kW},
            {QStringLiteral("Loss (nominal)"), formatFixed(2, band.lossNominal), kW},
            {QStringLiteral("Loss (Cv high)"), formatFixed(2, band.lossHigh), kW},
        }},
        .grade = cvBandGrade(band.uncertaintyPercent),
        .summary = QStringLiteral("Cv uncertainty band: ±") + formatFixed(1, std::abs(band.uncertaintyPercent) * 0.5) +
                   QStringLiteral("% — loss range ") + formatFixed(2, band.lossLow) + QStringLiteral("–") +
                   formatFixed(2, band.lossHigh) + QStringLiteral(" kW"),
    };
}

}  // namespace hlm::app::results
