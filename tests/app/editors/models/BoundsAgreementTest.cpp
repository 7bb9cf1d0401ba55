// One range per field: every row of the bounds table walked at, below and
// above each of its bounds, at 0 and at -1 through the parameter grid and the
// analysis's input check. What the table admits, the grid stores and the
// analysis computes; what it refuses, no grid row stores and the analysis
// refuses, naming the field, unless it is a 0 that means "not given". The assistant's import reads the same table (ParameterImportTest walks
// its keys), and so does its set_parameters tool, which is that import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/editors/StageGridModel.h"
#include "app/editors/TypedNumberText.h"
#include "core/analysis/AnalysisEngine.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/util/Checked.h"
#include "support/Fixtures.h"

namespace hlm::app::editors {
namespace {

using model::CompressorParams;

double fieldValue(const CompressorParams& p, std::string_view name) {
    double value = std::numeric_limits<double>::quiet_NaN();
    forEachField(p, [&](std::string_view n, const auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, std::int64_t>) {
            if (n == name) value = static_cast<double>(v);
        }
    });
    return value;
}

void setField(CompressorParams& p, std::string_view name, double value) {
    forEachField(p, [&](std::string_view n, auto& v) {
        using T = std::remove_cvref_t<decltype(v)>;
        if (n != name) return;
        if constexpr (std::is_same_v<T, double>) v = value;
        if constexpr (std::is_same_v<T, std::int64_t>) v = util::truncToInt<std::int64_t>(value, 0);
    });
}

// The values around each bound, 0 ("not given" where the range leaves it out) and a negative one.
std::vector<double> probes(const model::FieldBounds& b) {
    const auto step = [&](double bound) { return std::max(std::fabs(bound) * 1e-3, (b.max - b.min) * 1e-6); };
    return {b.min - step(b.min), b.min, b.min + step(b.min), b.max - step(b.max), b.max, b.max + step(b.max), 0.0, -1.0};
}

bool mentions(const std::vector<std::string>& reasons, std::string_view words) {
    return std::any_of(reasons.begin(), reasons.end(),
                       [&](const std::string& r) { return r.find(words) != std::string::npos; });
}

TEST(BoundsAgreement, GridAndAnalysisTakeEveryFieldByTheOneTable) {
    const std::vector<CompressorParams> stages{test::ringStage(),   test::plateStage(), test::poppetStage(),
                                               test::reedStage(),   test::featherStage(), test::channelStage()};
    const auto sections = stageGridSections(stages, StageGridContext{});
    const auto mixture = test::naturalGasMixture();
    int gridRowsWalked = 0;
    for (const model::NamedFieldBounds& entry : model::physicalBoundsTable()) {
        SCOPED_TRACE(std::string(entry.name));
        const model::FieldBounds& b = entry.bounds;
        const GridRowModel* row = findRow(sections, entry.name);
        if (row != nullptr) ++gridRowsWalked;
        for (double v : probes(b)) {
            SCOPED_TRACE(formatShortest(v));
            const bool admitted = b.admits(v);

            // The grid, through a typed text of the value in the row's own unit.
            if (row != nullptr && row->get && row->set) {
                // Typed into a stage whose valve uses the field.
                const auto user = std::find_if(stages.begin(), stages.end(),
                                               [&](const CompressorParams& p) { return rowAppliesTo(*row, p); });
                ASSERT_NE(user, stages.end());
                CompressorParams start = *user;
                CompressorParams typed = start;
                setField(typed, entry.name, v);
                const std::string text = formatShortest(row->get(typed));
                const auto result = applyTypedText(*row, start, text);
                const double stored = fieldValue(result.value_or(start), entry.name);
                EXPECT_TRUE(b.admits(stored)) << "the grid stored " << stored << " from " << text;
                if (row->shownRange && row->cell != CellKind::Integer) {
                    const bool taken = result.has_value() && std::fabs(stored - v) <= 1e-9 * std::max(1.0, std::fabs(v));
                    EXPECT_EQ(taken, admitted) << "typed " << text;
                }
            }

            // The analysis, on the value as stored (a count keeps its whole part): an
            // admitted value is never out of range, nor is a 0 that means "not given"
            // (a locked kReal is the exponent even at 0); any other is refused by name.
            CompressorParams stage = test::ringStage();
            setField(stage, entry.name, v);
            if (entry.name == "kReal") stage.kRealLocked = true;
            const double stored = fieldValue(stage, entry.name);
            using analysis::AnalysisEngine;
            const std::vector<std::string> outOfRange = AnalysisEngine::outOfRangeInputs(
                stage, AnalysisEngine::completeInputs(stage, stage.effectivePolytropicN()));
            if (b.admits(stored) || (stored == 0.0 && entry.name != "kReal")) {
                EXPECT_TRUE(outOfRange.empty()) << outOfRange.front();
            } else {
                EXPECT_TRUE(mentions(AnalysisEngine::rejectedInputs(stage, mixture),
                                     AnalysisEngine::inputName(entry.name)));
            }
        }
    }
    EXPECT_GT(gridRowsWalked, 40);  // every stage field the grid shows
}

}  // namespace
}  // namespace hlm::app::editors
