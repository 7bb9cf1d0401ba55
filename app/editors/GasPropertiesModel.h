#pragma once
// The Gas properties tab as plain data: the Z-versus-pressure curves of both
// equations of state, the texts of the two state cards, the component table
// and the title. The widgets only copy these into Qt.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "app/charts/ChartDescription.h"
#include "core/model/CompressorParams.h"
#include "core/model/EOSModel.h"
#include "core/model/GasFraction.h"
#include "core/analysis/QuantityTag.h"
#include "core/physics/EOSResult.h"

namespace hlm::analysis {
struct AnalysisResult;
}

namespace hlm::app::editors {

inline constexpr const char* kPengRobinsonSeries = "Peng-Robinson";
inline constexpr const char* kAga8Series = "AGA-8";

//! One point of the Z chart.
struct ZPoint {
    double pBar = 0.0;   //!< pressure [bar abs]
    double z = 0.0;      //!< compressibility factor [-]
    std::string model;   //!< kPengRobinsonSeries or kAga8Series

    bool operator==(const ZPoint&) const = default;
};

//! 50 pressures 0.5, 1.5, … 49.5 bar (0.5 + k, not summed up); at each a
//! Peng-Robinson point then an AGA-8 point: 100 points.
std::vector<ZPoint> zFactorCurve(std::span<const model::GasFraction> mixture, double temperatureK);

//! The Z chart: one line per model, Peng-Robinson solid blue, every other model
//! dashed 5 on 3 off in orange, both 2 pt; legend hidden (the tab draws its own),
//! pressure 0 to 50 bar, Z from the data; 240 pt high.
charts::ChartDescription zFactorChart(std::span<const ZPoint> points, const QString& pressureTitle,
                                      const QString& zTitle);

//! Holds the last curve and computes a new one only when the mixture or the
//! temperature differ from those it was computed for.
class ZCurveCache {
public:
    const std::vector<ZPoint>& curve(std::span<const model::GasFraction> mixture, double temperatureK);
    //! How often a curve was computed (for tests and diagnostics).
    std::size_t computations() const { return m_computations; }

private:
    std::vector<std::pair<std::string, double>> m_mixture;
    double m_temperatureK = 0.0;
    bool m_valid = false;
    std::vector<ZPoint> m_points;
    std::size_t m_computations = 0;
};

//! "AGA-8" for the virial model, "Peng-Robinson" otherwise, in every language.
std::string eosModelCaption(model::EOSModel model);

//! "Gas properties — <model display name> EOS".
std::string gasPropertiesTitle(model::EOSModel model);

struct EOSCardRow {
    std::string label;
    std::string value;
    analysis::ShownTags quantities{};  //!< the catalogued quantity the row shows (widgets ignore it)

    bool operator==(const EOSCardRow&) const = default;
};

//! The seven label and value rows of a state card; `discharge` picks the
//! temperature label. T [K], P [bar abs]. The suction state's Z and Cp/Cv read
//! from the catalogue; the discharge state's are printed at the same decimals. `withheld`: why the
//! state's temperature is not shown (a stage that passes no gas); the figures worked at it say so too.
std::vector<EOSCardRow> eosCardRows(bool discharge, const physics::EOSResult& eos, double temperatureK,
                                    double pressureBar, model::EOSModel model,
                                    std::string_view withheld = {});

//! The inputs of the two cards: the result's states with the parameters of the
//! stage the result belongs to.
struct EOSCardInput {
    std::string title;
    bool discharge = false;
    physics::EOSResult eos;
    double temperatureK = 0.0;
    double pressureBar = 0.0;
    model::EOSModel model = model::EOSModel::PengRobinson;
    //! Why the state is not shown: its temperature is withheld (eosCardRows); empty where it stands.
    std::string withheld;
};
std::pair<EOSCardInput, EOSCardInput> eosCards(const analysis::AnalysisResult& result,
                                               const model::CompressorParams& stage);

//! An analysis exists and one of its two gas states is a placeholder.
bool showsZeroCompositionWarning(const analysis::AnalysisResult& result);

//! One line of the component table, already formatted.
struct ComponentRow {
    std::string formula;  //!< display formula, or the raw id when unknown
    std::string name;     //!< empty when unknown
    std::string molPercent, tc, pc, omega, mw;

    bool operator==(const ComponentRow&) const = default;
};
std::vector<ComponentRow> componentRows(std::span<const model::GasFraction> mixture);

}  // namespace hlm::app::editors
