/*
 * Turns the checklist rows into widgets inside one titled group box. Each refresh asks
 * assessmentRows() for the data, keeps it in m_rows, drops the previous box and lays out one line
 * per row, with thin rules between them. No judging happens here: a row's verdict only picks its
 * mark and colours. The outer layout m_stack is made once in the constructor, while m_content
 * points at the box of the latest refresh.
 */
#include "app/analysis/assessment/AssessmentTab.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

QString verdictMark(RowVerdict verdict) {
    switch (verdict) {
        case RowVerdict::Pass: return QStringLiteral("✓");
        case RowVerdict::Fail: return QStringLiteral("✗");
        case RowVerdict::NotAssessed: return QStringLiteral("–");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a verdict is added without a mark.
    return {};
}

AssessmentTab::AssessmentTab(QWidget* parent) : ResultTab(parent) {
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
}

void AssessmentTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_rows = assessmentRows(result, inputs.stage, inputs.gasMixture);
    // m_content is null until the first refresh. Later the old box has to go before the new one is
    // appended to m_stack, or both would stand in the page.
    if (m_content) ui::discardLater(m_stack, m_content);
    const double s = ui::uiScale(this);
    const QFont font = ui::scaledFont(11, s);
    const QFont mono = ui::scaledFont(11, s, QFont::Normal, ui::FontDesign::Monospaced);

    // A group box title reads "&" as a mnemonic marker, so without the escape the ampersand of
    // "API 618 & v6" would not show as written.
    auto* box = new QGroupBox(
        ui::escapeMnemonics(QStringLiteral("API 618 & v6 ") + ui::localizedText(l10n::L10n::scoringMethodology)), this);
    m_content = box;
    auto* stack = new QVBoxLayout(box);
    stack->setSpacing(0);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const AssessmentRow& row = m_rows[i];
        // The rule is put before each row but the first, so three rows get two rules and none lies
        // at the top or bottom edge.
        if (i > 0) {
            auto* line = new QFrame(box);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Plain);
            ui::setTextColor(line, charts::resolveColor(charts::ColorRole::Secondary, 0.3));
            stack->addWidget(line);
        }
        const charts::ColorRole markRole = row.verdict == RowVerdict::Pass   ? charts::ColorRole::Green
                                           : row.verdict == RowVerdict::Fail ? charts::ColorRole::Red
                                                                              : charts::ColorRole::Secondary;
        auto* line = new QWidget(box);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 5, 0, 5);
        auto* mark = new ui::PlainLabel(verdictMark(row.verdict), line);
        mark->setFont(font);
        // The three marks differ in width; a fixed column keeps the labels aligned down the page.
        mark->setFixedWidth(ui::scaled(16, s));
        ui::setTextColor(mark, charts::resolveColor(markRole));
        auto* label = new ui::PlainLabel(row.label, line);
        label->setFont(font);
        label->setWordWrap(true);
        ui::setTextColor(label, ui::colors::secondaryText());
        // A number keeps its unit on its line: "(max 1.22 mm", "(flag < 10 %)".
        auto* value = new ui::PlainLabel(ui::withUnitsKeptWhole(row.value), line);
        value->setFont(mono);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A reason why a row is not assessed can be longer than the page is wide.
        value->setWordWrap(true);
        ui::setTextColor(value, row.verdict == RowVerdict::Fail ? charts::resolveColor(charts::ColorRole::Red)
                                                                : charts::resolveColor(charts::ColorRole::Primary));
        layout->addWidget(mark);
        // The label takes the spare width, which pushes the value to the right edge.
        layout->addWidget(label, 1);
        layout->addWidget(value);
        stack->addWidget(line);
    }
    m_stack->addWidget(box);
}

}  // namespace hlm::app::results
