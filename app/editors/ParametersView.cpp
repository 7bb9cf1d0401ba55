/*
 * Lays out the parameters page: a header bar that stays in place, above a page that scrolls up and
 * down and holds the shared fields and the stage grid, which scrolls sideways on its own. The
 * buttons change a copy of the project and hand it to the store, or start a run there; the header
 * then follows the store's signals. The same offer and run-state functions decide what the header
 * shows and what a click does, so the two agree. The scroll handlers in the constructor keep
 * stages and focused fields clear of the pinned parameter names.
 */
#include "app/editors/ParametersView.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/editors/SharedSection.h"
#include "app/editors/StageGrid.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/Icons.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/PageScroll.h"
#include "app/ui/PinnedColumn.h"
#include "app/ui/PlainText.h"
#include "app/ui/SidewaysScroll.h"
#include "app/ui/TableEdgesInSight.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app::editors {

using l10n::L10n;
using ui::scaled;

ParametersView::ParametersView(ProjectStore& store, LanguageState& language, QWidget* parent,
                               std::size_t maxStages)
    : QWidget(parent), m_store(store), m_maxStages(maxStages), m_scale(ui::uiScale(parent)) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_headerBar = new QWidget(this);
    m_headerBar->setAutoFillBackground(true);
    m_headerBar->setBackgroundRole(QPalette::Window);
    // The buttons keep to the right of the title while both fit; a long title or
    // a large zoom puts them on a line of their own, never cut.
    auto* bar = new results::FlowLayout(m_headerBar, 10);
    m_title = new ui::PlainLabel(m_headerBar);
    m_addStage = new QPushButton(m_headerBar);
    m_addStage->setObjectName(QStringLiteral("addStage"));
    m_removeLast = new QPushButton(m_headerBar);
    m_removeLast->setObjectName(QStringLiteral("removeLast"));
    m_run = new QPushButton(m_headerBar);
    m_run->setObjectName(QStringLiteral("runStages"));
    // Command-R belongs to the shell's one Run action; this button carries no shortcut of its own.
    m_run->setAutoDefault(false);
    bar->addWidget(m_title);
    bar->addWidget(m_addStage);
    bar->addWidget(m_removeLast);
    bar->addWidget(m_run);
    for (QWidget* button : {static_cast<QWidget*>(m_addStage), static_cast<QWidget*>(m_removeLast),
                            static_cast<QWidget*>(m_run)})
        bar->setAlignment(button, Qt::AlignRight);
    v->addWidget(m_headerBar);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    v->addWidget(line);

    m_scroll = ui::pageScrollArea(this);
    // A bar that is always there keeps the page's width from changing when the content grows past
    // the view's height.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget(m_scroll);
    auto* pageBox = new QVBoxLayout(page);
    pageBox->setContentsMargins(0, 0, 0, 20);
    pageBox->setSpacing(0);
    // Set before the sections are made, so that a child asking uiScale() of its parent while it is
    // constructed, as this view does, can find it.
    ui::setUiScale(page, m_scale);
    m_shared = new SharedSection(m_store, language, page);
    m_grid = new StageGrid(m_store, language, page);
    // Stages beyond the page's width scroll sideways on their own under the
    // parameter names; the page itself only scrolls up and down.
    auto* stages = new ui::SidewaysScroll(m_grid, page);
    // The edge is passed as a function, not a number, so that it can be read afresh after the
    // column's width has changed.
    new ui::PinnedColumn(stages, [this] { return m_grid->labelColumnRight(); });
    // Beside the names, room for the widest stage whole: narrower, no stage would ever stand in view.
    stages->setLeastWidth([this] {
        // With names ending at 200 and stages 150 and 180 wide, the least width is 200 + 180 + 1 =
        // 381. Without stages it is the names plus 1.
        int widest = 0;
        for (const StageColumnSpan& span : m_grid->stageColumnSpans()) widest = std::max(widest, span.right - span.left);
        return m_grid->labelColumnRight() + widest + 1;
    });
    // Far down the long grid the stage heads stand at the page's top, and its sideways bar at the
    // page's bottom, so every field is read under its stage's name.
    m_headsInSight = new ui::TableEdgesInSight(stages, [this] { return m_grid->headerRowHeight(); },
                                               ui::HeadingStandsIn::Always);
    const auto columns = [this] { return m_grid->stageColumnSpans(); };
    const auto keptLeft = [this] { return m_grid->labelColumnRight(); };
    m_leftCover = new CutFieldCover(stages, ViewEdge::Left, columns, keptLeft);
    m_rightCover = new CutFieldCover(stages, ViewEdge::Right, columns, keptLeft);
    // Where the view holds less than two stages beside the names, a scroll between two columns would
    // show none whole, only the covers: the scroll moves on to where the next stage stands whole.
    QScrollBar* sideways = stages->horizontalScrollBar();
    // m_stagesScroll is the position last settled on and `wanted` the one the bar has just taken;
    // both go in, so the choice can depend on where the scroll came from. setValue() emits
    // valueChanged and so enters this lambda again. The member is therefore stored first, and the
    // exchange ends when the function returns the position it was asked for.
    const auto showAWholeStage = [this, stages, sideways] {
        const int wanted = sideways->value();
        m_stagesScroll = scrollShowingAWholeColumn(m_grid->stageColumnSpans(), m_stagesScroll, wanted, sideways->maximum(),
                                                   stages->viewport()->width(), m_grid->labelColumnRight());
        if (m_stagesScroll != wanted) sideways->setValue(m_stagesScroll);
    };
    connect(sideways, &QScrollBar::valueChanged, this, showAWholeStage);
    // A resize or a removed stage can change the range while the value stays the same, so
    // valueChanged alone would miss it.
    connect(sideways, &QScrollBar::rangeChanged, this, showAWholeStage);
    // A field reached by the keyboard comes whole into view beside the names, after the scroll
    // area's own move, which knows nothing of the names over its left edge.
    connect(qApp, &QApplication::focusChanged, this, [this, stages](QWidget*, QWidget* now) {
        // The signal reports focus changes of the whole application, and `now` is null when no
        // widget gains the focus; only fields inside the grid matter here.
        if (!now || !m_grid->isAncestorOf(now)) return;
        // A zero timer runs once control is back in the event loop, after the scroll area's own
        // move. By then the field may be deleted, hence the QPointer, or the focus may have moved
        // on, hence the second test.
        QTimer::singleShot(0, this, [this, stages, field = QPointer<QWidget>(now)] {
            if (!field || !field->hasFocus()) return;
            // Measured in the viewport, where the names cover the left part: with names ending at
            // 200, a field starting at 150 is inside the viewport yet partly hidden.
            // scrollToShow() gives a shift, which is added to the bar's present value.
            const int left = field->mapTo(stages->viewport(), QPoint(0, 0)).x();
            QScrollBar* bar = stages->horizontalScrollBar();
            bar->setValue(bar->value() + scrollToShow(left, left + field->width(), m_grid->labelColumnRight(),
                                                      stages->viewport()->width()));
        });
    });
    pageBox->addWidget(m_shared);
    pageBox->addWidget(stages);
    pageBox->addSpacing(32);
    pageBox->addStretch(1);
    m_scroll->setWidget(page);
    v->addWidget(m_scroll, 1);

    connect(m_addStage, &QPushButton::clicked, this, &ParametersView::addStage);
    connect(m_removeLast, &QPushButton::clicked, this, &ParametersView::removeLastStage);
    connect(m_run, &QPushButton::clicked, this, &ParametersView::runStages);
    connect(&m_store, &ProjectStore::projectChanged, this, &ParametersView::updateHeader);
    connect(&m_store, &ProjectStore::isRunningChanged, this, &ParametersView::updateHeader);
    connect(&language, &LanguageState::languageChanged, this, &ParametersView::updateHeader);

    applyHeaderFonts();
    updateHeader();
}

void ParametersView::setValveSketchPresenter(std::function<void(model::ValveType)> presenter) {
    m_grid->setValveSketchPresenter(std::move(presenter));
}

void ParametersView::applyScale(double scale) {
    if (!(scale > 0.0) || scale == m_scale) return;
    m_scale = scale;
    // The widgets are rescaled in place, not rebuilt, so whatever depends on the scale has to be
    // told here.
    ui::setUiScale(m_scroll->widget(), scale);
    applyHeaderFonts();
    m_shared->applyScale(scale);
    m_grid->setScale(scale);
    updateHeader();
}

void ParametersView::applyHeaderFonts() {
    m_headerBar->layout()->setContentsMargins(scaled(20, m_scale), scaled(10, m_scale), scaled(20, m_scale), scaled(10, m_scale));
    m_title->setFont(ui::scaledFont(15, m_scale, QFont::DemiBold));
    m_addStage->setFont(ui::scaledFont(12, m_scale));
    m_removeLast->setFont(ui::scaledFont(12, m_scale));
    m_run->setFont(ui::scaledFont(13, m_scale));
    const QString accent = ui::colors::css(ui::colors::accent());
    // A style sheet holds finished pixel sizes and is therefore written anew for each scale. The
    // disabled rule replaces only background and border colour; white text, radius and padding
    // carry over from the general rule.
    m_run->setStyleSheet(ui::sprintf("QPushButton { background: %s; color: white; border: 1px solid %s;"
                                     " border-radius: %dpx; padding: %dpx %dpx; }"
                                     "QPushButton:disabled { background: %s; border-color: %s; }",
                                     accent.toStdString(), accent.toStdString(), scaled(5, m_scale),
                                     scaled(3, m_scale), scaled(12, m_scale),
                                     ui::colors::css(ui::colors::tertiaryText()).toStdString(),
                                     ui::colors::css(ui::colors::tertiaryText()).toStdString()));
}

void ParametersView::updateHeader() {
    const model::HLMProject& project = m_store.currentProject();
    m_title->setText(ui::localizedText(L10n::compressorParameters));
    setWindowTitle(ui::escapeWindowTitle(QStringLiteral("Parameters — ") + QString::fromStdString(project.name)));

    // Unescaped, an ampersand in a translated text would vanish and turn the next letter into a
    // keyboard mnemonic.
    m_addStage->setText(ui::escapeMnemonics(ui::localizedText(L10n::addStage)));
    m_addStage->setIcon(ui::symbolIcon(QStringLiteral("plus"), palette().color(QPalette::ButtonText)));
    // A stage that cannot be added hides the button rather than disabling it; the remove button
    // below is treated the same way.
    m_addStage->setVisible(offersAddStage(project, m_maxStages));
    m_removeLast->setText(QStringLiteral("−  ") + ui::escapeMnemonics(ui::localizedText(L10n::removeLast)));
    m_removeLast->setVisible(offersRemoveLast(project));

    const RunButtonState run = runButtonState(project, m_store.isRunning());
    const QString label = ui::escapeMnemonics(QString::fromStdString(run.label));
    m_run->setText(run.running ? QStringLiteral("⌛  ") + label : label);
    // While running, the hourglass in the text takes the icon's place, so the button shows one
    // symbol at a time.
    m_run->setIcon(run.running ? QIcon() : ui::symbolIcon(QStringLiteral("run"), Qt::white));
    m_run->setEnabled(run.enabled);
}

void ParametersView::addStage() {
    model::HLMProject project = m_store.currentProject();
    // Tested again because the hidden button only keeps the mouse away, not other callers of this
    // slot.
    if (!offersAddStage(project, m_maxStages)) return;
    // The qualifier is needed: inside the class a plain addStage would name this member, not the
    // free function that edits the project. The same holds for removeLastStage() below.
    editors::addStage(project);
    m_store.setCurrentProject(project);
}

void ParametersView::removeLastStage() {
    model::HLMProject project = m_store.currentProject();
    if (!offersRemoveLast(project)) return;
    const int selected = m_store.selectedStageIndex();
    // The free function takes an unsigned index, so a negative selection goes in as 0.
    const std::size_t before = selected < 0 ? 0 : static_cast<std::size_t>(selected);
    const std::size_t after = editors::removeLastStage(project, before);
    m_store.setCurrentProject(project);
    // The selection is written only if it moved. A store at -1 went in as 0, and if 0 comes back
    // the -1 is left as it is.
    if (after != before) m_store.setSelectedStageIndex(static_cast<int>(after));
}

void ParametersView::runStages() {
    // Worked out afresh at the click by the function that also labels the button, so the action
    // fits the present project and run state; None makes the click do nothing.
    const RunButtonState run = runButtonState(m_store.currentProject(), m_store.isRunning());
    switch (run.action) {
        case RunButtonState::Action::RunAllStages: m_store.runMultiStage(); break;
        case RunButtonState::Action::RunFirstStage: m_store.runAnalysisAndRecord(0); break;
        case RunButtonState::Action::None: break;
    }
}

}  // namespace hlm::app::editors
