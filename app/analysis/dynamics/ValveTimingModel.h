#pragma once
// The valve timing map (opening and closing angles of the valve-motion solution
// against the isentropic threshold, each lag graded by itself through the
// catalogue, as the Performance table grades it) and the
// effective-Cd table (lift utilisation while open), as rows of texts and colours.
#include <QString>

#include <optional>
#include <vector>

#include "app/charts/ColorRole.h"
#include "core/analysis/ShownQuantities.h"
#include "core/analysis/criteria/CdODEAnalysis.h"
#include "core/analysis/criteria/ValveTimingAnalysis.h"

namespace hlm::app::results {

//! A status symbol with the colour it shares with the numbers it grades.
struct Band {
    QString symbol;
    charts::ColorRole color = charts::ColorRole::Green;

    bool operator==(const Band&) const = default;
};

//! Good "✓" green, fair "⚠" orange, poor "❗" red.
Band timingBand(analysis::TimingGrade grade);
//! η ≥ 0.80 "✓" green, ≥ 0.65 "⚠" orange, else (and NaN) "❗" red.
Band liftUtilisationBand(double eta);

struct TimingRow {
    QString label;
    charts::ColorRole tint = charts::ColorRole::Blue;
    double tintOpacity = 1.0;
    QString open, close, duration, ideal, lag;  //!< "—" where an angle is not available
    Band band;                                  //!< the opening lag's grade
    analysis::ShownTags openQuantities{};       //!< the opening angle (widgets ignore it)
    analysis::ShownTags closeQuantities{};      //!< the closing angle (widgets ignore it)
    analysis::ShownTags durationQuantities{};   //!< the open duration (widgets ignore it)
    analysis::ShownTags idealQuantities{};      //!< the ideal opening angle (widgets ignore it)
    analysis::ShownTags lagQuantities{};        //!< the opening lag (widgets ignore it)

    bool operator==(const TimingRow&) const = default;
};

inline constexpr const char* kTimingTitle = "Valve timing map  (ODE solution  vs.  isentropic threshold)";
inline constexpr const char* kTimingCaption =
    "θ = 0° = BDC (HE)  •  180° = TDC  •  Open lag > 0° = late opening → under-delivery";

struct TimingMap {
    std::vector<TimingRow> rows;  //!< HE suc, HE dis, CE suc, CE dis, those that opened or stay off their seats
    QString closeLagLine;         //!< empty when no valve that opened was seen to close
    //! Each cylinder end whose discharge is still off its seat when its suction opens, with how long
    //! ("HE: discharge still lifted when the suction opens, for 0.5°"); empty where none is.
    QString overlapLine;
    analysis::ShownTags closeLagQuantities{};  //!< the closing lags, in text order (widgets ignore it)

    bool operator==(const TimingMap&) const = default;
};

//! None unless a valve opened or stays off its seat (a NaN angle counts as not opened). A row per
//! valve position whose valve opened, or whose drive finds it still lifted (its lag says why it has
//! no opening); lags and closing angles are the catalogue's.
std::optional<TimingMap> timingMapSection(const analysis::AnalysisResult& result,
                                          const model::CompressorParams& params);

struct CdRow {
    QString label;
    charts::ColorRole tint = charts::ColorRole::Blue;
    QString cdInput, ratedLift, meanOpen, eta, cdEff;  //!< the rated lift is the entered one
    Band band;
    analysis::ShownTags cdInputQuantities{};   //!< the Cd of the loss coefficient (widgets ignore it)
    analysis::ShownTags meanOpenQuantities{};  //!< the mean open lift (widgets ignore it)
    analysis::ShownTags etaQuantities{};       //!< the lift efficiency's tag (widgets ignore it)
    analysis::ShownTags cdEffQuantities{};     //!< the effective Cd (widgets ignore it)

    bool operator==(const CdRow&) const = default;
};

inline constexpr const char* kCdTitle = "Effective Cd  (ODE lift utilisation)";
inline constexpr const char* kCdCaptionFormula =
    "η_lift = mean lift during open period / rated lift  •  Cd_eff = Cd_input × η_lift";
//! "✓ η ≥ 80%  •  ⚠ 65–80%  •  ❗ < 65% …": the lift-efficiency bands as the core judges them.
QString cdCaptionBands();

//! "HE suc" and "HE dis" ("CE …" where the stage's head-end runs describe its crank end); none unless
//! the suction input Cd and lift utilisation are above 0.
std::optional<std::vector<CdRow>> effectiveCdSection(const analysis::AnalysisResult& result,
                                                     const model::CompressorParams& params);

}  // namespace hlm::app::results
