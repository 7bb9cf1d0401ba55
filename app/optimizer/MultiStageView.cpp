/*
 * Shows the controls and the latest result of a multi-stage run as one screen. The store holds the
 * result and the inputs; the panel passes it the slider's value to start a run, and reads the
 * outcome back when the store signals a change. A new result is condensed into a summary, from
 * which the scrolled page is built afresh, while texts, fonts and button state are refreshed in
 * place. MultiStageView wraps the panel, gives it a window title and forwards scale changes.
 */
#include "app/optimizer/MultiStageView.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "app/optimizer/MultiStageSections.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/EmptyState.h"
#include "app/ui/FaintLine.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/PageScroll.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "core/analysis/MultiStageChain.h"

namespace hlm::app::multistage {

using l10n::L10n;

namespace {

constexpr int kSliderWidthPt = 120;
// A lower bound, not the final width: relabel() widens the readout when the scaled font needs
// more.
constexpr int kReadoutWidthPt = 36;

// The style sheet replaces the native button look, so the disabled state needs a rule of its own:
// the accent at 45 % opacity. Both colours go through a single arg() call, which fills %1 and %2
// in one pass.
QString prominentButtonStyle() {
    const QColor accent = ui::colors::accent();
    QColor faded = accent;
    faded.setAlphaF(0.45f);
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; "
                          "padding: 5px 12px; } QPushButton:disabled { background: %2; }")
        .arg(ui::colors::css(accent), ui::colors::css(faded));
}

}  // namespace

// The order matters: buildHeader() must come first because the connections below use its button
// and slider, and the closing relabel(), showResult() and updateStaleNote() touch widgets made
// throughout the constructor. Those three calls also bring in whatever the store already holds,
// since its signals report later changes only.
MultiStageSummaryPanel::MultiStageSummaryPanel(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QWidget(parent),
      m_store(store),
      m_language(language),
      m_scale(ui::uiScale(parent)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildHeader();
    outer->addWidget(m_header);
    outer->addWidget(ui::faintLine(QFrame::HLine, this));

    m_staleNote = new ui::PlainLabel(this);
    m_staleNote->setObjectName(QStringLiteral("inputsChangedNote"));
    m_staleNote->setWordWrap(true);
    m_staleNote->setContentsMargins(16, 8, 16, 0);
    ui::setTextColor(m_staleNote, ui::colors::bad());
    outer->addWidget(m_staleNote);

    m_empty = new ui::EmptyState(QString(), QString(), QStringLiteral("multistage"), this);
    // The empty state and the scroll area both take the spare height, but rebuildResult() shows
    // just one of them at a time.
    outer->addWidget(m_empty, 1);
    m_scroll = ui::pageScrollArea(this);
    // A permanent scroll bar keeps the page width the same whether or not the result overflows, so
    // sections do not reflow.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(m_scroll, 1);

    // The one Ctrl+Shift+R: active while this screen is shown in the active window.
    m_runAction = new QAction(ui::localizedText(l10n::L10n::runAllStages), this);
    m_runAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m_runAction->setShortcutContext(Qt::WindowShortcut);
    // An action's shortcut works only once the action belongs to a widget.
    addAction(m_runAction);
    connect(m_runAction, &QAction::triggered, this, &MultiStageSummaryPanel::run);
    connect(m_run, &QPushButton::clicked, this, &MultiStageSummaryPanel::run);
    // Fires for setValue() as well as for dragging, so the readout also follows when showResult()
    // moves the slider.
    connect(m_slider, &QSlider::valueChanged, this, &MultiStageSummaryPanel::updateReadout);

    connect(&m_store, &ProjectStore::multiStageResultChanged, this, &MultiStageSummaryPanel::showResult);
    connect(&m_store, &ProjectStore::multiStageResultChanged, this, &MultiStageSummaryPanel::updateStaleNote);
    // An edited project refreshes the stage count but leaves the shown result alone; the note from
    // updateStaleNote() tells the user that it no longer matches.
    connect(&m_store, &ProjectStore::projectChanged, this, &MultiStageSummaryPanel::relabel);
    connect(&m_store, &ProjectStore::projectChanged, this, &MultiStageSummaryPanel::updateStaleNote);
    connect(&m_store, &ProjectStore::isRunningChanged, this, &MultiStageSummaryPanel::updateRunState);
    // The sections take their texts when they are built, so a new language needs a rebuilt page as
    // well as new labels.
    connect(&m_language, &LanguageState::languageChanged, this, [this] {
        relabel();
        rebuildResult();
    });
    relabel();
    showResult();
    updateStaleNote();
}

// Creates and arranges the header's widgets, leaving their fonts and most texts to relabel(),
// which runs again on each change of scale, language or project.
void MultiStageSummaryPanel::buildHeader() {
    m_header = new QWidget(this);
    // Without this a plain child widget does not paint its palette's window colour.
    m_header->setAutoFillBackground(true);
    QPalette palette = m_header->palette();
    palette.setColor(QPalette::Window, ui::colors::cardBackground());
    m_header->setPalette(palette);
    // The run button and the stage count keep to the right while everything fits
    // on one line and move under the slider when it does not (Russian, a large zoom).
    auto* bar = new results::FlowLayout(m_header, 12);
    bar->setContentsMargins(16, 10, 16, 10);

    m_sliderCaption = new ui::PlainLabel(m_header);
    ui::setTextColor(m_sliderCaption, ui::colors::secondaryText());
    bar->addWidget(m_sliderCaption);
    m_slider = new QSlider(Qt::Horizontal, m_header);
    // The range precedes the value, because a slider clamps setValue() to the range it has at that
    // moment, 0 to 99 by default.
    m_slider->setRange(kSliderMinimum, kSliderMaximum);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setValue(sliderPositionOf(kInitialEfficiency));
    m_slider->setFixedWidth(kSliderWidthPt);
    bar->addWidget(m_slider);
    m_readout = new ui::PlainLabel(m_header);
    m_readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(m_readout);

    m_stageCount = new ui::PlainLabel(m_header);
    ui::setTextColor(m_stageCount, ui::colors::secondaryText());
    bar->addWidget(m_stageCount);
    bar->setAlignment(m_stageCount, Qt::AlignRight);
    // The chain reports no steps of its own: a running bar shows it is at work.
    m_busy = new QProgressBar(m_header);
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedWidth(80);
    bar->addWidget(m_busy);
    m_run = new QPushButton(m_header);
    m_run->setStyleSheet(prominentButtonStyle());
    m_run->setToolTip(QStringLiteral("Ctrl+Shift+R"));
    bar->addWidget(m_run);
}

double MultiStageSummaryPanel::intercoolerEfficiency() const { return efficiencyAtSliderPosition(m_slider->value()); }

QString MultiStageSummaryPanel::readoutText() const { return m_readout->text(); }

QString MultiStageSummaryPanel::stageCountText() const { return m_stageCount->text(); }

// Reads the widget's own hidden flag, which is right even before the window is shown; isVisible()
// would then be false either way.
bool MultiStageSummaryPanel::showsEmptyState() const { return !m_empty->isHidden(); }

QWidget* MultiStageSummaryPanel::page() const { return m_summary ? m_scroll->widget() : nullptr; }

void MultiStageSummaryPanel::applyScale(double scale) {
    if (scale == m_scale) return;
    m_scale = scale;
    m_empty->applyScale(scale);
    relabel();
    rebuildResult();
}

// Refreshes what lives as long as the panel; the result page is left to rebuildResult(). It ends
// with the readout and run state, whose texts depend on the slider and the store.
void MultiStageSummaryPanel::relabel() {
    const double s = m_scale;
    m_sliderCaption->setFont(ui::scaledFont(12, s));
    m_sliderCaption->setText(ui::localizedText(L10n::intercoolerEff));
    const QFont mono = ui::scaledFont(12, s, QFont::Normal, ui::FontDesign::Monospaced);
    m_readout->setFont(mono);
    // 36 pt holds "100%" at the usual sizes; a larger interface scale widens it.
    const int widest = QFontMetrics(mono).horizontalAdvance(QStringLiteral("100%")) + 2;
    // For example, if "100%" measures 30, widest is 32 and the width stays 36; at 45 it becomes
    // 47.
    m_readout->setFixedWidth(std::max(kReadoutWidthPt, widest));
    m_stageCount->setFont(ui::scaledFont(11, s));
    m_stageCount->setText(multistage::stageCountText(m_store.currentProject().stageCount()));
    m_busy->setFixedHeight(ui::scaled(6, s));
    m_run->setFont(ui::scaledFont(12, s, QFont::DemiBold));
    m_empty->setTitle(ui::localizedText(L10n::noAnalysisYet));
    m_empty->setMessage(ui::localizedText(L10n::configureAndPress));
    m_staleNote->setFont(ui::scaledFont(12, s, QFont::DemiBold));
    m_staleNote->setText(ui::localizedText(L10n::inputsChangedRunAgain));
    updateReadout();
    updateRunState();
}

bool MultiStageSummaryPanel::showsInputsChangedNote() const { return !m_staleNote->isHidden(); }

// Needs a result as well as changed inputs: before the first run there is nothing on screen to be
// out of date.
void MultiStageSummaryPanel::updateStaleNote() {
    m_staleNote->setVisible(m_store.multiStageResult() && m_store.multiStageInputsChanged());
}

void MultiStageSummaryPanel::updateReadout() { m_readout->setText(efficiencyReadout(intercoolerEfficiency())); }

// The button and the action are disabled separately, since the shortcut belongs to the action and
// would otherwise still fire.
void MultiStageSummaryPanel::updateRunState() {
    const bool running = m_store.isRunning();
    m_run->setEnabled(!running);
    m_runAction->setEnabled(!running);
    m_busy->setVisible(running);
    m_run->setText(ui::escapeMnemonics(ui::localizedText(running ? L10n::computing : L10n::runAllStages)));
    m_run->setIcon(ui::symbolIcon(running ? QStringLiteral("hourglass") : QStringLiteral("run"), Qt::white));
}

void MultiStageSummaryPanel::run() {
    // The disabled button and action normally prevent this; a run under way is never doubled.
    if (m_store.isRunning()) return;
    // The outcome is not read here; it arrives through the store's signals connected in the
    // constructor.
    m_store.runMultiStage(intercoolerEfficiency());
}

void MultiStageSummaryPanel::showResult() {
    rebuildResult();
    // The slider shows the setting of the run on screen, or before any run the project's, which
    // the other run buttons use (it opened at 100 % beside the demo's 85 %); a rescale or a
    // language change keeps the user's.
    const auto& result = m_store.multiStageResult();
    m_slider->setValue(shownSliderPosition(result ? std::optional(result->intercoolerEfficiency) : std::nullopt,
                                           m_store.currentProject().params.intercoolerEfficiency));
}

// Replaces the whole page instead of updating it, so it serves a new result, scale or language
// alike. It leaves the slider untouched; only showResult() moves that.
void MultiStageSummaryPanel::rebuildResult() {
    const auto& result = m_store.multiStageResult();
    m_summary = result ? std::optional(summarize(*result)) : std::nullopt;
    m_empty->setVisible(!m_summary);
    m_scroll->setVisible(m_summary.has_value());
    // The old section is a child of the page removed next, so the pointer is cleared first. It
    // stays null unless a new section is built, which is what showsInterstage() reports.
    m_interstage = nullptr;
    // takeWidget() hands ownership to the caller and gives null when there was no page. Deletion
    // waits for the event loop, so events still in progress on the old page can finish.
    if (QWidget* old = m_scroll->takeWidget()) old->deleteLater();
    if (!m_summary) return;

    const double s = m_scale;
    auto* page = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    auto* runLine = new ui::PlainLabel(m_summary->runLine, page);
    runLine->setWordWrap(true);
    runLine->setFont(ui::scaledFont(11, s));
    ui::setTextColor(runLine, ui::colors::secondaryText());
    column->addWidget(runLine);
    for (const QString& line : m_summary->notComputed) {
        auto* note = new ui::PlainLabel(page);
        note->setObjectName(QStringLiteral("notComputedNote"));
        note->setWordWrap(true);
        note->setFont(ui::scaledFont(12, s, QFont::DemiBold));
        ui::setTextColor(note, ui::colors::bad());
        note->setText(line);
        column->addWidget(note);
    }
    column->addWidget(totalsGrid(m_summary->tiles, s, page));
    // At the zoom's size: what the page cannot hold scrolls inside the table.
    column->addWidget(stagePerformanceSection(m_summary->table, s, page));
    column->addWidget(powerDistributionSection(m_summary->powerChart, m_summary->powerTotal, s, page));
    // With no rows the section is left out altogether, title included.
    if (!m_summary->interstage.empty()) {
        m_interstage = interstageSection(m_summary->interstage, s, page);
        column->addWidget(m_interstage);
    }
    // Takes up spare height, so a short result stays at the top instead of being spread out.
    column->addStretch(1);
    // Set last, once the layout is in place and filled; the scroll area then owns the page.
    m_scroll->setWidget(page);
}

MultiStageView::MultiStageView(ProjectStore& store, LanguageState& language, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new MultiStageSummaryPanel(store, language, this);
    layout->addWidget(m_panel);
    auto retitle = [this] { setWindowTitle(ui::escapeWindowTitle(ui::localizedText(L10n::multiStage))); };
    connect(&language, &LanguageState::languageChanged, this, retitle);
    retitle();
}

void MultiStageView::applyScale(double scale) { m_panel->applyScale(scale); }

}  // namespace hlm::app::multistage
