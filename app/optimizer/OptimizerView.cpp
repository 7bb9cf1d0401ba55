/*
 * Keeps one scrolling page in step with the project store for the selected stage. Store signals
 * enter at three depths: a new identity (stage index and valve type) rebuilds the whole page, a
 * changed stage or candidate list recomputes the derived results, and a changed snapshot only lays
 * the result sections out again. Each depth ends by running the next, so rebuildPage leads to
 * recomputeResults, which fills m_results and the notes before rebuildResults reads them. The
 * set-up card is refreshed by its own calls and is replaced only together with the page.
 */
#include "app/optimizer/OptimizerView.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include "app/optimizer/OptimizerResultSections.h"
#include "app/optimizer/OptimizerSetupCard.h"
#include "app/optimizer/OptimizerWidgets.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PageScroll.h"
#include "app/ui/PlainText.h"
#include "app/ui/SideBySide.h"
#include "app/ui/UiScale.h"

namespace hlm::app::optview {

OptimizerView::OptimizerView(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QWidget(parent), m_store(store), m_language(language), m_scale(ui::uiScale(parent)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_title = new ui::PlainLabel(this);
    m_title->setWordWrap(true);  // the five sweep axes stay whole in a narrow window
    m_title->setFont(ui::scaledFont(15, m_scale, QFont::DemiBold));
    m_title->setContentsMargins(16, 10, 16, 6);
    outer->addWidget(m_title);
    m_notes = new ui::PlainLabel(this);
    m_notes->setObjectName(QStringLiteral("optimizerNotes"));
    m_notes->setWordWrap(true);
    m_notes->setContentsMargins(16, 0, 16, 6);
    m_notes->setFont(ui::scaledFont(12, m_scale, QFont::DemiBold));
    ui::setTextColor(m_notes, ui::colors::bad());
    outer->addWidget(m_notes);

    m_scroll = ui::pageScrollArea(this);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(m_scroll, 1);

    connect(&m_store, &ProjectStore::optimizerResultsChanged, this, &OptimizerView::recomputeResults);
    connect(&m_store, &ProjectStore::preApplySnapshotChanged, this, &OptimizerView::rebuildResults);
    // followIdentity runs first because it may replace m_setup; the refresh then reaches the card
    // now on the page, not one waiting for deletion.
    connect(&m_store, &ProjectStore::projectChanged, this, [this] {
        followIdentity(false);
        m_setup->refresh();
    });
    connect(&m_store, &ProjectStore::selectedStageIndexChanged, this, [this] { followIdentity(false); });
    // The lambda looks m_setup up at each call, so these connections outlive any single card.
    for (auto signal : {&ProjectStore::optimizerSetupChanged, &ProjectStore::analysisResultChanged}) {
        connect(&m_store, signal, this, [this] { m_setup->refreshRanges(); });
    }
    connect(&m_store, &ProjectStore::allStagesOptimizerResultsChanged, this, [this] { m_setup->refresh(); });
    connect(&m_store, &ProjectStore::optimizerProgressChanged, this, [this] { m_setup->refreshRunState(); });
    connect(&m_store, &ProjectStore::isRunningChanged, this, [this] { m_setup->refreshRunState(); });
    // A language change alters neither the stage index nor the valve type, so the rebuild has to
    // be forced for the texts to be made anew.
    connect(&m_language, &LanguageState::languageChanged, this, [this] { followIdentity(true); });
    // Builds the first page. Until this call m_setup is null, and the lambdas above dereference it
    // without a check.
    followIdentity(true);
}

QString OptimizerView::title() const { return m_title->text(); }

// isHidden reports the label's own flag, set in recomputeResults, so the text is returned even
// while the window is not on screen.
QString OptimizerView::notesText() const { return m_notes->isHidden() ? QString() : m_notes->text(); }

QWidget* OptimizerView::page() const { return m_scroll->widget(); }

void OptimizerView::followIdentity(bool force) {
    const int index = m_store.selectedStageIndex();
    const model::CompressorParams stage =
        selectedStageParams(m_store.allStageParams(), index, m_store.currentProject().params);
    // Written on every call, since the title also takes the stage's parameters and may change
    // while the identity does not.
    m_title->setText(optimizerTitle(index, stage));
    const QString identity = pageIdentity(index, stage.valveType);
    // An unchanged identity keeps the page, and with it the set-up card's state; a rebuild would
    // also jump back to the top.
    if (force || identity != m_identity) {
        m_identity = identity;
        rebuildPage();
    } else {
        recomputeResults();  // the stage's pressures may have changed
    }
}

// Builds the new page completely before swapping it in. It has no parent until setWidget hands it
// to the scroll area, which then owns it.
void OptimizerView::rebuildPage() {
    auto* page = new QWidget;
    m_column = new QVBoxLayout(page);
    m_column->setContentsMargins(16, 8, 16, 16);
    m_column->setSpacing(16);
    // Keeps the page at least as large as its contents need, so the scroll area scrolls them
    // instead of squeezing them.
    m_column->setSizeConstraint(QLayout::SetMinimumSize);
    auto* card = TintedPanel::material(8, page);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_setup = new OptimizerSetupCard(m_store, m_scale, card);
    cardLayout->addWidget(m_setup);
    m_column->addWidget(card);
    // The result sections have a host of their own, so rebuildResults can empty it without
    // touching the set-up card.
    m_resultHost = new QWidget(page);
    auto* hostLayout = new QVBoxLayout(m_resultHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(16);
    m_column->addWidget(m_resultHost);
    m_column->addStretch(1);
    // The previous page goes with every state held inside it; later, since the
    // change may come from one of its own buttons.
    if (QWidget* old = m_scroll->takeWidget()) {
        // takeWidget returned ownership to this code. Had the old page been left in place,
        // setWidget would have deleted it at once.
        old->hide();
        old->deleteLater();
    }
    m_summary = nullptr;
    m_lowDPNote = m_advisor = nullptr;
    m_suctionColumn = m_dischargeColumn = nullptr;
    m_scroll->setWidget(page);
    m_scroll->verticalScrollBar()->setValue(0);
    recomputeResults();
}

void OptimizerView::recomputeResults() {
    const int index = m_store.selectedStageIndex();
    const model::CompressorParams stage =
        selectedStageParams(m_store.allStageParams(), index, m_store.currentProject().params);
    const auto& mixture = m_store.currentProject().gasMixture;
    // Candidates of a stage whose inputs are refused describe no design the program can compute.
    const bool refused = stageInputsRefused(stage, mixture);
    // Candidates count as outdated only while they are shown: with refused inputs or an empty list
    // this stays false.
    const bool inputsChanged = !refused && !m_store.optimizerResults().empty() && m_store.optimizerInputsChanged();
    // The figures of the candidates go with the conditions of the run that found them.
    m_results = optimizerResults(refused ? std::vector<model::OptimizationCandidate>{} : m_store.optimizerResults(),
                                 m_store.optimizerRunStage().value_or(stage), index,
                                 refused ? std::nullopt : m_store.optimizerUnsweptEntered(),
                                 refused ? std::span<const optimizer::LeverRun>{} : m_store.optimizerLeverRuns());
    // Replaced in m_results itself and before rebuildResults, so the sections are built from the
    // outdated form.
    if (inputsChanged) m_results.verdict = outdatedVerdict(m_results.verdict);
    const std::vector<QString> notes = optimizerNotes(stage, mixture, index, inputsChanged);
    m_notes->setText(QStringList(notes.begin(), notes.end()).join(QLatin1Char('\n')));
    // Without notes the label is hidden, so it takes no height above the page.
    m_notes->setVisible(!notes.empty());
    rebuildResults();
}

// Lays the sections out from m_results as it stands, without computing anything, which is why a
// snapshot change can call it alone.
void OptimizerView::rebuildResults() {
    if (!m_resultHost) return;
    auto* layout = static_cast<QVBoxLayout*>(m_resultHost->layout());
    // takeAt gives up the layout item but leaves the widget a child of the host. It is hidden at
    // once so that it does not show among the new sections, and deleted later because one of its
    // own buttons may have started this call. The item itself has no such tie and goes directly.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_summary = nullptr;
    m_lowDPNote = m_advisor = nullptr;
    m_suctionColumn = m_dischargeColumn = nullptr;
    m_columns = nullptr;

    const int index = m_store.selectedStageIndex();
    if (m_results.showsSummary) {
        m_summary = new OptimizerSummaryCard(m_store, m_results, index, m_scale, m_resultHost);
        layout->addWidget(m_summary);
    }
    // Asks about the stage only, not about whether candidates exist.
    if (showsLowDPRingNote(m_results.stage)) {
        m_lowDPNote = lowDPRingNote(m_results.stage, m_scale, m_resultHost);
        layout->addWidget(m_lowDPNote);
    }
    if (m_results.showsAdvisor) {
        m_advisor = noFeasibleAdvisor(m_results, m_resultHost);
        layout->addWidget(m_advisor);
    }
    if (!m_results.empty) {
        m_suctionColumn = new OptimizerEndColumn(m_results.suctionColumn, m_results.stage, m_scale, m_resultHost);
        m_dischargeColumn = new OptimizerEndColumn(m_results.dischargeColumn, m_results.stage, m_scale, m_resultHost);
        // Side by side where both fit, the discharge column under the suction column otherwise.
        m_columns = new ui::SideBySide(m_suctionColumn, m_dischargeColumn, 24, m_resultHost);
        layout->addWidget(m_columns);
    }
}

}  // namespace hlm::app::optview
