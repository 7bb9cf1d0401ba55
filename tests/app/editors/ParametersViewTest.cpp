// The Parameters tab on a store with scripted runs: header actions, the stage
// grid's commit rules and in-place refresh, the pickers, the shared section
// and the gas-mixture column.
#include <gtest/gtest.h>

#include <QLocale>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>
#include <vector>

#include "EditorTestSupport.h"
#include "app/editors/CommitLineEdit.h"
#include "app/editors/CutFieldCover.h"
#include "app/editors/GasMixtureEditor.h"
#include "app/analysis/performance/LowDPRingModel.h"
#include "app/editors/LowDPRingBadge.h"
#include "app/editors/ParametersView.h"
#include "app/editors/SharedSection.h"
#include "app/editors/StageGrid.h"
#include "app/store/LanguageState.h"
#include "app/store/StatusTexts.h"
#include "app/ui/Colors.h"
#include "app/ui/PinnedColumn.h"
#include "app/ui/RefusedMark.h"
#include "app/ui/TableEdgesInSight.h"
#include "app/ui/Text.h"
#include "core/model/ProjectFile.h"
#include "core/model/ValveCatalogue.h"
#include "core/model/ValveFlowCoefficients.h"
#include "support/Fixtures.h"

using namespace hlm;
using app::editors::CommitLineEdit;
using app::editors::CutCover;
using app::editors::ViewEdge;
using app::editors::ParametersView;
using app::editors::StageGrid;
using model::CompressorParams;
using model::ValveType;

namespace {

// Tests drive the Parameters tab as a user does: open() shows a project, typeAndCommit and
// chooseMenuItem edit it, and the checks compare the store's project with what the cells then
// read. The view and the store work on each other in both directions, so some tests change the
// store directly and watch the grid. The log counts the runs that reach the services and decides
// how they end.
class ParametersViewTest : public ::testing::Test {
protected:
    ParametersViewTest()
        : log(std::make_shared<test::ScriptedRuns>()),
          store(std::make_unique<test::ScriptedRunServices>(log)) {}

    // The project and the selection are set before the view is built, so it starts on stage 1. The
    // view is shown because many checks ask isVisible(), which needs a shown window. A second call
    // in the same test replaces the view, so pointers taken from the former one must not be used
    // afterwards.
    void open(const model::HLMProject& project) {
        store.setCurrentProject(project);
        store.setSelectedStageIndex(0);
        view = std::make_unique<ParametersView>(store, app::LanguageState::shared());
        view->resize(1400, 900);
        view->show();
    }

    // The second stage is a copy taken before its own values are set. What a test later writes to
    // project.params therefore changes stage 1 alone; a value meant for both stages has to be
    // written to additionalStages as well.
    static model::HLMProject twoStageRingProject() {
        model::HLMProject project;
        project.name = "Two stages";
        project.params.pSucGauge = 2.0;
        project.params.pDisGauge = 6.0;
        project.params.stroke = 0.14;
        project.params.valveType = ValveType::FlatRing;
        CompressorParams second = project.params;
        second.pSucGauge = 6.0;
        second.pDisGauge = 18.0;
        second.stage = 2;
        project.additionalStages.push_back(second);
        return project;
    }

    // Valid after open() only, as it goes through the view.
    StageGrid& grid() { return *view->stageGrid(); }

    //! Types into a cell and presses Return, as a user commits an edit.
    static void typeAndCommit(QLineEdit* edit, const QString& text) {
        // Selecting the old text first makes the typed text replace it rather than join it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The menus are filled when they are about to open, so the signal has to be sent before their
    // actions are read. The text must match an action exactly; a miss fails the test with the
    // wanted text in the message.
    static void chooseMenuItem(QToolButton* button, const QString& text) {
        ASSERT_NE(button, nullptr);
        QMenu* menu = button->menu();
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                // Returns straight after the trigger: a choice such as another valve type can
                // rebuild the grid, and with it the button and menu used here.
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }

    std::shared_ptr<test::ScriptedRuns> log;
    app::ProjectStore store;
    // Declared after the store it refers to, so it is destroyed first.
    std::unique_ptr<ParametersView> view;
};

}  // namespace

TEST_F(ParametersViewTest, SingleStageOffersAddAndRunsStageOneOnly) {
    model::HLMProject project;
    project.params.pSucGauge = 2.0;
    project.params.pDisGauge = 6.0;
    open(project);
    EXPECT_TRUE(view->addStageButton()->isVisible());
    EXPECT_FALSE(view->removeLastButton()->isVisible());
    EXPECT_TRUE(view->runButton()->text().endsWith("Run Analysis"));
    EXPECT_EQ(view->windowTitle(), "Parameters — New Project");

    view->runButton()->click();
    // The scripted answer is ready at once, yet the button is still disabled here because the
    // store finishes the run through the event loop, which has not turned since the click.
    EXPECT_FALSE(view->runButton()->isEnabled());
    EXPECT_TRUE(view->runButton()->text().endsWith("Running…"));
    ASSERT_TRUE(test::waitUntil([&] { return !store.isRunning(); }));
    ASSERT_EQ(log->analysed.size(), 1u);
    EXPECT_EQ(log->analysed[0].pSucGauge, 2.0);
    EXPECT_EQ(log->multiStageCalls, 0);
    EXPECT_TRUE(view->runButton()->isEnabled());

    view->addStageButton()->click();
    const auto& added = store.currentProject().additionalStages;
    ASSERT_EQ(added.size(), 1u);
    // The added stage takes up at 6, where the first ends, and goes to 18, the same ratio of 3 in
    // gauge figures as from 2 to 6.
    EXPECT_EQ(added[0].pSucGauge, 6.0);
    EXPECT_EQ(added[0].pDisGauge, 18.0);
    EXPECT_EQ(added[0].stage, 2);
    EXPECT_TRUE(view->removeLastButton()->isVisible());
    EXPECT_TRUE(view->runButton()->text().endsWith("Run All Stages"));
    // Adding a stage leaves the selection where it was.
    EXPECT_EQ(store.selectedStageIndex(), 0);

    view->runButton()->click();
    EXPECT_EQ(log->multiStageCalls, 1);
    ASSERT_TRUE(test::waitUntil([&] { return !store.isRunning(); }));
}

TEST_F(ParametersViewTest, FourAddsOnTwoStagesNumberThreeToSixAndHideTheButton) {
    open(twoStageRingProject());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(view->addStageButton()->isVisible());
        view->addStageButton()->click();
    }
    const auto& stages = store.currentProject().additionalStages;
    ASSERT_EQ(stages.size(), 5u);
    // Entry k of additionalStages is stage k + 2, because stage 1 lives in params: entry 1 is
    // stage 3 and entry 4 is stage 6. Entry 0 came with the project, so the loop starts after it.
    // At six stages the button goes away.
    for (std::size_t k = 1; k < stages.size(); ++k) EXPECT_EQ(stages[k].stage, static_cast<std::int64_t>(k) + 2);
    EXPECT_FALSE(view->addStageButton()->isVisible());
    EXPECT_NE(grid().headerCell(5), nullptr);
    EXPECT_EQ(grid().headerCell(5)->title(), "Stage 6");
}

TEST_F(ParametersViewTest, RemoveLastMovesASelectionPastTheEndOnly) {
    model::HLMProject project = twoStageRingProject();
    project.additionalStages.push_back(project.additionalStages.back());
    open(project);
    // Index 2 is the last of three stages. Removing that stage leaves the selection without a
    // target, so it moves to the new last one, index 1. In the second half the selection stands on
    // stage 1 and must not move.
    store.setSelectedStageIndex(2);
    view->removeLastButton()->click();
    EXPECT_EQ(store.currentProject().stageCount(), 2u);
    EXPECT_EQ(store.selectedStageIndex(), 1);
    EXPECT_TRUE(grid().headerCell(1)->isSelected());
    EXPECT_EQ(grid().headerCell(2), nullptr);

    store.setSelectedStageIndex(0);
    view->removeLastButton()->click();
    EXPECT_EQ(store.selectedStageIndex(), 0);
    EXPECT_FALSE(view->removeLastButton()->isVisible());
}

TEST_F(ParametersViewTest, TypingInStageTwoChangesOnlyStageTwo) {
    open(twoStageRingProject());
    // A copy, not a reference, so that the comparison after the edit is with the values from
    // before it.
    const CompressorParams first = store.currentProject().params;
    CommitLineEdit* edit = grid().lineEdit("stroke", 1);
    ASSERT_NE(edit, nullptr);
    typeAndCommit(edit, "152.6");
    // The cell works in millimetres and the store in metres. The expected value is written as the
    // same division, 152.6 / 1000, instead of a rounded literal.
    EXPECT_DOUBLE_EQ(store.currentProject().additionalStages[0].stroke, 152.6 / 1000.0);
    EXPECT_EQ(store.currentProject().params, first);
    EXPECT_EQ(grid().lineEdit("stroke", 1)->text(), "152.6");
}

TEST_F(ParametersViewTest, LeavingAnUntouchedCellWritesNothingBack) {
    model::HLMProject project = twoStageRingProject();
    project.params.stroke = 0.15261234;  // shown rounded as 152.6123
    open(project);
    // Set up after open(), so that it counts the changes made through the cell and not the loading
    // of the project.
    QSignalSpy changes(&store, &app::ProjectStore::projectChanged);
    CommitLineEdit* edit = grid().lineEdit("stroke", 0);
    ASSERT_EQ(edit->text(), "152.6123");
    // Return, leaving the field and retyping are tried in turn. If one of them wrote the shown
    // text back, the stored 0.15261234 m would turn into 0.1526123 m and the project would count
    // as changed.
    QTest::keyClick(edit, Qt::Key_Return);
    emit edit->editingFinished();  // as leaving the field does
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    typeAndCommit(edit, "152.6123");  // retyping the shown text is no edit either
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(store.currentProject().params.stroke, 0.15261234);
}

TEST_F(ParametersViewTest, RefusedTextRevertsTheCellAndKeepsTheValue) {
    open(twoStageRingProject());
    CommitLineEdit* edit = grid().lineEdit("odeStepsPerRev", 0);
    // Number parsers commonly accept "nan", so it has to be refused explicitly. The cell then
    // returns to 720 and the store reports an error.
    typeAndCommit(edit, "nan");
    EXPECT_EQ(store.currentProject().params.odeStepsPerRev, 720);
    EXPECT_EQ(edit->text(), "720");
    EXPECT_TRUE(store.statusIsError());
    // A step count past the limit is taken and held at 20000, unlike the speed in the shared
    // section, where an impossible value is refused.
    typeAndCommit(edit, "25000");
    EXPECT_EQ(store.currentProject().params.odeStepsPerRev, 20000);
    // The status line shows the latest outcome: the entry taken withdraws the refusal.
    EXPECT_FALSE(store.statusIsError());
    EXPECT_EQ(store.statusMessage(), app::status::ready());
}

TEST_F(ParametersViewTest, OutsideChangesRefreshInPlaceAndRebuildOnlyForNewRows) {
    open(twoStageRingProject());
    const int builds = grid().rebuildCount();
    // Held across the outside change: finding the same pointer afterwards shows that the cell was
    // updated and not built anew, which would cost a user the focus and the cursor.
    CommitLineEdit* edit = grid().lineEdit("boreDiameter", 1);
    CompressorParams second = store.currentProject().additionalStages[0];
    second.boreDiameter = 0.3;
    store.setStageParams(1, second);
    EXPECT_EQ(grid().rebuildCount(), builds);
    EXPECT_EQ(grid().lineEdit("boreDiameter", 1), edit);
    EXPECT_EQ(edit->text(), "300");

    // A poppet needs rows that two ring stages do not have, so this change has to rebuild, and
    // exactly once. The old cell pointer is not used after it.
    second.valveType = ValveType::Poppet;
    store.setStageParams(1, second);
    EXPECT_EQ(grid().rebuildCount(), builds + 1);
    EXPECT_TRUE(grid().hasRow("nPoppetsPerValve"));
    EXPECT_EQ(grid().rowLabel("valveID"), "Seat Ø / nose Ø (mm)");
}

// Stiffnesses of 0.65 and 0.75 N/mm and a seat inner Ø of 43.75 mm read as
// entered, and an edit of another cell, a menu choice or a cell retyped as
// shown leaves every other stored value exactly as it was.
TEST_F(ParametersViewTest, EditsNeverWriteARoundedNeighbourBack) {
    model::HLMProject project = twoStageRingProject();
    project.params.springK = 650.0;
    project.params.seatInnerDiameterM = 0.04375;
    project.additionalStages[0].springK = 750.0;
    project.additionalStages[0].stroke = 0.15261234;
    open(project);
    // Stiffness is stored in N/m and shown in N/mm, so 650 reads 0.65. One decimal fewer would
    // show 0.7 and 0.8 here.
    EXPECT_EQ(grid().lineEdit("springK", 0)->text(), "0.65");
    EXPECT_EQ(grid().lineEdit("springK", 1)->text(), "0.75");
    EXPECT_EQ(grid().lineEdit("seatInnerDiameterM", 0)->text(), "43.75");
    EXPECT_EQ(grid().lineEdit("stroke", 1)->text(), "152.6123");

    // Four edits, of which two change something: the bore and the ring material. The stroke and
    // the stiffness are retyped just as shown, and for the stroke that text is shorter than the
    // stored value.
    typeAndCommit(grid().lineEdit("boreDiameter", 0), "310");
    chooseMenuItem(grid().menuButton("ringMaterial", 1), "Steel");
    typeAndCommit(grid().lineEdit("stroke", 1), "152.6123");
    typeAndCommit(grid().lineEdit("springK", 0), "0.65");

    // Starts from the loaded project and takes over the two real changes. Comparing whole stages
    // also catches a write to a field that this test does not name.
    model::HLMProject expected = project;
    expected.params.boreDiameter = 0.31;
    expected.additionalStages[0].ringMaterial = model::RingMaterial::Steel;
    EXPECT_EQ(store.currentProject().params, expected.params);
    EXPECT_EQ(store.currentProject().additionalStages, expected.additionalStages);
}

// Four ring stages and a poppet: the ring stages' thickness stays readable and
// editable; the poppet's cell reads "—" and takes no typing.
TEST_F(ParametersViewTest, MixedStagesKeepTheRowsEachStageNeeds) {
    model::HLMProject project = twoStageRingProject();
    project.params.ringThickness = 0.0035;
    CompressorParams ring = project.params;
    CompressorParams poppet = project.params;
    poppet.valveType = ValveType::Poppet;
    poppet.valveSubtype = model::ValveSubtype::Spherical;
    // Grid columns count from stage 1 at 0, additionalStages from stage 2 at 0. The poppet is
    // therefore column 4 but entry 3, and the ring stage edited below is column 3 but entry 2.
    project.additionalStages = {ring, ring, ring, poppet};
    open(project);
    ASSERT_TRUE(grid().hasRow("ringThickness"));
    EXPECT_EQ(grid().rowLabel("springK"), "Stiffness  (N/mm  per moving element)");
    // The row exists because the ring stages need it; for the poppet it shows a dash in a
    // read-only cell.
    CommitLineEdit* poppetCell = grid().lineEdit("ringThickness", 4);
    EXPECT_EQ(poppetCell->text(), "—");
    EXPECT_TRUE(poppetCell->isReadOnly());
    EXPECT_EQ(grid().lineEdit("nPoppetsPerValve", 0)->text(), "—");
    EXPECT_EQ(grid().lineEdit("ringThickness", 3)->text(), "3.5");
    typeAndCommit(grid().lineEdit("ringThickness", 3), "2.5");
    EXPECT_DOUBLE_EQ(store.currentProject().additionalStages[2].ringThickness, 0.0025);
    // The dash hides the poppet's stored thickness without erasing it: it is still 0.0035 after
    // the neighbour was edited.
    EXPECT_EQ(store.currentProject().additionalStages[3].ringThickness, 0.0035);
}

// A column widened for a long Russian menu text keeps its fields at its leading edge, and its head stands
// over them: where the view cuts the column, the field in view has its stage named above it.
TEST_F(ParametersViewTest, EachStageHeadStandsOverItsFieldsInAWidenedColumn) {
    model::HLMProject project = twoStageRingProject();
    project.params.valveSubtype = model::ValveSubtype::MultiRadiusedRing;
    project.additionalStages[0].valveSubtype = model::ValveSubtype::MultiRadiusedRing;
    // Set before open(), so that the columns are laid out for the Russian texts from the start.
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    open(project);
    QApplication::processEvents();
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stage);
        const app::editors::StageHeaderCell* head = grid().headerCell(stage);
        const CommitLineEdit* field = grid().lineEdit("stroke", stage);
        ASSERT_TRUE(head && field);
        // Without a column at least half as wide again as its field, a centred heading would still
        // stand over the field and the checks below would pass for nothing.
        EXPECT_GT(head->width(), field->width() * 3 / 2) << "the column is widened for its menu text";
        // The field and the heading's labels have different parents, so both are mapped into the
        // grid's coordinates before their x values are compared.
        const QRect fieldSpan(field->mapTo(&grid(), QPoint(0, 0)), field->size());
        for (const QLabel* text : head->findChildren<QLabel*>()) {
            const int centre = text->mapTo(&grid(), QPoint(0, 0)).x() + text->width() / 2;
            EXPECT_TRUE(centre >= fieldSpan.left() && centre <= fieldSpan.right())
                << text->text().toStdString() << " centred at " << centre << ", the field spans " << fieldSpan.left()
                << "–" << fieldSpan.right();
        }
    }
    // The language state is shared by the whole process, so a test that changes it sets English
    // again for those that follow.
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

// Scrolled far down the long grid, the stage heads stand at the page's top; beside a narrow
// page the grid scrolls sideways with its row names pinned and its bar at the page's bottom.
TEST_F(ParametersViewTest, StageHeadsAndTheSidewaysBarStayInViewWhileTheGridsRowsAre) {
    open(twoStageRingProject());
    // A low page makes the grid more than twice as tall as the view, so that its own heading and
    // its own sideways bar can both be out of sight when the page stands at the middle.
    view->resize(1400, 500);
    QTest::qWait(50);
    QScrollArea* page = view->pageScroll();
    const app::ui::TableEdgesInSight* edges = view->stageHeadsInSight();
    ASSERT_NE(edges, nullptr);
    ASSERT_GT(grid().height(), 2 * page->viewport()->height()) << "a grid longer than its page";
    // A widget inside a QScrollArea is a child of the viewport, and the viewport is a child of the
    // area, hence two steps up.
    auto* stages = qobject_cast<QScrollArea*>(grid().parentWidget()->parentWidget());
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(stages->horizontalScrollBar()->maximum(), 0) << "the grid fits the page's width";
    EXPECT_TRUE(edges->heading() == nullptr || !edges->heading()->isVisible()) << "its own heads are in view";

    // Maps the grid's middle into the scrolled widget and uses its y as the bar's value, which
    // brings that point to the top of the page. The grid's own heading is then far above the view.
    page->verticalScrollBar()->setValue(grid().mapTo(page->widget(), QPoint(0, grid().height() / 2)).y());
    QTest::qWait(20);
    ASSERT_NE(edges->heading(), nullptr);
    ASSERT_TRUE(edges->heading()->isVisible()) << "the heads stand in though the grid does not scroll sideways";
    EXPECT_EQ(edges->heading()->parentWidget(), page->viewport());
    EXPECT_EQ(edges->heading()->geometry().top(), 0);
    EXPECT_EQ(edges->heading()->height(), grid().headerRowHeight());
    EXPECT_EQ(edges->heading()->geometry().left(), stages->mapTo(page->viewport(), QPoint(0, 0)).x());
    EXPECT_FALSE(edges->bar()->isVisible());
    // A point 20 px inside the second stage's column, half way down the heading. The accessor
    // returns a const pointer while QTest sends events to a non-const widget, hence the cast.
    const QPoint secondHead(grid().stageColumnSpans()[1].left + 20, edges->heading()->height() / 2);
    QTest::mouseClick(const_cast<QWidget*>(edges->heading()), Qt::LeftButton, {}, secondHead);
    EXPECT_EQ(store.selectedStageIndex(), 1) << "a click on the copy selects its stage, as on the heading";

    view->resize(420, 500);
    QTest::qWait(50);
    // Narrowing the view can change the height of what stands above the grid, so the position is
    // worked out again instead of reusing the earlier value.
    page->verticalScrollBar()->setValue(grid().mapTo(page->widget(), QPoint(0, grid().height() / 2)).y());
    QTest::qWait(20);
    const QScrollBar* own = stages->horizontalScrollBar();
    ASSERT_GT(own->maximum(), 0) << "the grid scrolls sideways";
    EXPECT_TRUE(edges->heading()->isVisible());
    ASSERT_TRUE(edges->bar()->isVisible()) << "the grid's own bar is below the page's view";
    // QRect::bottom() is top + height - 1, so a bar flush with the lower edge ends at the
    // viewport's height minus 1.
    EXPECT_EQ(edges->bar()->geometry().bottom(), page->viewport()->height() - 1);
    const_cast<QScrollBar*>(edges->bar())->setValue(own->maximum());
    EXPECT_EQ(own->value(), own->maximum()) << "the page's bar moves the grid";
    const auto* pinned = stages->viewport()->findChild<app::ui::PinnedColumn*>();
    ASSERT_NE(pinned, nullptr);
    EXPECT_TRUE(pinned->isVisible()) << "the row names stay beside the moved columns";
}

// Stage columns 130 px wide with their fields 8 px in and 114 px wide, the third widened to 250 px
// for its menu text, right of row names 236 px wide.
TEST(CutFieldCover, CoversTheColumnWhoseFieldsAnEdgeCutsAndScrollsThemWhole) {
    // The four numbers of a span are the column's left and right edges and then the left and right
    // edges of its fields.
    const std::vector<app::editors::StageColumnSpan> columns = {
        {236, 366, 244, 358}, {366, 496, 374, 488}, {496, 746, 504, 618}};
    struct Case {
        const char* what;
        ViewEdge edge;
        int scroll, viewWidth;
        // The result gives the cover's left and right edges in the view and the change of scroll
        // that brings the fields whole into sight: positive moves on to the right, negative goes
        // back. No value means no cover.
        std::optional<CutCover> expected;
    };
    // For the right edge at scroll 0, a view of 400 px ends inside the second stage's fields (374
    // to 488). The cover runs from the column's left, 366, to 400, and 488 - 400 = 88 more px show
    // the fields whole. At 370 the edge is still before the fields and at 650 past those of the
    // third column, which end at 618, so nothing is cut.
    const Case cases[] = {
        {"every field whole", ViewEdge::Right, 0, 800, std::nullopt},
        {"the second stage's fields cut", ViewEdge::Right, 0, 400, CutCover{366, 400, 88}},
        {"the edge in the margin before the fields", ViewEdge::Right, 0, 370, std::nullopt},
        {"the first stage's fields cut", ViewEdge::Right, 0, 300, CutCover{236, 300, 58}},
        {"the edge in a widened column past its fields", ViewEdge::Right, 0, 650, std::nullopt},
        {"a view narrower than the names", ViewEdge::Right, 0, 200, std::nullopt},
        {"nothing under the names unscrolled", ViewEdge::Left, 0, 400, std::nullopt},
        {"the second stage's fields half under the names", ViewEdge::Left, 200, 600, CutCover{236, 296, -62}},
        {"the first stage wholly under the names", ViewEdge::Left, 135, 600, std::nullopt},
        {"both edges cut one column: from the names", ViewEdge::Left, 200, 260, CutCover{236, 260, -62}},
        {"both edges cut one column: to the edge", ViewEdge::Right, 200, 260, CutCover{236, 260, 28}},
    };
    // For the left edge the names end at 236, so at scroll 200 they hide everything before 436.
    // That cuts the second stage's fields: the cover reaches to 496 - 200 = 296 and the way back
    // is 374 - 436 = -62. In a view of 260 px the cover stops at 260, and the right edge, at 460,
    // asks for 488 - 460 = 28. At scroll 135 the names reach 371, between two columns' fields.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::editors::cutCover(c.edge, columns, c.scroll, c.viewWidth, 236), c.expected);
    }
}

// A page whose right edge falls in the second stage's fields: the right-aligned numbers would read
// cut ("16" for 160). The cut column is covered; a click on the cover brings its fields whole into
// view, which pushes the first stage's fields under the row names, where a cover stands in turn.
TEST_F(ParametersViewTest, AFieldTheViewCutsIsCoveredAndACoverClickShowsItWhole) {
    open(twoStageRingProject());
    view->resize(1400, 600);
    QTest::qWait(50);
    auto* stages = qobject_cast<QScrollArea*>(grid().parentWidget()->parentWidget());
    ASSERT_NE(stages, nullptr);
    // Measured in the wide window, where nothing is cut; these spans supply the expected positions
    // for the rest of the test.
    const std::vector<app::editors::StageColumnSpan> columns = grid().stageColumnSpans();
    ASSERT_EQ(columns.size(), 2u);
    // What the view is wider than the scroll area's viewport stays the same, so adding the wanted
    // viewport width to it gives the view's new width. The edge then falls 30 px into the second
    // stage's fields, which the ASSERT below confirms.
    view->resize(view->width() - stages->viewport()->width() + columns[1].fieldsLeft + 30, 600);
    QTest::qWait(50);
    const QWidget* viewport = stages->viewport();
    ASSERT_EQ(viewport->width(), columns[1].fieldsLeft + 30);
    const app::editors::CutFieldCover* right = view->cutFieldCover(ViewEdge::Right);
    const app::editors::CutFieldCover* left = view->cutFieldCover(ViewEdge::Left);
    ASSERT_TRUE(right && left);
    ASSERT_TRUE(right->isVisible()) << "the second stage's fields are cut";
    // The cover takes the whole cut column from its left edge to the viewport's edge, over the
    // full height, and not merely the fields.
    EXPECT_EQ(right->geometry(), QRect(columns[1].left, 0, viewport->width() - columns[1].left, viewport->height()));
    EXPECT_FALSE(left->isVisible());
    const CommitLineEdit* cut = grid().lineEdit("stroke", 1);
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(right->geometry().contains(cut->mapTo(viewport, QPoint(0, cut->height() / 2))));

    // The click scrolls just far enough for the fields' right edge to meet the viewport's right
    // edge, so the check can ask for equality.
    QTest::mouseClick(const_cast<app::editors::CutFieldCover*>(right), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(cut->mapTo(viewport, QPoint(cut->width(), 0)).x(), viewport->width()) << "the field whole at the edge";
    EXPECT_FALSE(right->isVisible());
    ASSERT_TRUE(left->isVisible()) << "the first stage's fields now go under the row names";
    // The amount depends on the window's real layout, so it is read back. The left cover then
    // spans from the end of the names to where the first column ends after scrolling.
    const int scroll = stages->horizontalScrollBar()->value();
    EXPECT_EQ(left->geometry(),
              QRect(grid().labelColumnRight(), 0, columns[0].right - scroll - grid().labelColumnRight(), viewport->height()));

    QTest::mouseClick(const_cast<app::editors::CutFieldCover*>(left), Qt::LeftButton);
    QTest::qWait(20);
    CommitLineEdit* first = grid().lineEdit("stroke", 0);
    // The first stage whole with its heading beside the names: its field after the column's margin.
    EXPECT_EQ(first->mapTo(viewport, QPoint(0, 0)).x(), columns[0].fieldsLeft - stages->horizontalScrollBar()->value())
        << "the first stage's field whole";
    // A column's heading starts at its left edge. It stays clear of the names as long as the
    // scroll is no larger than the distance between that edge and the names' right edge.
    EXPECT_LE(stages->horizontalScrollBar()->value(), columns[0].left - grid().labelColumnRight()) << "its heading whole";
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(right->isVisible());

    // The keyboard reaches a covered field whole too: forwards into the cut one, back under the names.
    view->activateWindow();
    // Focus is moved with the reasons Tab and Backtab give, as the keyboard would. The window is
    // activated first because a widget in an inactive window does not receive the focus.
    grid().lineEdit("stroke", 1)->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_FALSE(right->isVisible()) << "the focused field came whole into view";
    EXPECT_LE(cut->mapTo(viewport, QPoint(cut->width(), 0)).x(), viewport->width());
    first->setFocus(Qt::BacktabFocusReason);
    QTest::qWait(20);
    EXPECT_GE(first->mapTo(viewport, QPoint(0, 0)).x(), grid().labelColumnRight()) << "not under the names";
    EXPECT_FALSE(left->isVisible());
}

// Two columns of 200 px beside names 100 px wide, fields 10 px in and 130 px wide, in a view 350 px
// wide (scrolls 0 … 150): the first stands whole only at 0, the second from 90 to 150.
TEST(CutFieldCover, TheSidewaysScrollMovesOnToWhereAStageStandsWhole) {
    // The first column starts right at the names, so a scroll above 0 pushes it under them. The
    // second stands whole once its fields' right edge is in view, 440 - 350 = 90, and would go
    // under the names after 300 - 100 = 200, which the maximum of 150 cuts short.
    const std::vector<app::editors::StageColumnSpan> columns = {{100, 300, 110, 240}, {300, 500, 310, 440}};
    struct Case {
        const char* what;
        int from, wanted, viewWidth, maximum, expected;
    };
    // The direction of the move decides between two stops: wanting 60 gives 90 when coming from 0
    // and 0 when coming from 90. Without a move the nearer one wins, so 40 goes to 0 (40 away) and
    // not to 90 (50 away). In a view of 200 px the room beside the names is 100 px, less than the
    // 130 px of fields, and the wanted 70 stays.
    const Case cases[] = {
        {"the first stage whole", 0, 0, 350, 150, 0},
        {"within the second stage's span", 0, 120, 350, 150, 120},
        {"between them, moving right: on to the second", 0, 60, 350, 150, 90},
        {"between them, moving left: back to the first", 90, 60, 350, 150, 0},
        {"between them, not moving (a new size): the nearest", 40, 40, 350, 150, 0},
        {"no stage fits the view: left as it is", 0, 70, 200, 300, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::editors::scrollShowingAWholeColumn(columns, c.from, c.wanted, c.maximum, c.viewWidth, 100), c.expected);
    }
}

TEST(CutFieldCover, AFieldComesWholeIntoTheRoomBesideTheNames) {
    struct Case {
        const char* what;
        int left, right, expected;
    };
    // Names 236 px wide in a view 400 px wide.
    const Case cases[] = {
        {"whole already", 240, 354, 0},
        {"cut by the right edge", 300, 414, 14},
        {"under the names", 200, 314, -36},
        {"wider than the room keeps its leading edge", 250, 450, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::editors::scrollToShow(c.left, c.right, 236, 400), c.expected);
    }
}

// The Russian screen, badge and type-diagram line included: the texts that are
// English in every language stay English but for their units, the keyed ones read
// in Russian, the stored texts and numbers stay.
TEST_F(ParametersViewTest, RussianScreenKeepsItsEnglishLiteralsAndTranslatesTheRest) {
    model::HLMProject project = twoStageRingProject();
    project.params.valveSubtype = model::ValveSubtype::MultiRadiusedRing;
    project.params.pSucGauge = 10.0;
    project.params.pDisGauge = 10.3;  // brings the low-ΔP badge up
    project.params.nRings = 3;
    project.params.valveOD = 0.15;
    project.params.liftInch = 0.1;
    project.params.springK = 2000.0;
    project.params.ringMass = 0.02;
    project.params.cylinderSetup = model::CylinderSetup::LShape;
    project.additionalStages[0].valveType = ValveType::Poppet;
    project.additionalStages[0].valveSubtype = model::ValveSubtype::Spherical;
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::Ru);
    open(project);
    // The diagram button exists only once a presenter is set, and its text is one of those
    // expected below. The presenter itself has nothing to do here.
    view->setValveSketchPresenter([](ValveType) {});
    QApplication::processEvents();
    // Labels, buttons, fields and the badge are joined into one text, so that a check does not
    // depend on which widget carries a phrase.
    QStringList texts{view->windowTitle()};
    for (const QLabel* label : view->findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : view->findChildren<QAbstractButton*>()) texts << button->text();
    for (const QLineEdit* edit : view->findChildren<QLineEdit*>()) texts << edit->text();
    if (grid().badge()) texts << grid().badge()->text();
    const QString all = texts.join(QStringLiteral("\n"));
    const QString title = view->windowTitle();
    // The texts are already copied, so English can be set again before the checks.
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    for (const char* english :
         {"Service conditions", "Set-up", "L-shape", "Operating", "Continuous", "Corrosion", "None", "Corrosives",
          "Lubricated", "Liquids", "Solids", "Conn. rod L [мм]  (0=auto 3.5×stroke)", "Dis. T declared (°C)",
          "Show type diagram", "Low-ΔP: ", "Seat Ø / nose Ø (мм)",
          "Stiffness  (Н/мм  per moving element)", "Moving element material", "Ring 3 OD (мм)",
          "Seat gap h  [мм]  (0=auto 0.01)"}) {
        EXPECT_TRUE(all.contains(QString::fromUtf8(english))) << english;
    }
    EXPECT_TRUE(title.startsWith(QStringLiteral("Parameters — "))) << title.toStdString();
    // The badge's and the stage heads' pressures in the unit the Analysis tab writes.
    for (const char* russian : {"(ΔP=0.30 бар)", "10→10 бар"}) EXPECT_TRUE(all.contains(QString::fromUtf8(russian))) << russian;
    // Looks for a Latin unit left beside a number, with the blank before it. The stage heading
    // rounds to whole bars, which is why 10 and 10.3 were expected as "10→10" above.
    EXPECT_FALSE(all.contains(QStringLiteral(" bar")));
    EXPECT_TRUE(all.contains(QStringLiteral("Ход поршня (мм)")));
    EXPECT_TRUE(all.contains(QStringLiteral("Многокольцевой RD (концентрический RD)")));
    EXPECT_FALSE(all.contains(QStringLiteral("Multi-Ring RD (Concentric RD)")));
    EXPECT_FALSE(all.contains(QStringLiteral("Stroke (mm)")));
}

TEST_F(ParametersViewTest, AStructureChangeWaitsForTheFieldBeingEdited) {
    open(twoStageRingProject());
    CommitLineEdit* edit = grid().lineEdit("stroke", 0);
    // The field has the focus and holds typed but uncommitted text. A rebuild at this point would
    // destroy it together with the "160".
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "160");
    ASSERT_TRUE(edit->isEditing());
    const int builds = grid().rebuildCount();

    CompressorParams second = store.currentProject().additionalStages[0];
    second.valveType = ValveType::Reed;  // brings the strip section in
    // A reed valve needs other rows, so the change reaches the store at once while the grid puts
    // its rebuild off.
    store.setStageParams(1, second);
    EXPECT_EQ(grid().rebuildCount(), builds);
    EXPECT_EQ(grid().lineEdit("stroke", 0), edit);
    EXPECT_EQ(edit->text(), "160");

    // Return stores the typed value first, 160 mm as 0.16 m; the waiting rebuild follows in a
    // later turn of the event loop, hence the wait. The cell is then looked up afresh.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(store.currentProject().params.stroke, 0.16);
    ASSERT_TRUE(test::waitUntil([&] { return grid().rebuildCount() > builds; }));
    EXPECT_TRUE(grid().hasSection("strip"));
    EXPECT_EQ(grid().lineEdit("stroke", 0)->text(), "160");
}

TEST_F(ParametersViewTest, HeaderCellSelectsItsStage) {
    open(twoStageRingProject());
    EXPECT_EQ(grid().headerCell(0)->subtitle(), "2→6 bar");
    QTest::mouseClick(grid().headerCell(1), Qt::LeftButton);
    EXPECT_EQ(store.selectedStageIndex(), 1);
    EXPECT_TRUE(grid().headerCell(1)->isSelected());
    EXPECT_FALSE(grid().headerCell(0)->isSelected());

    CompressorParams second = store.currentProject().additionalStages[0];
    // With a suction pressure of 0 the heading has no pressure range to show and says so instead.
    second.pSucGauge = 0.0;
    store.setStageParams(1, second);
    EXPECT_EQ(grid().headerCell(1)->subtitle(), "not set");
}

TEST_F(ParametersViewTest, ValveTypeMenuRewritesSubtypeAndRestitutionOfItsStage) {
    model::HLMProject project = twoStageRingProject();
    project.additionalStages[0].valveSubtype = model::ValveSubtype::DualRing;
    open(project);
    const CompressorParams first = store.currentProject().params;
    // Dual ring is no subtype of a plate valve, so the choice has to bring a fitting subtype
    // along, and with it that subtype's restitution. Stage 1, of another type, must stay as it
    // was.
    chooseMenuItem(grid().menuButton("valveType", 1), "Plate");
    const CompressorParams& second = store.currentProject().additionalStages[0];
    EXPECT_EQ(second.valveType, ValveType::Plate);
    EXPECT_EQ(second.valveSubtype, model::ValveSubtype::FlatPlate);
    EXPECT_DOUBLE_EQ(second.restitutionCoeff,
                     model::defaultRestitution(model::ValveSubtype::FlatPlate, ValveType::Plate));
    EXPECT_EQ(store.currentProject().params, first);
    // The valve type change rebuilt the grid, so this menu is new and has not been opened yet.
    EXPECT_EQ(grid().menuButton("valveSubtype", 1)->menu()->actions().size(), 0);  // built on opening
    chooseMenuItem(grid().menuButton("springMaterial", 1), "Hastelloy C-276");
    EXPECT_EQ(store.currentProject().additionalStages[0].springMaterial, model::SpringMaterial::HastelloyC276);
}

TEST_F(ParametersViewTest, ChoosingTheStagesOwnValveTypeOrSubtypeChangesNothing) {
    model::HLMProject project = twoStageRingProject();
    project.additionalStages[0].valveSubtype = model::ValveSubtype::DualRing;
    project.additionalStages[0].restitutionCoeff = 0.6;  // typed; the catalogue's default is another
    open(project);
    // A copy of the whole project: the typed restitution of 0.6 would be the first thing to go if
    // choosing the present type ran through the same steps as a real change.
    const model::HLMProject before = store.currentProject();
    const bool unsavedBefore = store.hasUnsavedChanges();
    // The menu texts come from the model's names, so the test does not depend on their wording.
    chooseMenuItem(grid().menuButton("valveType", 1), app::ui::toQString(model::localizedName(ValveType::FlatRing)));
    chooseMenuItem(grid().menuButton("valveSubtype", 1),
                   app::ui::toQString(model::localizedName(model::ValveSubtype::DualRing)));
    EXPECT_EQ(store.currentProject(), before);
    EXPECT_EQ(store.hasUnsavedChanges(), unsavedBefore);
}

TEST_F(ParametersViewTest, TitleShowsTheProjectNameWithoutInvisibleCharacters) {
    model::HLMProject project;
    // The name carries a right-to-left override, a bell character and a line break, which must not
    // reach the title. Qt reads "[*]" in a window title as the place of its modified mark and
    // shows a doubled one literally, hence the doubling in the expected text.
    project.name = "Unit \u202Eevil\u0007\n [*] A/B";
    open(project);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Parameters — Unit evil [*][*] A/B"));
}

// A machine of 50 stages read from a file: every stage has its column, and Add Stage is not offered.
TEST_F(ParametersViewTest, AFileOfFiftyStagesShowsThemAllAndOffersNoAddStage) {
    model::HLMProject project = twoStageRingProject();
    // 49 further stages and the one in params make 50, so the columns run from 0 to 49. The limit
    // at which Add Stage goes away does not cut what a file brings.
    project.additionalStages.resize(49, project.additionalStages[0]);
    open(project);
    EXPECT_FALSE(view->addStageButton()->isVisible());
    EXPECT_TRUE(view->removeLastButton()->isVisible());
    EXPECT_NE(grid().headerCell(49), nullptr);
    EXPECT_EQ(grid().headerCell(50), nullptr);
    EXPECT_EQ(store.currentProject().stageCount(), 50u);
}

TEST_F(ParametersViewTest, KOverrideIsEditableOnlyWhileLocked) {
    open(twoStageRingProject());
    CommitLineEdit* k = grid().lineEdit("kReal", 0);
    QCheckBox* lock = grid().checkBox("kReal", 0);
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(k->isEnabled());
    // One click on the lock both sets the flag and opens the field, while the number stays the one
    // it had before.
    lock->click();
    EXPECT_TRUE(store.currentProject().params.kRealLocked);
    EXPECT_EQ(store.currentProject().params.kReal, 1.297);
    // Looked up again instead of using k, so the check holds whether or not the lock made the grid
    // build new cells.
    EXPECT_TRUE(grid().lineEdit("kReal", 0)->isEnabled());
}

TEST_F(ParametersViewTest, BadgeFollowsTheSelectedRingStage) {
    model::HLMProject project = twoStageRingProject();
    project.params.pSucGauge = 10.0;
    project.params.pDisGauge = 10.3;  // a ring valve at 0.3 bar difference
    project.params.nRings = 3;
    project.params.valveOD = 0.15;
    project.params.liftInch = 0.1;
    project.params.springK = 2000.0;
    project.params.ringMass = 0.02;
    open(project);
    // Evaluated with the project's own values and pressures, so the badge is compared with the
    // diagnostic's real result and not with a fixed text.
    const auto diag = analysis::LowDPRingDiagnostic::evaluate(project.params, 10.0, 10.3);
    const auto expected = app::results::lowDPBadge(diag);
    ASSERT_TRUE(expected.has_value());  // the spring window closes at 0.3 bar
    ASSERT_NE(grid().badge(), nullptr);
    // isVisibleTo asks whether the badge would show if the view does, so a badge scrolled out of
    // sight or an unshown window makes no difference.
    EXPECT_TRUE(grid().badge()->isVisibleTo(view.get()));
    EXPECT_TRUE(grid().badge()->text().endsWith(expected->text));

    QTest::mouseClick(grid().headerCell(1), Qt::LeftButton);  // a stage at 6 → 18 bar
    EXPECT_FALSE(grid().badge()->isVisibleTo(view.get()));

    // Two stages exist, so index 7 has no valve to judge: the badge's row goes and the rest of the
    // grid stays.
    store.setSelectedStageIndex(7);  // names no stage
    EXPECT_FALSE(grid().hasRow("lowDPBadge"));
    EXPECT_TRUE(grid().hasRow("valveType"));
}

TEST_F(ParametersViewTest, LanguageChangeRelabelsTheGridAndHeader) {
    open(twoStageRingProject());
    const int builds = grid().rebuildCount();
    // Row names and headings are made while the grid is built, so a change of language goes
    // through a rebuild. The shared section behaves differently and keeps its fields.
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    EXPECT_EQ(grid().rowLabel("stroke"), "Kolbenhub (mm)");
    EXPECT_GT(grid().rebuildCount(), builds);
    EXPECT_EQ(grid().headerCell(0)->title(), "Stufe 1");
    EXPECT_TRUE(view->addStageButton()->text().contains("Stufe hinzufügen"));
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    EXPECT_EQ(grid().rowLabel("stroke"), "Stroke (mm)");
}

TEST_F(ParametersViewTest, ScaleChangeRebuildsWithLargerFonts) {
    open(twoStageRingProject());
    const int builds = grid().rebuildCount();
    const int before = grid().lineEdit("stroke", 0)->font().pixelSize();
    // Two zoom steps of 12 % each give 1.2544. The cell is looked up again after the rebuild, and
    // the stored 0.14 m still reads 140.
    view->applyScale(1.12 * 1.12);
    EXPECT_EQ(grid().rebuildCount(), builds + 1);
    EXPECT_GT(grid().lineEdit("stroke", 0)->font().pixelSize(), before);
    EXPECT_EQ(grid().lineEdit("stroke", 0)->text(), "140");
}

TEST_F(ParametersViewTest, HeaderKeepsEveryTextWholeInGermanTwoZoomStepsUpByMovingTheButtonsUnderTheTitle) {
    open(twoStageRingProject());
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    // German texts at 1.2544 times the size are the demanding case for the header. A right margin
    // of 20 px grows to about 25 px, and the check on it below allows 2 px for rounding.
    view->applyScale(1.12 * 1.12);
    QWidget* header = view->addStageButton()->parentWidget();
    QLabel* title = view->titleLabel();
    const std::vector<QPushButton*> buttons{view->addStageButton(), view->removeLastButton(), view->runButton()};
    struct Case {
        const char* name;
        int widthPx;
        bool buttonsBesideTitle;
    };
    for (const Case c : {Case{"a wide window", 1400, true}, Case{"beside an open assistant panel", 640, false}}) {
        SCOPED_TRACE(c.name);
        view->resize(c.widthPx, 900);
        QApplication::processEvents();
        // A width of at least the size hint means that the label has room for its whole text; the
        // same test is applied to the buttons.
        EXPECT_GE(title->width(), title->sizeHint().width());
        for (QPushButton* b : buttons) {
            SCOPED_TRACE(b->text().toStdString());
            ASSERT_TRUE(b->isVisible());
            EXPECT_GE(b->width(), b->sizeHint().width()) << "the whole text";
            EXPECT_LE(b->geometry().right(), header->contentsRect().right()) << "inside the bar";
        }
        // The button stands beside the title when its top is above the title's lower edge, and on
        // the line below otherwise. The wide window must give the first and the narrow one the
        // second.
        EXPECT_EQ(view->runButton()->geometry().top() < title->geometry().bottom(), c.buttonsBesideTitle);
        // The buttons keep to the bar's right end on either line.
        EXPECT_NEAR(view->runButton()->geometry().right(), header->contentsRect().right() - 20 * 1.12 * 1.12, 2);
        EXPECT_TRUE(test::grabShowsSomething(*header, QStringLiteral("parameters-header-de-zoom2-%1").arg(c.widthPx)));
    }
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST_F(ParametersViewTest, SubtypePickersShowTheWholeNameInEveryLanguageAndZoom) {
    for (const auto language : {l10n::AppLanguage::En, l10n::AppLanguage::De, l10n::AppLanguage::Ru}) {
        app::LanguageState::shared().setLanguage(language);
        // The second stage takes the longest subtype name of this language.
        model::HLMProject project = twoStageRingProject();
        std::size_t longest = 0;
        for (const auto type : model::kAllValveTypes) {
            for (const auto subtype : model::allowedSubtypes(type)) {
                // Searches the subtypes of each valve type for the longest name. Type and subtype
                // are stored together so that the pair stays an allowed one; of equally long names
                // the first is kept.
                if (model::localizedName(subtype).size() <= longest) continue;
                longest = model::localizedName(subtype).size();
                project.additionalStages[0].valveType = type;
                project.additionalStages[0].valveSubtype = subtype;
            }
        }
        open(project);
        for (const double scale : {1.0, 1.12 * 1.12}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(language) << " at " << scale);
            view->applyScale(scale);
            QApplication::processEvents();
            for (const int stage : {0, 1}) {
                const QToolButton* picker = grid().menuButton("valveSubtype", stage);
                ASSERT_NE(picker, nullptr);
                // The tooltip holds the full name, so equal texts mean that the picker's was not
                // shortened. Qt uses "&" in button texts to mark a shortcut letter, so it is
                // removed from both before comparing.
                EXPECT_EQ(picker->text().remove('&'), picker->toolTip().remove('&')) << "not cut";
                EXPECT_GE(picker->width(), picker->sizeHint().width());
                // The header cell and the cells below it make one column.
                EXPECT_EQ(grid().headerCell(stage)->width(), picker->parentWidget()->width());
            }
            // Stage 1 has a short subtype name. Its narrower column shows that widths are found
            // per stage and not set to the widest one.
            EXPECT_GT(grid().headerCell(1)->width(), grid().headerCell(0)->width()) << "only the long name widens";
        }
        EXPECT_TRUE(test::grabShowsSomething(*view, QStringLiteral("stage-grid-subtypes-%1")
                                                         .arg(static_cast<int>(language))));
    }
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST_F(ParametersViewTest, TypeDiagramShowsTheSelectedStagesType) {
    model::HLMProject project = twoStageRingProject();
    project.additionalStages[0].valveType = ValveType::Reed;
    open(project);
    EXPECT_EQ(grid().typeDiagramButton(), nullptr);  // no sketches, no button
    std::vector<ValveType> shown;
    view->setValveSketchPresenter([&](ValveType type) { shown.push_back(type); });
    ASSERT_NE(grid().typeDiagramButton(), nullptr);
    // Selected after the presenter was set and just before the click, so the type shown has to
    // come from the selection at that time: Reed from stage 2, not the ring valve of stage 1.
    store.setSelectedStageIndex(1);
    grid().typeDiagramButton()->click();
    EXPECT_EQ(shown, std::vector<ValveType>{ValveType::Reed});
}

TEST_F(ParametersViewTest, SharedSectionWritesEveryStage) {
    model::HLMProject project = twoStageRingProject();
    project.params.rpm = 990.0;
    // The stages start with different speeds. The field shows that of stage 1, 990, and an
    // accepted entry brings the others into line with it.
    project.additionalStages[0].rpm = 500.0;
    project.additionalStages.push_back(project.additionalStages[0]);
    open(project);
    auto* shared = view->sharedSection();
    CommitLineEdit* rpm = shared->numberField("rpm");
    EXPECT_EQ(rpm->text(), "990");
    // Outside the range of 1 to 20000 the speed is refused as a whole: the store and the field
    // keep 990 and the message names the limits. Nothing is moved to the nearest limit.
    typeAndCommit(rpm, "-500");  // impossible: refused, the range is named
    EXPECT_EQ(store.currentProject().params.rpm, 990.0);
    EXPECT_EQ(rpm->text(), "990");
    EXPECT_TRUE(store.statusIsError());
    EXPECT_TRUE(store.statusMessage().endsWith(": -500 is not possible; the value must lie from 1 to 20000."))
        << store.statusMessage().toStdString();
    typeAndCommit(rpm, "1480.5");  // stored as typed within the range, no clamp
    EXPECT_FALSE(store.statusIsError()) << store.statusMessage().toStdString();
    // One crankshaft: the speed "applies to all stages", as the section says.
    EXPECT_EQ(store.currentProject().params.rpm, 1480.5);
    EXPECT_EQ(store.currentProject().additionalStages[0].rpm, 1480.5);
    EXPECT_EQ(store.currentProject().additionalStages[1].rpm, 1480.5);

    // Text rows write on each keystroke, so no Return follows. The markup characters must arrive
    // in the store as typed.
    QTest::keyClicks(shared->textField("customer"), "ACME & <b>Sons</b>");
    EXPECT_EQ(store.currentProject().params.customer, "ACME & <b>Sons</b>");
    EXPECT_EQ(store.currentProject().additionalStages[0].customer, "ACME & <b>Sons</b>");

    chooseMenuItem(shared->picker("cylinderSetup"), "W-shape");
    EXPECT_EQ(store.currentProject().params.cylinderSetup, model::CylinderSetup::WShape);
    EXPECT_EQ(shared->picker("cylinderSetup")->text(), "W-shape");
    shared->checkBox("liquidsPresent")->click();
    EXPECT_TRUE(store.currentProject().params.liquidsPresent);

    // Folding the section hides the mixture editor without destroying it; the same editor is
    // visible again after the second click.
    QTest::mouseClick(shared->headerButton(), Qt::LeftButton);
    EXPECT_FALSE(shared->isExpanded());
    EXPECT_FALSE(shared->mixtureEditor()->isVisible());
    QTest::mouseClick(shared->headerButton(), Qt::LeftButton);
    EXPECT_TRUE(shared->mixtureEditor()->isVisible());
}

// A text row holds every character the file gave it: a note keeps its own bound, not
// a name's, and an edit at its end writes the whole note back to every stage (a
// 2,999-character note was cut to 500 on the first keystroke). A name keeps its bound,
// and one of 500 characters outside the UTF-16 base plane is not cut by the field.
TEST_F(ParametersViewTest, ALongNoteEditedAtItsEndKeepsEveryCharacter) {
    model::HLMProject project = twoStageRingProject();
    const std::string note(2999, 'n');
    std::string emojiName;
    // This character lies outside the base plane and takes two UTF-16 units, so 500 of them are
    // 1000 units in a QString. A field that limited itself to 500 units would keep half of the
    // name.
    for (int i = 0; i < 500; ++i) emojiName += "\U0001F600";
    project.params.corrosiveNotes = note;
    project.params.customer = emojiName;
    while (project.additionalStages.size() < 4) project.additionalStages.push_back(project.additionalStages[0]);
    for (CompressorParams& stage : project.additionalStages) {
        stage.corrosiveNotes = note;
        stage.customer = emojiName;
    }
    open(project);
    auto* shared = view->sharedSection();
    QLineEdit* notes = shared->textField("corrosiveNotes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text().size(), 2999);
    EXPECT_EQ(shared->textField("customer")->text().toStdString(), emojiName);

    notes->setFocus();
    // End, Backspace and one letter replace the last character, so the length stays 2999: the
    // first 2998 characters and a "Y". An edit at the end shows whether the tail was there at all.
    QTest::keyClick(notes, Qt::Key_End);
    QTest::keyClick(notes, Qt::Key_Backspace);
    QTest::keyClicks(notes, "Y");
    const std::string edited = note.substr(0, 2998) + "Y";
    EXPECT_EQ(store.currentProject().params.corrosiveNotes, edited);
    for (const CompressorParams& stage : store.currentProject().additionalStages)
        EXPECT_EQ(stage.corrosiveNotes, edited);
    // What a save writes reads back whole.
    const model::EncodeResult encoded = model::ProjectFile::encode(store.currentProject());
    ASSERT_TRUE(encoded.ok());
    const model::DecodeResult read = model::ProjectFile::decode(encoded.text);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.project->params.corrosiveNotes.size(), 2999u);
    // The fourth further stage, the last of five, read back from the encoded text. at() throws if
    // the decoded project has fewer stages.
    EXPECT_EQ(read.project->additionalStages.at(3).corrosiveNotes, edited);

    // A name typed past its bound stops there.
    QLineEdit* engineer = shared->textField("engineer");
    engineer->setFocus();
    QTest::keyClicks(engineer, QString(600, 'e'));
    EXPECT_EQ(store.currentProject().params.engineer.size(), model::kMaxUserNameChars);
}

TEST_F(ParametersViewTest, TypedSharedSectionTextSurvivesLanguageAndScaleChanges) {
    model::HLMProject project = twoStageRingProject();
    project.params.rpm = 990.0;
    project.params.driverKW = 250.0;
    project.gasMixture = test::methaneEthane(90.0, 10.0);
    open(project);
    auto* shared = view->sharedSection();
    // Keeps the field's pointer together with its text, so that later checks can tell a kept field
    // from a new one that happens to show the same text.
    struct Typed {
        CommitLineEdit* field;
        QString text;
    };
    const std::vector<Typed> typed = {{shared->numberField("rpm"), "1200"},
                                      {shared->numberField("driverKW"), "310.5"},
                                      {shared->mixtureEditor()->percentField(0), "85"}};
    // The keys are sent straight to each field and none is confirmed, so three entries are open at
    // the same time when the language and the scale change.
    for (const Typed& t : typed) {
        t.field->selectAll();
        QTest::keyClicks(t.field, t.text);  // typed, not confirmed
    }

    app::LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    view->applyScale(1.12);
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    EXPECT_EQ(shared->numberField("rpm"), typed[0].field);  // the same fields, never rebuilt
    EXPECT_EQ(shared->mixtureEditor()->percentField(0), typed[2].field);
    for (const Typed& t : typed) {
        EXPECT_EQ(t.field->text(), t.text);
        EXPECT_TRUE(t.field->isEditing());
    }
    // Neither of the changes may commit an open entry: the store still has 990 until Return is
    // pressed below.
    EXPECT_EQ(store.currentProject().params.rpm, 990.0);

    for (const Typed& t : typed) QTest::keyClick(t.field, Qt::Key_Return);
    EXPECT_EQ(store.currentProject().params.rpm, 1200.0);
    EXPECT_EQ(store.currentProject().params.driverKW, 310.5);
    EXPECT_EQ(store.currentProject().gasMixture[0].molPercent, 85.0);
}

TEST_F(ParametersViewTest, SharedSectionColumnsContinueOnANewLineRatherThanPastANarrowPage) {
    open(twoStageRingProject());
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    view->applyScale(1.12 * 1.12);
    view->resize(1000, 900);  // a 1380 px window beside the assistant panel
    QApplication::processEvents();
    auto* shared = view->sharedSection();
    // Every field of the section, the last column's included, lies inside the section's width.
    for (const QLineEdit* field : shared->findChildren<QLineEdit*>()) {
        // Fields that are hidden inside the section have no meaningful position, so they are left
        // out.
        if (!field->isVisibleTo(shared)) continue;
        SCOPED_TRACE(field->objectName().toStdString());
        // Maps the field's right edge into the section. A column that ran on past the page instead
        // of wrapping would end beyond the section's width.
        EXPECT_LE(field->mapTo(shared, QPoint(field->width(), 0)).x(), shared->width());
    }
    EXPECT_LE(shared->width(), 1000);
    EXPECT_TRUE(test::grabShowsSomething(*view, QStringLiteral("parameters-shared-narrow-de-zoom2")));
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
}

TEST_F(ParametersViewTest, SharedSectionLabelsFollowTheLanguage) {
    open(twoStageRingProject());
    // Reads the labels afresh on each call, so the German list is taken before English is set and
    // the last check sees the texts after the change back.
    const auto labels = [&] {
        QStringList texts;
        for (const QLabel* label : view->sharedSection()->findChildren<QLabel*>()) texts << label->text();
        return texts;
    };
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::De);
    const QStringList german = labels();
    app::LanguageState::shared().setLanguage(l10n::AppLanguage::En);
    for (const char* text : {"Gemeinsam — Gasgemisch, Projektinfo, Antrieb", "Projektinfo", "Antrieb kW", "Summe:"})
        EXPECT_TRUE(german.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(labels().contains("Driver kW"));
}

TEST_F(ParametersViewTest, GasMixtureSumNormalizeAndAdd) {
    model::HLMProject project = twoStageRingProject();
    project.gasMixture = test::methaneEthane(90.0, 5.0);
    open(project);
    // Kept to show that normalizing changes the shares of the same entries and does not replace
    // them by new ones.
    const auto ids = std::vector{project.gasMixture[0].id, project.gasMixture[1].id};
    auto* mixture = view->sharedSection()->mixtureEditor();
    ASSERT_EQ(mixture->rowCount(), 2);
    EXPECT_EQ(mixture->percentField(0)->text(), "90.0");
    // 90 + 5 = 95 is not 100, so the sum takes the marginal colour and the normalize button is
    // offered. Both change back once the sum is right.
    EXPECT_EQ(mixture->sumValueLabel()->text(), "95.0000 mol%");
    EXPECT_EQ(mixture->sumValueLabel()->palette().color(QPalette::WindowText), app::ui::colors::marginal());
    ASSERT_TRUE(mixture->normalizeButton()->isVisibleTo(view.get()));

    mixture->normalizeButton()->click();
    EXPECT_EQ(mixture->sumValueLabel()->text(), "100.0000 mol%");
    EXPECT_EQ(mixture->sumValueLabel()->palette().color(QPalette::WindowText), app::ui::colors::good());
    EXPECT_FALSE(mixture->normalizeButton()->isVisibleTo(view.get()));
    const auto& mix = store.currentProject().gasMixture;
    EXPECT_EQ(mix[0].id, ids[0]);
    EXPECT_EQ(mix[1].id, ids[1]);
    // Dividing by the sum gives 90 / 95 × 100 = 94.7368…; the store keeps full precision and the
    // field shows four decimals.
    EXPECT_DOUBLE_EQ(mix[0].molPercent, 90.0 / 95.0 * 100.0);
    EXPECT_EQ(mixture->percentField(0)->text(), "94.7368");

    chooseMenuItem(mixture->addGasButton(), "N₂  —  Nitrogen");
    ASSERT_EQ(mixture->rowCount(), 3);
    // The second choice of a gas that is already listed adds no row, so a component cannot appear
    // twice through this menu.
    chooseMenuItem(mixture->addGasButton(), "N₂  —  Nitrogen");
    EXPECT_EQ(mixture->rowCount(), 3);
    typeAndCommit(mixture->percentField(2), "2.5");
    EXPECT_EQ(store.currentProject().gasMixture[2].molPercent, 2.5);
}

//! The desktop's locale for one test, and the program's default again after it.
struct DesktopLocale {
    explicit DesktopLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    // Runs at the end of the enclosing scope, so the default is put back even where a failed
    // ASSERT leaves the test early.
    ~DesktopLocale() { QLocale::setDefault(QLocale::system()); }
};

// A field speaks the desktop's marks both ways: grouped thousands are thousands,
// the field shows what it took, and a text the marks do not read is refused
// with a word, never guessed.
TEST_F(ParametersViewTest, FieldsReadAndShowTheDesktopsMarks) {
    // In German the point groups thousands, and "420.5" is no proper grouping, so it must not pass
    // as 420.5 or as 4205. "3,5" is the same case in en_US. The Russian row is typed with a plain
    // blank and shown with a no-break space.
    struct Case {
        const char* locale;
        const char* rpmTyped;
        const char* boreTyped;
        const char* unread;
        const char* rpmShown;
        const char* boreShown;
    };
    const Case cases[] = {
        {"de_DE", "1.200", "420,5", "420.5", "1.200", "420,5"},
        {"en_US", "1,200", "1,200.5", "3,5", "1,200", "1,200.5"},
        {"ru_RU", "1 200", "420,5", "420.5", "1\u00A0200", "420,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Set before open(), so that the fields are filled with this locale's marks. It lasts for
        // one pass of the loop.
        const DesktopLocale desktop(c.locale);
        open(twoStageRingProject());
        CommitLineEdit* rpm = view->sharedSection()->numberField("rpm");
        typeAndCommit(rpm, QString::fromUtf8(c.rpmTyped));
        EXPECT_EQ(store.currentProject().params.rpm, 1200.0);
        EXPECT_EQ(rpm->text(), QString::fromUtf8(c.rpmShown));
        CommitLineEdit* bore = grid().lineEdit("boreDiameter", 1);
        typeAndCommit(bore, QString::fromUtf8(c.boreTyped));
        const double boreMm = std::string(c.locale) == "en_US" ? 1200.5 : 420.5;
        EXPECT_DOUBLE_EQ(store.currentProject().additionalStages[0].boreDiameter, boreMm / 1000.0);
        EXPECT_EQ(grid().lineEdit("boreDiameter", 1)->text(), QString::fromUtf8(c.boreShown));

        for (CommitLineEdit* field : {rpm, grid().lineEdit("boreDiameter", 1)}) {
            // The whole project is compared, since a misread text could otherwise leave a wrong
            // number behind in another stage; the speed, for one, is written to all of them.
            const model::HLMProject before = store.currentProject();
            const QString shown = field->text();
            typeAndCommit(field, QString::fromUtf8(c.unread));
            EXPECT_EQ(store.currentProject(), before);
            EXPECT_EQ(field->text(), shown);
            EXPECT_TRUE(store.statusIsError());
            EXPECT_TRUE(store.statusMessage().contains(QStringLiteral("\"%1\" is no number as this desktop writes numbers")
                                                           .arg(QString::fromUtf8(c.unread))))
                << store.statusMessage().toStdString();
        }
    }
}

TEST_F(ParametersViewTest, GasMixtureRefusesAShareThatLeavesNoGas) {
    model::HLMProject project = twoStageRingProject();
    project.gasMixture = test::methaneEthane(90.0, 0.0);
    open(project);
    auto* mixture = view->sharedSection()->mixtureEditor();
    ASSERT_EQ(mixture->rowCount(), 2);
    // Ethane is at 0 already, so taking methane to 0 would leave a sum of 0 and nothing to
    // normalize. The entry is refused although 0 is within the range of a single share.
    typeAndCommit(mixture->percentField(0), "0");
    EXPECT_EQ(store.currentProject().gasMixture, project.gasMixture);
    EXPECT_EQ(mixture->percentField(0)->text(), "90.0");
    EXPECT_TRUE(store.statusIsError());
    EXPECT_EQ(store.statusMessage(), "Gas mixture: every share at 0 is no gas to compress; the last mixture stays.");

    typeAndCommit(mixture->percentField(1), "120");
    EXPECT_EQ(store.currentProject().gasMixture, project.gasMixture);
    EXPECT_EQ(mixture->percentField(1)->text(), "0.0");
    EXPECT_EQ(store.statusMessage(), "C₂H₆: 120 is not possible; the value must lie from 0 to 100.");

    // The order matters: with ethane at 10 first, the same 0 for methane that was refused above is
    // accepted.
    typeAndCommit(mixture->percentField(1), "10");
    typeAndCommit(mixture->percentField(0), "0");  // ethane now holds the gas
    EXPECT_EQ(store.currentProject().gasMixture[0].molPercent, 0.0);
    EXPECT_EQ(store.currentProject().gasMixture[1].molPercent, 10.0);
}

TEST_F(ParametersViewTest, GrabOfTheTab) {
    model::HLMProject project = twoStageRingProject();
    project.name = "Screenshot";
    project.gasMixture = test::methaneEthane(90.0, 5.0);
    project.params.customer = "Customer <i>GmbH</i>";
    project.params.rpm = 990;
    project.params.driverKW = 250;
    project.params.nRings = 3;
    // Three ring diameters for three rings, so the picture shows the rows of a multi-ring stage
    // beside those of a poppet.
    project.params.ringOuterDiametersM = {0.12, 0.1, 0.08};
    project.additionalStages[0].valveType = ValveType::Poppet;
    project.additionalStages[0].valveSubtype = model::ValveSubtype::GuidedStem;
    project.params.pSucGauge = 10.0;
    project.params.pDisGauge = 10.3;
    open(project);
    // A tall window puts the long grid and the shared section into one picture.
    view->resize(1200, 2600);
    QTest::qWait(50);
    EXPECT_EQ(view->sharedSection()->textField("customer")->text(), "Customer <i>GmbH</i>");  // shown literally
    EXPECT_TRUE(grid().badge()->isVisibleTo(view.get()));
    EXPECT_TRUE(test::grabShowsSomething(*view, QStringLiteral("parameters")));
}

// Run on an empty new project: one line of error, and every field it names marked on the
// screen, each with its reason, until the field is mended.
TEST_F(ParametersViewTest, AnEmptyProjectsRefusedRunMarksTheFieldsItNames) {
    // Makes the scripted run carry the real AnalysisEngine::rejectedInputs of the project, so the
    // reasons checked below are the engine's own. It has to be set before the run starts.
    log->refuseAsTheEngine = true;
    open(model::HLMProject{});
    app::editors::SharedSection* shared = view->sharedSection();
    // Opens the section so that the speed field and the mixture editor, both among the fields
    // named, are on screen.
    shared->setExpanded(true);
    EXPECT_TRUE(app::ui::refusedInputReason(grid().lineEdit("stroke", 0)).isEmpty()) << "nothing marked before a run";

    view->runButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }));
    EXPECT_TRUE(store.statusIsError());
    EXPECT_FALSE(store.statusMessage().contains(QLatin1Char('\n')));
    struct Marked {
        QWidget* field;
        const char* reason;
    };
    // Reasons for the speed and the mixture name no stage, because those inputs belong to the
    // whole machine; the others start with their stage. The empty mixture has no share field to
    // mark, so its mark goes on the button that adds a gas.
    const Marked marked[] = {
        {shared->numberField(QStringLiteral("rpm")), "speed (rpm) must be above 0"},
        {grid().lineEdit("boreDiameter", 0), "Stage 1 — bore diameter must be above 0"},
        {grid().lineEdit("stroke", 0), "Stage 1 — stroke must be above 0"},
        {grid().lineEdit("pSucGauge", 0), "Stage 1 — suction pressure must be above 0"},
        {grid().lineEdit("pDisGauge", 0), "Stage 1 — discharge pressure must be above 0"},
        {shared->mixtureEditor()->addGasButton(), "gas mixture has no known component"},
    };
    for (const Marked& m : marked) {
        ASSERT_NE(m.field, nullptr) << m.reason;
        EXPECT_EQ(app::ui::refusedInputReason(m.field), QString::fromUtf8(m.reason));
        EXPECT_EQ(m.field->toolTip(), QString::fromUtf8(m.reason));
    }
    EXPECT_TRUE(app::ui::refusedInputReason(grid().lineEdit("tSucC", 0)).isEmpty()) << "a field in range";

    // A valid entry takes its own field's mark away without a new run, while the suction pressure,
    // still missing, stays marked.
    typeAndCommit(grid().lineEdit("stroke", 0), "140");
    EXPECT_TRUE(app::ui::refusedInputReason(grid().lineEdit("stroke", 0)).isEmpty()) << "mended, unmarked";
    EXPECT_FALSE(app::ui::refusedInputReason(grid().lineEdit("pSucGauge", 0)).isEmpty());
    EXPECT_TRUE(test::grabShowsSomething(*view, QStringLiteral("parameters-refused-inputs")));
}

// Run All Stages on a train whose second stage lacks its bore and discharge pressure: the chain is refused on
// one line naming the stage, and the second stage's fields are marked, each mark naming its stage.
TEST_F(ParametersViewTest, AChainRefusedAtAStageMarksThatStagesFields) {
    log->refuseAsTheEngine = true;
    model::HLMProject project;
    project.params = test::processCylinder();
    project.gasMixture = test::naturalGasMixture();
    model::CompressorParams second = project.params;
    // Copied from a complete first stage and then given two zeros, so a refusal can come from the
    // second stage's bore and discharge pressure alone.
    second.stage = 2;
    second.pSucGauge = 50.0;
    second.pDisGauge = 0.0;
    second.boreDiameter = 0.0;
    project.additionalStages.push_back(second);
    open(project);
    ASSERT_TRUE(view->runButton()->text().endsWith("Run All Stages"));

    view->runButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isRunning(); }));
    // The chain was asked once: the refusal comes back in its result, stage by stage, and is not a
    // check made before the run.
    EXPECT_EQ(log->multiStageCalls, 1);
    EXPECT_TRUE(store.statusIsError());
    // The status line quotes the first reason only, the bore. The discharge pressure is found
    // through its mark, which is why both fields are checked below.
    EXPECT_EQ(store.statusMessage(), QStringLiteral("Multi-stage error: Stage 2 — bore diameter must be above 0 (1/2) — "
                                                    "the inputs to fix are marked in red on Parameters"));
    EXPECT_EQ(app::ui::refusedInputReason(grid().lineEdit("boreDiameter", 1)),
              QStringLiteral("Stage 2 — bore diameter must be above 0"));
    EXPECT_EQ(grid().lineEdit("pDisGauge", 1)->toolTip(), QStringLiteral("Stage 2 — discharge pressure must be above 0"));
    for (const char* key : {"boreDiameter", "pDisGauge"})
        EXPECT_TRUE(app::ui::refusedInputReason(grid().lineEdit(key, 0)).isEmpty()) << "stage 1 is whole: " << key;
    // The shared speed is valid in both stages and must stay unmarked, although the chain as a
    // whole was refused.
    EXPECT_TRUE(app::ui::refusedInputReason(view->sharedSection()->numberField(QStringLiteral("rpm"))).isEmpty());

    typeAndCommit(grid().lineEdit("boreDiameter", 1), "250");
    EXPECT_TRUE(app::ui::refusedInputReason(grid().lineEdit("boreDiameter", 1)).isEmpty()) << "mended, unmarked";
    // Mending the bore leaves the other mark of the same stage in place: marks are cleared per
    // field, not per stage.
    EXPECT_FALSE(app::ui::refusedInputReason(grid().lineEdit("pDisGauge", 1)).isEmpty());
}
