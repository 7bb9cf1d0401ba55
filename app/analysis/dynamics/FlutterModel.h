#pragma once
// The flutter-stability, gas-spring and flutter-frequency-ratio sections of
// the ring-bending tab as plain data.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "app/analysis/dynamics/FourDOFModel.h"

namespace hlm::analysis {
struct AnalysisResult;
}  // namespace hlm::analysis

namespace hlm::model {
struct CompressorParams;
}  // namespace hlm::model

namespace hlm::app::results {

enum class FlutterGrade : std::uint8_t { Stable, Caution, Flutter };

//! The grade of the core's reduced-velocity verdict: flutter from the onset
//! unless the element is guided (a guided element is only ever caution),
//! caution from the stable limit, stable below it; NaN is flutter.
FlutterGrade flutterGrade(double reducedVelocity, bool guidedElement);

struct FlutterEndRow {
    QString name;
    QString curtainVelocity;  //!< the faster cylinder end's valve velocity, the one V_r is worked from
    ColoredText reducedVelocity;
    ColoredText percentOfOnset;
    ColoredText status;
    analysis::ShownTags curtainVelocityQuantities{};  //!< the curtain velocity's tag (widgets ignore it)
    analysis::ShownTags reducedVelocityQuantities{};  //!< the reduced velocity's tag (widgets ignore it)
    analysis::ShownTags percentOfOnsetQuantities{};   //!< the share of the onset's tag (widgets ignore it)

    bool operator==(const FlutterEndRow&) const = default;
};

struct FlutterStabilityModel {
    QString unavailable;  //!< set when the section shows only this text
    std::vector<MetricCardData> cards;
    std::vector<FlutterEndRow> rows;
    QString onsetColumn;  //!< heading of the share-of-onset column, "/ 6.0"
    QStringList header;   //!< the end table's column headings, the onset column's among them
    QString decrementLine;
    analysis::ShownTags decrementQuantities{};  //!< the decrement (the damping ratio is the entered one; widgets ignore it)
    ColoredText grade;  //!< the record's symbol, two blanks and the overall word, named by V_r's criterion
    QString note;
    //! "Flutter verdict: <governing criterion> <its figure and mark>": the flutter risk the checks judge, which
    //! the reduced velocity above does not decide.
    ColoredText governs;
    analysis::ShownTags governsQuantities{};

    bool operator==(const FlutterStabilityModel&) const = default;
};

struct CardsWithVerdict {
    QString unavailable;
    std::vector<MetricCardData> cards;
    QString caption;
    ColoredText verdict;

    bool operator==(const CardsWithVerdict&) const = default;
};

//! The name of the criterion that governs the flutter verdict (FlutterRisk): "Flutter risk (ODE)" for a valve
//! judged on its valve-motion runs (poppets, discs, strips), "Flutter risk (4-DOF)" for one judged on the ring model.
QString governingFlutterLabel(model::ValveType type);
//! "Flutter verdict: Flutter risk (ODE) 5.0% ✓": the governing criterion with its figure, as every surface judges it.
ColoredText flutterVerdictText(const analysis::AnalysisResult& result, const model::CompressorParams& params);

//! The flow-induced flutter check of the run; its figures read from the catalogue.
FlutterStabilityModel flutterStabilitySection(const analysis::AnalysisResult& result, const model::CompressorParams& params);
//! The gas-spring check of the result's gas loading; its frequencies read from the catalogue.
CardsWithVerdict gasSpringSection(const analysis::AnalysisResult& result, const model::CompressorParams& params);
//! The flutter frequency-ratio check, its 1× ratio and verdict read from the catalogue.
CardsWithVerdict flutterRatioSection(const analysis::AnalysisResult& result, const model::CompressorParams& params);

}  // namespace hlm::app::results
