#pragma once
// The metric grid as plain data: twelve key numbers of one result in three
// titled groups of four cards, each in the colour of its value's verdict.
#include <QString>

#include <array>

#include "app/charts/ColorRole.h"
#include "core/model/CompressorParams.h"
#include "core/analysis/QuantityTag.h"

namespace hlm::analysis {
struct AnalysisResult;
struct ShownQuantity;
}

namespace hlm::app::results {

//! The four values of one metric card; the value is already formatted.
struct MetricCardData {
    QString label;
    QString value;
    QString unit;
    //! The value's and border's colour: ui::verdictColor of the value's verdict, Primary for plain.
    charts::ColorRole color = charts::ColorRole::Primary;

    //! Whether the card flags its value (a caution or a failure).
    bool highlight() const { return color != charts::ColorRole::Primary; }

    analysis::ShownTags quantities{};  //!< the quantities shown, in text order (widgets ignore it)
    //! A line under the value that says what the figure holds where it is less than its label says
    //! (a stage's capacity while one cylinder end draws no gas: ui::capacityEndNote); empty: none.
    QString note{};

    bool operator==(const MetricCardData&) const = default;
};

struct MetricGroup {
    QString title;
    std::array<MetricCardData, 4> cards;

    bool operator==(const MetricGroup&) const = default;
};

//! The card of the catalogued gas power P = powerHE + powerCE, its label naming the flow model
//! it comes from: with a known driver power (`driverKW` > 0) "<P> kW  (%.0f%% of %.0f kW driver)"
//! in the interface language, red when P exceeds it; otherwise P with the unit "kW".
MetricCardData powerCard(const analysis::ShownQuantity& gasPower, double driverKW);

//! The card of a catalogued quantity: its number, unit and tag, red when its verdict fails.
MetricCardData quantityCard(const QString& label, const analysis::ShownQuantity& quantity);

//! Thermodynamic, valve performance and dynamics, in the current language. The Cv
//! card shows the half-width of the band, whatever the sign the band carries.
//! The bounce and flutter cards show what the checks of the analysed stage
//! judge (its element and valve type), in the colour of their verdicts.
std::array<MetricGroup, 3> metricGrid(const analysis::AnalysisResult& result, const model::CompressorParams& analysed,
                                      double driverKW);

}  // namespace hlm::app::results
