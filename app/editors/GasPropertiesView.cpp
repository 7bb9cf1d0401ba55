/*
 * Builds the gas tab's widget tree and fills it from the store. build() makes the page for the
 * current scale and language and ends in refresh(), which the store's signals also call; a new
 * language or scale goes through build() again. refresh() pairs the published result with the
 * parameters of its stage, shows or hides the sections and hands data to the cards, the chart and
 * the table. The table model and the curve cache outlive a rebuild while the chart view does not,
 * so m_plottedComputation records which cached curve the present chart holds.
 */
#include "app/editors/GasPropertiesView.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/charts/ChartRenderer.h"
#include "app/editors/EOSStateCard.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/EmptyState.h"
#include "app/ui/Fonts.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/PageScroll.h"
#include "app/ui/PlainText.h"
#include "app/ui/SideBySide.h"
#include "app/ui/QuantityText.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"
#include "core/util/Units.h"

namespace hlm::app::editors {

using l10n::L10n;
using ui::scaled;

namespace {

// In unscaled pixels: the zoom enlarges the fonts but not this height, and a longer mixture
// scrolls inside the table.
constexpr int kTableHeight = 220;

//! The stage the published result belongs to, where it still exists.
int analysedStageIndex(const ProjectStore& store) {
    // Stages can be removed after a run. With three stages a stored index of 2 stands; once the
    // project has two, 2 < 2 fails and stage 0 is used instead, as it is for a negative index.
    const int stage = store.analysisStageIndex();
    return stage >= 0 && static_cast<std::size_t>(stage) < store.currentProject().stageCount() ? stage : 0;
}

}  // namespace

// ---- GasComponentTableModel ----

GasComponentTableModel::GasComponentTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Equal rows at an equal scale return early, so the frequent calls from refresh() do not reset the
// view. The scale is part of the test because data() builds its fonts from it: a zoom alone must
// also make the views ask again.
void GasComponentTableModel::setRows(std::vector<ComponentRow> rows, double scale) {
    if (rows == m_rows && scale == m_scale) return;
    // The swap stands between the two reset calls so that an attached view drops its old indexes
    // before the number of rows changes.
    beginResetModel();
    m_rows = std::move(rows);
    m_scale = scale;
    endResetModel();
}

// A valid parent is a cell, and cells of a flat table have no children, hence 0 rows and, below, 0
// columns.
int GasComponentTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GasComponentTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count; }

QVariant GasComponentTableModel::data(const QModelIndex& index, int role) const {
    // The row is checked before it is used as a vector index; an unknown column needs no check,
    // since it ends in the default branch.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const ComponentRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
            // A known gas reads like "CO₂  Carbon dioxide"; an unknown one has an empty name and
            // shows its raw id alone, without trailing spaces.
            case Component:
                return row.name.empty() ? ui::toQString(row.formula)
                                        : ui::toQString(row.formula) + QStringLiteral("  ") + ui::toQString(row.name);
            case MolPercent: return ui::toQString(row.molPercent);
            case Tc: return ui::toQString(row.tc);
            case Pc: return ui::toQString(row.pc);
            case Omega: return ui::toQString(row.omega);
            case MW: return ui::toQString(row.mw);
            default: return {};
        }
    }
    if (role == Qt::FontRole) {
        // The figures are monospaced and right-aligned so that their digits stand under each
        // other.
        return column == Component ? ui::scaledFont(11, m_scale, QFont::DemiBold)
                                   : ui::scaledFont(11, m_scale, QFont::Normal, ui::FontDesign::Monospaced);
    }
    if (role == Qt::TextAlignmentRole) {
        return column == Component ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant GasComponentTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The headings are looked up at each call and no header change is signalled. A new language
    // appears because build() then makes a new table view, which asks for them again.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Component: return ui::localizedText(L10n::parameter);
        case MolPercent: return ui::unitText(QStringLiteral("mol%"));
        case Tc: return ui::withScreenUnits(QStringLiteral("Tc (K)"));
        case Pc: return ui::withScreenUnits(QStringLiteral("Pc (bar)"));
        case Omega: return QStringLiteral("ω");
        case MW: return QStringLiteral("MW");
        default: return {};
    }
}

// ---- GasPropertiesView ----

GasPropertiesView::GasPropertiesView(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QWidget(parent), m_store(store), m_scale(ui::uiScale(parent)) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // Made before build(), which attaches it to the table, and owned by the view rather than the
    // page, so it survives each rebuild.
    m_tableModel = new GasComponentTableModel(this);
    build();
    connect(&m_store, &ProjectStore::analysisResultChanged, this, &GasPropertiesView::refresh);
    connect(&m_store, &ProjectStore::projectChanged, this, &GasPropertiesView::refresh);
    connect(&m_store, &ProjectStore::feedbackChanged, this, &GasPropertiesView::refresh);
    // The texts are set when the widgets are made, so a refresh() would leave the old language
    // standing; the page has to be built anew.
    connect(&language, &LanguageState::languageChanged, this, [this] {
        build();
    });
}

void GasPropertiesView::applyScale(double scale) {
    // Written as a negated comparison so that NaN is turned away too; `scale <= 0.0` would let it
    // pass.
    if (!(scale > 0.0) || scale == m_scale) return;
    m_scale = scale;
    build();
}

void GasPropertiesView::build() {
    // On the first call there is no page to discard. The table model and the curve cache are not
    // part of the page and stay.
    if (m_scroll) ui::discardLater(layout(), m_scroll);
    m_chartView = nullptr;
    // Zero marks the new chart as empty. Once a curve exists the cache's count is at least 1, so
    // refresh() finds the two unequal and draws the held curve again without computing it.
    m_plottedComputation = 0;

    m_scroll = ui::pageScrollArea(this);
    auto* page = new QWidget(m_scroll);
    auto* stack = new QVBoxLayout(page);
    stack->setSpacing(16);
    stack->setContentsMargins(16, 12, 16, 12);

    // Zero-composition warning.
    m_warning = new QFrame(page);
    // The style sheet below selects by this name, which keeps the border and fill off the labels
    // inside the frame; the two strings must stay the same.
    m_warning->setObjectName(QStringLiteral("zeroCompositionWarning"));
    const QColor red = ui::colors::bad();
    QColor fill = red;
    fill.setAlphaF(0.1);
    QColor border = red;
    border.setAlphaF(0.45);
    m_warning->setStyleSheet(QStringLiteral("#zeroCompositionWarning { background: %1; border: 1px solid %2;"
                                            " border-radius: 8px; }")
                                 .arg(ui::colors::css(fill), ui::colors::css(border)));
    auto* warnRow = new QHBoxLayout(m_warning);
    warnRow->setContentsMargins(10, 10, 10, 10);
    warnRow->setSpacing(8);
    // A filled red badge with "!", drawn by the label itself (no font needs the symbol).
    auto* symbol = new ui::PlainLabel(QStringLiteral("!"), m_warning);
    symbol->setObjectName(QStringLiteral("warningSymbol"));
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setFont(ui::scaledFont(11, m_scale, QFont::Bold));
    const int symbolSize = scaled(16, m_scale);
    symbol->setFixedSize(symbolSize, symbolSize);
    // The corner radius is a quarter of the side: a badge of 16 px gets 4 px.
    symbol->setStyleSheet(ui::sprintf("#warningSymbol { background: %s; color: white; border-radius: %dpx; }",
                                      ui::colors::css(red).toStdString(), symbolSize / 4));
    warnRow->addWidget(symbol, 0, Qt::AlignTop);
    auto* warnTexts = new QVBoxLayout();
    warnTexts->setSpacing(3);
    auto* warnTitle = new ui::PlainLabel(QStringLiteral("No gas mixture defined — these are NOT real gas properties"),
                                         m_warning);
    warnTitle->setFont(ui::scaledFont(12, m_scale, QFont::DemiBold));
    ui::setTextColor(warnTitle, red);
    auto* warnBody = new ui::PlainLabel(
        QStringLiteral("The gas composition sums to zero mol-%, so the equation of state returned ideal-gas "
                       "placeholder values (Z = 1, MW 44). Every number derived from them — density, capacity, "
                       "valve loss, health score — is meaningless. Define the gas composition on the Parameters "
                       "tab and re-run."),
        m_warning);
    warnBody->setWordWrap(true);
    warnBody->setFont(ui::scaledFont(10.5, m_scale));
    ui::setTextColor(warnBody, ui::colors::secondaryText());
    warnTexts->addWidget(warnTitle);
    warnTexts->addWidget(warnBody);
    warnRow->addLayout(warnTexts, 1);
    stack->addWidget(m_warning);

    // The stretch of 1 lets the placeholder fill the page when it stands alone. While it is hidden
    // the layout ignores it, and the stretch at the end keeps the sections at the top.
    m_empty = new ui::EmptyState(ui::localizedText(L10n::noAnalysisYet), {}, QStringLiteral("gas"), page);
    stack->addWidget(m_empty, 1);

    // Said above results that a failed run has left behind.
    auto* staleNote = new ui::WrappingLabel(page);
    staleNote->setObjectName(QStringLiteral("staleResultNote"));
    staleNote->setText(ui::localizedText(L10n::staleResultNote));
    staleNote->setFont(ui::scaledFont(12, m_scale, QFont::DemiBold));
    staleNote->setColor(ui::colors::bad());
    m_staleNote = staleNote;
    stack->addWidget(m_staleNote);

    // The two state cards.
    // The two state cards, one over the other where they do not fit beside each other.
    m_suctionCard = new EOSStateCard(m_scale);
    m_dischargeCard = new EOSStateCard(m_scale);
    m_cards = new ui::SideBySide(m_suctionCard, m_dischargeCard, 16, page);
    stack->addWidget(m_cards);

    // Z factor against pressure.
    m_chartBox = new QGroupBox(
        ui::localizedText(L10n::zFactor) + QStringLiteral(" vs ") + ui::localizedText(L10n::pressureBarA), page);
    auto* chartBox = new QVBoxLayout(m_chartBox);
    m_chartView = new charts::ChartView(m_chartBox);
    chartBox->addWidget(m_chartView);
    // These keys repeat by hand the line styles of zFactorChart(), solid for Peng-Robinson and
    // broken for AGA-8. A style changed there has to be changed here too.
    auto* legend = new QHBoxLayout();
    legend->setSpacing(16);
    legend->setContentsMargins(0, 2, 0, 0);
    auto* prKey = new ui::PlainLabel(QStringLiteral("— ") + QString::fromLatin1(kPengRobinsonSeries), m_chartBox);
    prKey->setFont(ui::scaledFont(10, m_scale));
    ui::setTextColor(prKey, ui::colors::suction());
    auto* agaKey = new ui::PlainLabel(QStringLiteral("– – ") + QString::fromLatin1(kAga8Series), m_chartBox);
    agaKey->setFont(ui::scaledFont(10, m_scale));
    ui::setTextColor(agaKey, ui::colors::discharge());
    legend->addWidget(prKey);
    legend->addWidget(agaKey);
    legend->addStretch(1);
    chartBox->addLayout(legend);
    stack->addWidget(m_chartBox);

    // Components.
    m_tableBox = new QGroupBox(ui::localizedText(L10n::gasMixture), page);
    auto* tableBox = new QVBoxLayout(m_tableBox);
    m_table = new QTableView(m_tableBox);
    // A view does not own its model, so discarding an old table leaves m_tableModel alive for the
    // next one.
    m_table->setModel(m_tableModel);
    m_table->setFixedHeight(kTableHeight);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The mode for all sections comes first, as it would overwrite the one set for a single
    // section. That second call also needs the model attached, or the section would not exist yet.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The component's name ("CO₂ Carbon dioxide") is never cut; the numbers share the rest.
    m_table->horizontalHeader()->setSectionResizeMode(GasComponentTableModel::Component, QHeaderView::ResizeToContents);
    m_table->setAlternatingRowColors(true);
    tableBox->addWidget(m_table);
    stack->addWidget(m_tableBox);
    stack->addStretch(0);

    m_scroll->setWidget(page);
    layout()->addWidget(m_scroll);
    // Comes last because refresh() uses the widgets made above without testing them for null.
    refresh();
}

void GasPropertiesView::refresh() {
    const auto& result = m_store.analysisResult();
    const model::HLMProject& project = m_store.currentProject();
    // The result's own stage is taken, not the one selected now. Without a result stage 0 serves
    // only for the window title, since the function returns before its other uses.
    const model::CompressorParams stage =
        result ? m_store.paramsForStage(analysedStageIndex(m_store)) : m_store.paramsForStage(0);
    setWindowTitle(ui::escapeWindowTitle(ui::toQString(gasPropertiesTitle(stage.eosModel))));

    m_empty->setVisible(!result);
    m_warning->setVisible(result && showsZeroCompositionWarning(*result));
    const bool stale = result && m_store.analysisResultIsStale();
    m_staleNote->setVisible(stale);
    m_cards->setVisible(result.has_value());
    // Only the cards are greyed when the result is stale: the chart and the table are worked from
    // the project's present mixture, not from the stored result.
    m_cards->setEnabled(!stale);
    m_chartBox->setVisible(result.has_value());
    m_tableBox->setVisible(result.has_value());
    // Past this point a result exists. Without one, the hidden cards, chart and table keep what
    // they last held.
    if (!result) return;

    const auto [suction, discharge] = eosCards(*result, stage);
    m_suctionCard->setState(suction);
    m_dischargeCard->setState(discharge);

    // The stage holds its suction temperature in °C and the curve wants kelvin: 20 °C becomes
    // 293.15 K.
    const double temperatureK = stage.tSucC + util::kKelvinAtZeroCelsius;
    const auto& points = m_cache.curve(project.gasMixture, temperatureK);
    // Counts are compared instead of 100 points. If a project change leaves mixture and
    // temperature alone, the count stays at, say, 3, equal to the plotted 3, and the chart is not
    // touched; after a rebuild 3 meets 0 and it is drawn.
    if (m_cache.computations() != m_plottedComputation) {
        updateChart(points);
        m_plottedComputation = m_cache.computations();
        m_plottedTemperatureK = temperatureK;
    }
    m_tableModel->setRows(componentRows(project.gasMixture), m_scale);
}

// The axis titles are fixed at this moment, so a new language reaches them only because build()
// forces another call.
void GasPropertiesView::updateChart(const std::vector<ZPoint>& points) {
    m_chartView->setDescription(
        zFactorChart(points, ui::localizedText(L10n::pressureBarA), ui::localizedText(L10n::zFactor)));
}

// isHidden() reads the widget's own flag as set by refresh(). isVisible() would be false whenever
// the tab itself is not on screen, so these three would depend on which tab is open.
bool GasPropertiesView::showsPlaceholder() const { return m_empty && !m_empty->isHidden(); }
bool GasPropertiesView::showsWarning() const { return m_warning && !m_warning->isHidden(); }
bool GasPropertiesView::showsStaleNote() const { return m_staleNote && !m_staleNote->isHidden(); }

// Adds up the runs of all series, since one line may be held in several runs: two lines of 50
// points give 100.
int GasPropertiesView::plottedPointCount() const {
    std::size_t count = 0;
    for (const charts::ChartSeries& series : m_chartView->description().series)
        for (const auto& run : series.runs) count += run.size();
    return static_cast<int>(count);
}

}  // namespace hlm::app::editors
