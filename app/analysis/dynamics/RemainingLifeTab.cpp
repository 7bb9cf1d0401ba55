/*
 * Lays out the remaining-life tab from the model that remainingLifeTab() works out, and adds no
 * judgement of its own beyond turning the warning flag into an icon and a colour. A refresh stores
 * the model first, then builds either the empty state alone or one section with header, life cards
 * and history rows. The local helpers make the small styled labels and the history line, each
 * parented to the widget that holds it.
 */
#include "app/analysis/dynamics/RemainingLifeTab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/EmptyState.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

QWidget* label(const QString& text, QFont font, const QColor& color, QWidget* parent) {
    auto* l = new ui::PlainLabel(text, parent);
    l->setFont(font);
    ui::setTextColor(l, color);
    return l;
}

QWidget* historyRow(const HistoryRow& row, double s, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* badge = new ui::PlainLabel(row.stage, holder);
    badge->setFont(ui::scaledFont(9, s, QFont::DemiBold));
    badge->setContentsMargins(5, 2, 5, 2);
    const QColor accent = ui::colors::accent();
    // A copy of the accent at 15 % opacity, so the badge's background follows the accent colour
    // while its text keeps full strength.
    QColor tint = accent;
    tint.setAlphaF(0.15F);
    badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px;")
                             .arg(ui::colors::css(accent), ui::colors::css(tint)));
    layout->addWidget(badge);
    layout->addWidget(label(row.date, ui::scaledFont(10, s), ui::colors::secondaryText(), holder));
    // The figures take the rest of the row, at its right edge; a figure not computed says why,
    // and a long reason wraps there rather than widening the page.
    auto* risks = new ui::WrappingLabel(holder);
    risks->setText(row.risks);
    risks->setFont(ui::scaledFont(10, s, QFont::Normal, ui::FontDesign::Monospaced));
    risks->setColor(charts::resolveColor(charts::ColorRole::Primary));
    risks->setAlignment(Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(risks, 1);
    return holder;
}

}  // namespace

void RemainingLifeTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    // The result's verdicts stand beside the trend only where it is the estimate's stage's.
    const bool sameStage = inputs.rulEstimate && inputs.rulEstimate->stageIndex == inputs.stageIndex;
    // LatestAnalysis holds references, so it is built only for the length of this call; the stored
    // model must not keep it. With nullopt the engine's own message stands, without the latest
    // verdicts.
    m_model = remainingLifeTab(inputs.rulEstimate, inputs.runHistory, QLocale(),
                               sameStage ? std::optional<LatestAnalysis>({result, inputs.stage}) : std::nullopt);
    const double s = ui::uiScale(this);
    QVBoxLayout* column = freshContent();
    // Without an estimate the model fills in only the two empty-state texts, so the return must
    // come before the title, cards and rows are read.
    if (!m_model.hasEstimate) {
        column->addWidget(new ui::EmptyState(m_model.emptyTitle, m_model.emptyHint, QStringLiteral("empty"), content()));
        column->addStretch(1);
        return;
    }
    QGroupBox* box = titledSection(m_model.title, content());
    QLayout* layout = box->layout();

    auto* header = new QWidget(box);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 8);
    // Two states only: a warning is red, whether it comes from a short overall life or from the
    // latest analysis, and the rest is green.
    const charts::ColorRole iconColor = m_model.warning ? charts::ColorRole::Red : charts::ColorRole::Green;
    headerRow->addWidget(label(m_model.warning ? QStringLiteral("⚠") : QStringLiteral("✓"),
                               ui::scaledFont(22, s, QFont::DemiBold), charts::resolveColor(iconColor), header),
                         0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    auto* message = new ui::PlainLabel(m_model.message, header);
    message->setWordWrap(true);
    message->setFont(ui::scaledFont(11, s));
    lines->addWidget(message);
    lines->addWidget(label(m_model.confidenceLine, ui::scaledFont(10, s), ui::colors::secondaryText(), header));
    // Stretch 1 gives the text the width the icon leaves, so a long message wraps beside it.
    headerRow->addLayout(lines, 1);
    layout->addWidget(header);

    layout->addWidget(cardGrid(m_model.cards, 3, s, box));
    layout->addWidget(divider(8, box));
    layout->addWidget(label(m_model.historyCaption, ui::scaledFont(11, s), ui::colors::secondaryText(), box));
    // The model has already limited the rows and put the newest first; they are added in its
    // order.
    for (const HistoryRow& row : m_model.rows) {
        layout->addWidget(historyRow(row, s, box));
        layout->addWidget(divider(0, box));
    }
    column->addWidget(box);
    column->addStretch(1);
}

}  // namespace hlm::app::results
