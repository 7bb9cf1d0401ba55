#pragma once
// The dynamics page of the single-stage report as plain data. Poppet and
// mushroom-disc valves take the poppet variant (lumped-mass motion of each
// valve end, cage and seat data, seat contact, FIV, guide wear, worst poppet);
// every other valve type the ring variant (the four-mode bending model). Both
// go on with the resonance block (absent without a spring-mass and an
// excitation frequency), rod load, pulsation and the Cv band.
#include <QString>

#include <optional>
#include <vector>

#include "app/report/ReportPiecesModel.h"
#include "core/analysis/AnalysisResult.h"
#include "core/analysis/StageVerdicts.h"
#include "core/model/CompressorParams.h"

namespace hlm::app::report {

enum class DynamicsVariant { Poppet, Ring };

//! A column of rows, with a title or without (empty).
struct DynamicsColumn {
    QString title{};
    std::vector<ReportRowText> rows{};

    bool operator==(const DynamicsColumn&) const = default;
};

struct DynamicsSeatContact {
    std::vector<ReportRowText> strip{};
    QString note{};

    bool operator==(const DynamicsSeatContact&) const = default;
};

struct DynamicsResonance {
    QString heading{};
    std::vector<ReportRowText> strip{};
    //! "3× = 45.0 Hz" per harmonic near a resonance; empty: no line.
    std::vector<QString> nearHarmonics{};

    bool operator==(const DynamicsResonance&) const = default;
};

struct DynamicsPageModel {
    DynamicsVariant variant = DynamicsVariant::Ring;
    QString title{};
    QString variantHeading{};
    //! Poppet: suction, discharge, cage/seat (titled); ring: the four-mode and mode columns.
    std::vector<DynamicsColumn> variantColumns{};
    //! Poppet variant only.
    std::optional<DynamicsSeatContact> seatContact{};
    std::vector<ReportRowText> fivStrip{};
    std::vector<ReportRowText> guideAndCageStrip{};

    std::optional<DynamicsResonance> resonance{};
    std::vector<ReportRowText> rodLoadStrip{};
    std::vector<ReportRowText> pulsationStrip{};
    std::vector<ReportRowText> harmonicRiskStrip{};
    std::vector<ReportRowText> cvStrip{};

    bool operator==(const DynamicsPageModel&) const = default;
};

//! Poppet for poppet and mushroom-disc valves, ring for every other type.
DynamicsVariant dynamicsVariant(model::ValveType valveType);

//! "%.1f%% (< 15% — review)" when the stage's resonance verdict fails, "%.1f%% (≥ 15% ✓)" otherwise.
QString resonanceMarginText(const analysis::ResonanceVerdict& resonance);

DynamicsPageModel dynamicsPage(const model::CompressorParams& params, const analysis::AnalysisResult& result);

}  // namespace hlm::app::report
