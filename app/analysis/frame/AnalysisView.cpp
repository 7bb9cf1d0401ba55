/*
 * Runs the Analysis screen: a title bar above either an empty state or a scrolling page with a
 * header and the chosen tab. Signals from the store and the language lead to rebuildHeader(),
 * which remakes the header from the store and makes a tab only when there is none. The tab
 * otherwise outlives header rebuilds and is replaced when the choice or the scale changes, or
 * dropped when the result goes. Selecting a stage also starts its run, with m_runningStage
 * guarding against a repeated start.
 */
#include "app/analysis/frame/AnalysisView.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/analysis/frame/AnalysisHeaderModel.h"
#include "app/analysis/frame/AnalysisTabs.h"
#include "app/ui/FlowLayout.h"
#include "app/analysis/frame/HealthCard.h"
#include "app/analysis/frame/MetricGrid.h"
#include "app/analysis/frame/StatusPill.h"
#include "app/charts/ChartRenderer.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/store/ResultNotes.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/EmptyState.h"
#include "app/ui/Fonts.h"
#include "app/ui/PageScroll.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

using l10n::L10n;

namespace {

QString buttonStyle(const QColor& background, const QColor& text, const QColor& border, int radius) {
    // All four values go into one arg() call, which replaces the markers in a single pass. That
    // overload takes strings only, hence the conversion of the radius.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: 0.5px solid %3; border-radius: %4px; "
                          "padding: 6px 12px; }")
        .arg(ui::colors::css(background), ui::colors::css(text), ui::colors::css(border), QString::number(radius));
}

}  // namespace

// The store and the language are kept for the view's whole life and must outlive it.
AnalysisView::AnalysisView(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QWidget(parent), m_store(store), m_language(language), m_scale(ui::uiScale(parent)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The run button keeps to the right of the title while both fit; a narrow screen puts it on a line
    // of its own under the title, which wraps between its words rather than being cut.
    auto* titleBar = new QWidget(this);
    auto* bar = new FlowLayout(titleBar, 10);
    bar->setContentsMargins(16, 10, 16, 6);
    m_title = new ui::HeadingLabel(titleBar);
    m_title->setFont(ui::scaledFont(15, m_scale, QFont::DemiBold));
    bar->addWidget(m_title);
    m_run = new QPushButton(titleBar);
    m_run->setDefault(true);
    connect(m_run, &QPushButton::clicked, this, &AnalysisView::run);
    bar->addWidget(m_run);
    bar->setAlignment(m_run, Qt::AlignRight);
    outer->addWidget(titleBar);

    m_empty = new ui::EmptyState(ui::localizedText(L10n::noAnalysisYet), ui::localizedText(L10n::pressRunOrClick),
                                 QStringLiteral("analysis"), this);
    outer->addWidget(m_empty, 1);

    m_scroll = ui::pageScrollArea(this);
    // With the bar always present the page's width does not change with its height, so a longer
    // tab cannot make wrapped lines and flowing rows break anew.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget(m_scroll);
    m_column = new QVBoxLayout(page);
    m_column->setContentsMargins(16, 8, 16, 16);
    m_column->setSpacing(16);
    // The page's minimum follows its content, so the scroll area grows it when a tab is swapped in.
    m_column->setSizeConstraint(QLayout::SetMinimumSize);
    // The tab has a host of its own below the header, so either can be replaced without disturbing
    // the other.
    m_tabHost = new QWidget(page);
    m_tabHostLayout = new QVBoxLayout(m_tabHost);
    m_tabHostLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_tabHost);
    m_column->addStretch(1);
    // The page already has its layout here; QScrollArea needs that before it is given the widget.
    m_scroll->setWidget(page);
    outer->addWidget(m_scroll, 1);

    connect(&m_store, &ProjectStore::analysisResultChanged, this, &AnalysisView::rebuildHeader);
    connect(&m_store, &ProjectStore::projectChanged, this, &AnalysisView::rebuildHeader);
    // The header is rebuilt first, so the new stage's button is marked before its run starts.
    connect(&m_store, &ProjectStore::selectedStageIndexChanged, this, [this](int index) {
        rebuildHeader();
        stageSelected(index);
    });
    connect(&m_store, &ProjectStore::isRunningChanged, this, &AnalysisView::updateRunState);
    // The empty state keeps the texts it was made with, so they are set again here; the rest of
    // the frame gets its new language from the header rebuild.
    connect(&m_language, &LanguageState::languageChanged, this, [this] {
        m_empty->setTitle(ui::localizedText(L10n::noAnalysisYet));
        m_empty->setMessage(ui::localizedText(L10n::pressRunOrClick));
        rebuildHeader();
    });
    // The signals report later changes only, so the first state is built by hand.
    rebuildHeader();
    updateRunState();
    // A stage chosen elsewhere before this screen existed is run as a choice made here would be.
    if (m_store.analysisResult() && m_store.analysisStageIndex() != m_store.selectedStageIndex())
        stageSelected(m_store.selectedStageIndex());
}

QWidget* AnalysisView::page() const { return m_scroll->widget(); }

// Asks for the widget's own hidden flag: isVisible() would also be false while the window itself
// is not shown.
bool AnalysisView::showsEmptyState() const { return !m_empty->isHidden(); }

QString AnalysisView::title() const { return m_title->text(); }

// The old tab is still in place during rebuildHeader(), which therefore leaves it alone, and
// rebuildTab() then makes the one replacement. Without a result no view is made, but the choice is
// kept for when one arrives.
void AnalysisView::selectTab(AnalysisTab tab) {
    if (tab == m_selectedTab) return;
    m_selectedTab = tab;
    rebuildHeader();  // the tab bar marks the new tab
    rebuildTab();
}

void AnalysisView::applyScale(double scale) {
    // The scroll position is read and converted before m_scale is overwritten, since the
    // conversion needs both the old and the new scale.
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int position = ui::scrollPositionAtScale(bar->value(), m_scale, scale);
    m_scale = scale;
    m_title->setFont(ui::scaledFont(15, m_scale, QFont::DemiBold));
    if (m_tab) ui::discardLater(m_tabHostLayout, m_tab);
    m_tab = nullptr;
    rebuildHeader();  // makes the chosen tab anew at the new scale
    // The page's new height is known once its layout has run.
    QTimer::singleShot(0, bar, [bar, position] { bar->setValue(position); });
}

// Makes the header from scratch out of the store's present state, so it can be called after any
// change. The member pointers to the old header's widgets are cleared along with it.
void AnalysisView::rebuildHeader() {
    const std::vector<model::CompressorParams> stages = m_store.allStageParams();
    const model::CompressorParams& first = m_store.currentProject().params;
    const int selected = m_store.selectedStageIndex();
    m_title->setText(screenTitle(stages, selected, first));
    m_run->setText(ui::escapeMnemonics(runButtonTitle(stages.size())));

    const auto& result = m_store.analysisResult();
    m_empty->setVisible(!result);
    m_scroll->setVisible(result.has_value());
    // A rebuild can run inside the click handler of a button in this very header, so the old one
    // must not be destroyed on the spot.
    if (m_header) ui::discardLater(m_column, m_header);
    m_header = nullptr;
    m_healthCard = nullptr;
    m_metricGrid = nullptr;
    m_stageButtons.clear();
    m_tabButtons.clear();
    if (!result) {
        // The tab goes with the result, so the next result finds m_tab null and gets a new view.
        if (m_tab) ui::discardLater(m_tabHostLayout, m_tab);
        m_tab = nullptr;
        return;
    }

    // The figures shown describe the inputs the result was computed from, not the stage as edited since.
    const model::CompressorParams& analysed = m_store.analysisInputs().stage;
    const double s = m_scale;
    m_header = new QWidget(m_scroll->widget());
    auto* header = new QVBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(16);

    const std::vector<StageButtonData> buttons = results::stageButtons(stages, selected);
    if (!buttons.empty()) {
        auto* row = new QWidget(m_header);
        auto* layout = new FlowLayout(row, 6);
        layout->setContentsMargins(0, 4, 0, 0);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // A push button reads a single & as a shortcut mark, so label texts are escaped first.
            auto* b = new QPushButton(ui::escapeMnemonics(buttons[i].label), row);
            b->setFont(ui::scaledFont(12, s, buttons[i].selected ? QFont::DemiBold : QFont::Normal));
            b->setStyleSheet(buttons[i].selected
                                 ? buttonStyle(ui::colors::accent(), Qt::white, Qt::transparent, 8)
                                 : buttonStyle(charts::resolveColor(charts::ColorRole::Secondary, 0.1),
                                               charts::resolveColor(charts::ColorRole::Primary), Qt::transparent, 8));
            // The click only changes the store's selection; the header rebuild and the run follow
            // from the store's signal. The index is captured by value because the loop has ended
            // by then.
            const int index = static_cast<int>(i);
            connect(b, &QPushButton::clicked, this, [this, index] { m_store.setSelectedStageIndex(index); });
            layout->addWidget(b);
            m_stageButtons.push_back(b);
        }
        header->addWidget(row);
    }

    // The pills continue on a second line rather than widen the page (Russian, a large zoom).
    auto* pillRow = new QWidget(m_header);
    auto* pills = new FlowLayout(pillRow, 8);
    pills->setContentsMargins(0, 0, 0, 0);
    for (const StatusPillData& pill : headerPills(*result, analysed))
        pills->addWidget(new StatusPill(pill.label, charts::resolveColor(pill.color), pillRow));
    header->addWidget(pillRow);
    std::vector<QString> notes = resultNotes(m_store.analysisInputsChanged(), m_store.laterRunRefusal(), result->nonFiniteFields);
    const QString otherStage = otherStageResultNote(m_store.analysisStageIndex(), selected, stages.size());
    // The note about another stage goes to the front, as it says whose figures all the others
    // describe.
    if (!otherStage.isEmpty()) notes.insert(notes.begin(), otherStage);
    for (const QString& text : notes) {
        auto* note = new ui::PlainLabel(m_header);
        note->setObjectName(QStringLiteral("resultNote"));
        note->setWordWrap(true);
        note->setFont(ui::scaledFont(12, s, QFont::DemiBold));
        ui::setTextColor(note, ui::colors::bad());
        note->setText(text);
        header->addWidget(note);
    }

    m_healthCard = new HealthCard(*result, analysed, m_header);
    header->addWidget(m_healthCard);
    // The driver power comes from the project's first record as it stands now, whichever stage is
    // shown; the other arguments belong to the analysed run.
    m_metricGrid = new MetricGrid(*result, analysed, first.driverKW, m_header);
    header->addWidget(m_metricGrid);

    auto* tabRow = new QWidget(m_header);
    auto* tabs = new FlowLayout(tabRow, 4);
    tabs->setContentsMargins(0, 4, 0, 4);
    const QColor accent = ui::colors::accent();
    // Buttons are added in table order, so a button's place in m_tabButtons equals its tab's enum
    // value.
    for (const ResultTabEntry& entry : resultTabs()) {
        const bool chosen = entry.key == m_selectedTab;
        auto* b = new QPushButton(ui::escapeMnemonics(tabBarTitle(entry.key, analysed.valveType)), tabRow);
        // Every button is as wide as its title set bold and as high as the taller of its two weights
        // (a serif face sets the bold a pixel higher), so choosing a tab never resizes it and the
        // rows keep their tabs where they were.
        b->setFont(ui::scaledFont(12, s, QFont::DemiBold));
        QColor fill = chosen ? accent : charts::resolveColor(charts::ColorRole::Secondary);
        fill.setAlphaF(chosen ? 0.15f : 0.07f);
        QColor border = accent;
        // An unchosen tab keeps its border at zero opacity, so the border takes the same room in
        // both states.
        border.setAlphaF(chosen ? 0.4f : 0.0f);
        // The style goes on before the size is measured, because its padding and border count
        // towards the size hint.
        b->setStyleSheet(buttonStyle(fill, chosen ? accent : charts::resolveColor(charts::ColorRole::Primary), border, 7));
        const QSize bold = b->sizeHint();
        b->setFont(ui::scaledFont(12, s, QFont::Normal));
        b->setMinimumWidth(bold.width());
        // For example, a bold hint of 90 by 27 and a normal one of 84 by 26 give a minimum width
        // of 90 and a fixed height of 27.
        b->setFixedHeight(std::max(bold.height(), b->sizeHint().height()));
        if (chosen) b->setFont(ui::scaledFont(12, s, QFont::DemiBold));
        const AnalysisTab key = entry.key;
        connect(b, &QPushButton::clicked, this, [this, key] { selectTab(key); });
        tabs->addWidget(b);
        m_tabButtons.push_back(b);
    }
    header->addWidget(tabRow);

    // Position 0 keeps the header above the tab host, which stays in the column throughout.
    m_column->insertWidget(0, m_header);
    if (!m_tab) rebuildTab();
}

void AnalysisView::rebuildTab() {
    if (m_tab) ui::discardLater(m_tabHostLayout, m_tab);
    m_tab = nullptr;
    const auto& result = m_store.analysisResult();
    if (!result) return;
    // Indexing by the enum value relies on the table's rows being in enum order. The table lives
    // as long as the program, so the reference stays valid.
    const ResultTabEntry& entry = resultTabs()[static_cast<std::size_t>(m_selectedTab)];
    m_tab = createResultTab(entry, *result, tabInputs(m_store), m_tabHost);
    m_tabHostLayout->addWidget(m_tab);
    // createResultTab() gives the view neither the store nor the language; this call ties it to
    // both.
    bindResultTab(m_tab, m_store, m_language);
}

void AnalysisView::updateRunState() {
    const bool running = m_store.isRunning();
    m_run->setEnabled(!running);
    // Forgetting the stage once the run is over lets the same stage be run again.
    if (!running) m_runningStage = -1;
}

void AnalysisView::run() {
    // The same limit of two stages picks the button's title, so the text and the action agree. A
    // single-stage project runs index 0.
    if (m_store.allStageParams().size() < 2)
        m_store.runAnalysisAndRecord(0);
    else
        m_store.runMultiStage();
}

// Starts the run of the chosen stage. Only a repeat of the stage already noted is dropped: with
// stage index 1 running, a second call for 1 returns, while a call for 2 goes on to the store.
void AnalysisView::stageSelected(int index) {
    // A second press while that stage's run is in progress queues nothing.
    if (m_store.isRunning() && index == m_runningStage) return;
    // Noted before the start, so that a run already over when the call returns can be cleared
    // below.
    m_runningStage = index;
    m_store.runAnalysisAndRecord(index);
    // If nothing is running by now, no end of a run will follow to clear the note, and a stale
    // index could block a later start of that stage.
    if (!m_store.isRunning()) m_runningStage = -1;
}

}  // namespace hlm::app::results
