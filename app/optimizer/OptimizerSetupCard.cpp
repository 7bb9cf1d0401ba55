/*
 * Builds the card that edits the optimizer's search setup and starts its runs. The settings live
 * in the project store: handlers change a copy through editSetup and hand it back whole, and the
 * refresh methods write the store's state into the widgets. The constructor builds every fixed row
 * first and refreshes last, because refreshing uses the widgets those builders leave in the
 * members. refreshRanges fills the fields and then lets refreshSweptRows hide rows or replace
 * their figures. A run starts only after the ranges and stages pass their checks; refreshRunState
 * then shows its progress and refreshSwitcher the stages that have results.
 */
#include "app/optimizer/OptimizerSetupCard.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <algorithm>

#include "app/charts/ChartRenderer.h"
#include "app/editors/TypedNumberText.h"
#include "app/optimizer/OptimizerResultsModel.h"
#include "app/optimizer/OptimizerSetupModel.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/NumberFormat.h"
#include "app/ui/PlainText.h"
#include "app/ui/QuantityText.h"
#include "app/ui/RefusedMark.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "core/util/Checked.h"
#include "core/util/Units.h"

namespace hlm::app::optview {

using l10n::L10n;
using optimizer::OptimizerSettings;
using optimizer::SweepSettings;

namespace {

//! The width at which `picker` draws its longest item whole in its field, a pixel in from either side.
int widthShowingEveryItem(const QComboBox& picker) {
    // The metrics come from the picker's own font and its present items, so the font must be set
    // and the items added before this is called. An empty picker is measured with a text width of
    // 0.
    const QFontMetrics metrics(picker.font());
    int widest = 0;
    for (int i = 0; i < picker.count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(picker.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&picker);
    option.frame = true;
    // The style adds its own frame and drop-down arrow to the text size, so the result holds for
    // whichever style draws the picker. The 2 px added to the text are the pixel on either side.
    return picker.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest + 2, metrics.height()), &picker)
        .width();
}

//! The step counts of the grid row's steppers, in the order of gridSteppers.
constexpr std::array<std::int64_t SweepSettings::*, 5> kStepAxes{
    &SweepSettings::gridLiftSteps, &SweepSettings::gridSpringSteps, &SweepSettings::gridMassSteps,
    &SweepSettings::gridPreloadSteps, &SweepSettings::gridBChSteps};

// The parameter column is at least this wide [px]; a longer title widens it.
constexpr int kParameterColumnMinWidth = 140;
// Room between the longest title and its first field [px].
constexpr int kTitleGap = 8;


// Makes the card's text labels. `size` is the size before zoom and `scale` the card's scale, which
// ui::scaledFont combines. The label belongs to `parent`, so callers keep a pointer only to change
// its text later.
ui::PlainLabel* label(const QString& text, double size, double scale, QWidget* parent,
                      QFont::Weight weight = QFont::Normal, bool secondary = false) {
    auto* l = new ui::PlainLabel(text, parent);
    l->setFont(ui::scaledFont(size, scale, weight));
    if (secondary) ui::setTextColor(l, ui::colors::secondaryText());
    return l;
}

// Makes the flat button that takes over a recommended range. It does nothing by itself:
// buildRangeRow connects each one to a handler that works its band out anew at the click.
QPushButton* useButton(double scale, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("↑ Use"), parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(ui::scaledFont(9, scale));
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0 0 0 4px; color: %1; }")
                         .arg(ui::colors::css(ui::colors::suction())));
    return b;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::css(ui::colors::tertiaryText())));
    return line;
}

}  // namespace

// The layout is built once and later calls only update it, except for the stage pills, which
// refreshSwitcher creates anew. Widgets are owned by their Qt parents, so the pointers kept in
// members are not deleted by hand.
OptimizerSetupCard::OptimizerSetupCard(ProjectStore& store, double scale, QWidget* parent)
    : QWidget(parent), m_store(store), m_scale(scale) {
    // Must be known before any row is built: the header, the range rows and the grid row all fix
    // their title to this width, which is what lines their fields up. It is not measured again
    // later.
    m_parameterWidth = parameterColumnWidth();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    column->addWidget(label(ui::localizedText(L10n::searchRanges), 15, scale, this, QFont::DemiBold));
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    auto* parameter = label(QStringLiteral("Parameter"), 10, scale, this, QFont::Medium, true);
    parameter->setFixedWidth(m_parameterWidth);
    header->addWidget(parameter);
    for (L10n key : {L10n::min, L10n::max}) {
        auto* l = label(ui::localizedText(key), 10, scale, this, QFont::Medium, true);
        // 70 px is a field's 64 px plus the 6 px that buildRangeRow puts after the minimum, so the
        // second heading starts exactly where the maximum field does.
        l->setFixedWidth(70);
        l->setAlignment(Qt::AlignHCenter);
        header->addWidget(l);
    }
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(divider(this));
    for (Range r : kSearchRanges) buildRangeRow(r, column);
    // What the run of the selected stage sweeps, as the report prints it: the entries capped and
    // windowed for the stage's valve type.
    m_sweptRanges = label(QString(), 9, scale, this, QFont::Normal, true);
    m_sweptRanges->setWordWrap(true);
    column->addWidget(m_sweptRanges);
    column->addWidget(buildGridRow());
    m_checks = label(QString(), 9, scale, this, QFont::Normal, true);
    m_checks->setWordWrap(true);
    column->addWidget(m_checks);
    column->addWidget(divider(this));
    column->addWidget(buildSweepRow());
    column->addWidget(divider(this));
    column->addWidget(buildRunRow());

    // The switcher starts with an empty row. refreshSwitcher fills it from the store's results and
    // hides it as long as there are none.
    m_switcher = new QWidget(this);
    m_pillRow = new QHBoxLayout(m_switcher);
    m_pillRow->setContentsMargins(0, 0, 0, 0);
    m_pillRow->setSpacing(6);
    column->addWidget(m_switcher);
    // Has to come last: the refresh methods use the fields, labels, steppers, chips and run
    // buttons without checking that they exist.
    refresh();
}

// Adds one range's title, its minimum and maximum fields and, for some ranges, hints after them.
// The row, title and fields are stored under the range's enum value, which is how commitField and
// the refresh methods find them. Returns the hint block of the preload row and null for every
// other range.
QWidget* OptimizerSetupCard::buildRangeRow(Range range, QVBoxLayout* column) {
    auto* rowWidget = new QWidget(this);
    m_rangeRows[static_cast<std::size_t>(range)] = rowWidget;
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The mass title follows the stage's valve type (set by refreshRanges).
    auto* name = label(range == Range::Mass ? QString() : rangeTitleText(range, {}), 11, m_scale, this);
    name->setFixedWidth(m_parameterWidth);
    m_rangeTitles[static_cast<std::size_t>(range)] = name;
    if (range == Range::Mass) m_massLabel = name;
    row->addWidget(name);
    // Side 0 is the minimum and side 1 the maximum; m_fields keeps this order, and commitField and
    // refreshRanges index it the same way.
    for (int side = 0; side < 2; ++side) {
        auto* field = new QLineEdit(this);
        field->setFixedWidth(64);
        field->setFont(ui::scaledFont(11, m_scale, QFont::Normal, ui::FontDesign::Monospaced));
        // Qt emits editingFinished on Return or when the field loses focus, so a value is
        // committed once per entry and not at every keystroke. The range and side are captured by
        // value because the loop has ended by the time it fires.
        connect(field, &QLineEdit::editingFinished, this, [this, range, side] { commitField(range, side == 1); });
        m_fields[static_cast<std::size_t>(range)][static_cast<std::size_t>(side)] = field;
        row->addWidget(field);
        if (side == 0) row->addSpacing(6);
    }

    QWidget* extra = nullptr;
    if (range == Range::Spring) {
        row->addSpacing(8);
        m_springRec = label(QString(), 9, m_scale, this, QFont::Normal, true);
        row->addWidget(m_springRec);
        m_springUse = useButton(m_scale, this);
        connect(m_springUse, &QPushButton::clicked, this, [this] {
            // The stage is read at the click and not when the row is built, so the band belongs to
            // the stage selected then. Where the index has no entry, the project's own parameters
            // stand in.
            const model::CompressorParams stage = selectedStageParams(
                m_store.allStageParams(), m_store.selectedStageIndex(), m_store.currentProject().params);
            // The band follows from the stage's pressure rise: a discharge of 10 and a suction of
            // 3 look up the band for 7. Its ends are multiplied by 1000 for the setup, so an end
            // of 2 is stored as 2000.
            const RecommendedRange band = optimizer::springRateBand(stage.pDisGauge - stage.pSucGauge);
            editSetup([&](OptimizerSettings& s) { s.sweep.springMin = band.lo * 1000.0; });
            editSetup([&](OptimizerSettings& s) { s.sweep.springMax = band.hi * 1000.0; });
        });
        row->addWidget(m_springUse);
    } else if (range == Range::Preload) {
        row->addSpacing(8);
        extra = new QWidget(this);
        auto* hints = new QVBoxLayout(extra);
        hints->setContentsMargins(0, 0, 0, 0);
        hints->setSpacing(2);
        auto* boeswirth = new QHBoxLayout;
        boeswirth->setSpacing(4);
        m_boeswirth = label(QString(), 9, m_scale, extra, QFont::Normal, true);
        m_boeswirth->setWordWrap(true);
        m_boeswirthUse = useButton(m_scale, extra);
        connect(m_boeswirthUse, &QPushButton::clicked, this, [this] {
            const model::CompressorParams stage = selectedStageParams(
                m_store.allStageParams(), m_store.selectedStageIndex(), m_store.currentProject().params);
            const SweepSettings& sweep = m_store.optimizerSetup().sweep;
            // The preload band depends on the mass range as entered, so changing the mass limits
            // changes what this button sets. It is worked out before the two edits, which touch
            // only the preload limits.
            const RecommendedRange band = optimizer::inertiaPreloadBand(stage, sweep.massMin, sweep.massMax);
            editSetup([&](OptimizerSettings& s) { s.sweep.preloadMin = band.lo; });
            editSetup([&](OptimizerSettings& s) { s.sweep.preloadMax = band.hi; });
        });
        boeswirth->addWidget(m_boeswirth);
        boeswirth->addWidget(m_boeswirthUse);
        boeswirth->addStretch(1);
        hints->addLayout(boeswirth);

        // The text, its button and the caption sit in one widget so that refreshRanges can show or
        // hide them together, depending on whether there is a window for the selected stage.
        m_frenkelLine = new QWidget(extra);
        auto* frenkel = new QVBoxLayout(m_frenkelLine);
        frenkel->setContentsMargins(0, 0, 0, 0);
        frenkel->setSpacing(0);
        auto* frenkelRow = new QHBoxLayout;
        frenkelRow->setSpacing(4);
        m_frenkelText = label(QString(), 9, m_scale, m_frenkelLine);
        m_frenkelText->setWordWrap(true);  // a narrow card wraps the band rather than widening
        ui::setTextColor(m_frenkelText, charts::resolveColor(charts::ColorRole::Blue, 0.8));
        m_frenkelUse = useButton(m_scale, m_frenkelLine);
        connect(m_frenkelUse, &QPushButton::clicked, this, [this] {
            // The window is asked for again at the click, as the analysis or the selected stage
            // may have changed since the line was drawn. Without one the click changes nothing.
            const auto window = frenkelWindow();
            if (!window) return;
            const RecommendedRange range = frenkelPreloadRange(*window);
            editSetup([&](OptimizerSettings& s) { s.sweep.preloadMin = range.lo; });
            editSetup([&](OptimizerSettings& s) { s.sweep.preloadMax = range.hi; });
        });
        frenkelRow->addWidget(m_frenkelText);
        frenkelRow->addWidget(m_frenkelUse);
        frenkelRow->addStretch(1);
        frenkel->addLayout(frenkelRow);
        auto* caption = label(QStringLiteral("eq. VII.50' (ρ_p=0.55, κ=0.05–0.12)"), 8, m_scale, m_frenkelLine);
        ui::setTextColor(caption, charts::resolveColor(charts::ColorRole::Secondary, 0.7));
        frenkel->addWidget(caption);
        hints->addWidget(m_frenkelLine);
        row->addWidget(extra);
    } else if (range == Range::Mass) {
        row->addSpacing(8);
        m_massSwept = label(QString(), 9, m_scale, this, QFont::Normal, true);
        row->addWidget(m_massSwept);
    } else if (range == Range::SlotWidth) {
        row->addSpacing(8);
        row->addWidget(label(ui::withScreenUnits(QStringLiteral("ring valves  ·  min 5 mm enforced")), 9, m_scale, this, QFont::Normal, true));
    }
    row->addStretch(1);
    column->addWidget(rowWidget);
    return extra;
}

// Builds one stepper for each entry of kStepAxes, with the readout after them in the same flow.
// The names stay empty here; refreshSweptRows sets them and hides the steppers that do not apply
// to the stage.
QWidget* OptimizerSetupCard::buildGridRow() {
    auto* rowWidget = new QWidget(this);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* title = label(QStringLiteral("Grid points"), 11, m_scale, rowWidget);
    title->setFixedWidth(m_parameterWidth);
    row->addWidget(title);
    // The steppers continue on a further line where the card is narrow (a small
    // screen beside the assistant panel), so they never widen the card.
    auto* steppers = new QWidget(rowWidget);
    auto* group = new results::FlowLayout(steppers, 6);
    group->setContentsMargins(0, 0, 0, 0);
    // The index ties four things together: the setting in kStepAxes, the frame, its name and its
    // value label. refreshSweptRows matches it with gridSteppers as well, so an axis added or
    // moved in one has to be moved in the other.
    for (std::size_t i = 0; i < kStepAxes.size(); ++i) {
        auto* stepper = new QFrame(steppers);
        m_steppers[i] = stepper;
        stepper->setObjectName(QStringLiteral("gridStepper"));
        stepper->setStyleSheet(QStringLiteral("QFrame#gridStepper { background: %1; border-radius: 5px; }")
                                   .arg(ui::colors::css(charts::resolveColor(charts::ColorRole::Secondary, 0.08))));
        auto* stack = new QVBoxLayout(stepper);
        stack->setContentsMargins(4, 2, 4, 2);
        stack->setSpacing(1);
        auto* name = label(QString(), 8, m_scale, stepper, QFont::Normal, true);
        name->setAlignment(Qt::AlignHCenter);
        m_stepNames[i] = name;
        stack->addWidget(name);
        auto* counter = new QHBoxLayout;
        counter->setSpacing(2);
        auto makeButton = [&](const QString& text, bool up) {
            auto* b = new QPushButton(text, stepper);
            b->setFlat(true);
            b->setFont(ui::scaledFont(11, m_scale, QFont::Bold));
            b->setFixedWidth(ui::scaled(16, m_scale));
            b->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
            // Copies the member pointer out of the table, because the click handler outlives both
            // this loop and its index. makeButton may capture by reference since it is only called
            // within the loop's pass.
            const auto steps = kStepAxes[i];
            connect(b, &QPushButton::clicked, this, [this, steps, up] {
                // Reads and writes the count inside the change itself, so each click steps from
                // the value the store holds at that moment and not from the number on screen. What
                // the next count is, and where it ends, is left to stepUp and stepDown.
                editSetup([&](OptimizerSettings& s) { s.sweep.*steps = up ? stepUp(s.sweep.*steps) : stepDown(s.sweep.*steps); });
            });
            return b;
        };
        counter->addWidget(makeButton(QStringLiteral("-"), false));
        m_stepValues[i] = new ui::PlainLabel(stepper);
        m_stepValues[i]->setFont(ui::scaledFont(11, m_scale, QFont::Normal, ui::FontDesign::Monospaced));
        m_stepValues[i]->setFixedWidth(24);
        m_stepValues[i]->setAlignment(Qt::AlignCenter);
        counter->addWidget(m_stepValues[i]);
        counter->addWidget(makeButton(QStringLiteral("+"), true));
        stack->addLayout(counter);
        group->addWidget(stepper);
    }
    m_readout = label(QString(), 10, m_scale, steppers, QFont::Normal, true);
    m_readout->setContentsMargins(4, 0, 0, 0);
    group->addWidget(m_readout);
    row->addWidget(steppers, 1);
    return rowWidget;
}

// Builds the chips that add valve types to the comparison. Two of them toggle ring subtypes and
// two toggle valve types, which are separate sets in the settings.
QWidget* OptimizerSetupCard::buildSweepRow() {
    // The chips continue on a further line where their names are long (Russian,
    // a large zoom), so they never widen the card past the window.
    auto* rowWidget = new QWidget(this);
    auto* row = new results::FlowLayout(rowWidget, 8);
    row->addWidget(label(ui::localizedText(L10n::compareValveTypes), 11, m_scale, rowWidget, QFont::Normal, true));
    auto addChip = [&](const QString& title, std::function<void(OptimizerSettings&)> toggle) {
        auto* chip = new QPushButton(ui::escapeMnemonics(title), rowWidget);
        chip->setCheckable(true);
        chip->setFont(ui::scaledFont(10, m_scale));
        // Qt flips a checkable button by itself on a click, but the store decides what is
        // selected: refreshRanges sets the checked state again from the two sets.
        connect(chip, &QPushButton::clicked, this, [this, toggle] { editSetup(toggle); });
        m_chips.push_back(chip);
        row->addWidget(chip);
    };
    // The chips are appended to m_chips in this order, the two ring subtypes first, then plate and
    // poppet. refreshRanges pairs them by position with its array of selected flags, so both
    // orders must change together.
    for (model::ValveSubtype subtype : {model::ValveSubtype::RadiusedRing, model::ValveSubtype::ProfiledTaperedSeat}) {
        addChip(ui::toQString(model::localizedName(subtype)), [subtype](OptimizerSettings& s) {
            // erase returns how many elements it removed. With 0 the subtype was not selected and
            // is inserted; with 1 it was, and is now gone. One click selects it and the next one
            // clears it.
            if (!s.ringSubtypes.erase(subtype)) s.ringSubtypes.insert(subtype);
        });
    }
    for (model::ValveType type : {model::ValveType::Plate, model::ValveType::Poppet}) {
        addChip(ui::toQString(model::localizedName(type)), [type](OptimizerSettings& s) {
            if (!s.valveTypes.erase(type)) s.valveTypes.insert(type);
        });
    }
    m_estimate = label(QString(), 10, m_scale, rowWidget, QFont::Normal, true);
    row->addWidget(m_estimate);
    row->setAlignment(m_estimate, Qt::AlignRight);
    return rowWidget;
}

// Builds the objective and strategy pickers, the two run buttons and the progress line. The
// buttons lead to runStage and runAllStages, which do the checking, while Stop goes straight to
// the store.
QWidget* OptimizerSetupCard::buildRunRow() {
    // Two lines: the choices and run buttons, which continue on a further line
    // when the card is narrow (long Russian titles, a large zoom), and under
    // them the progress of a run with its Stop, so neither widens the card.
    auto* rowWidget = new QWidget(this);
    auto* lines = new QVBoxLayout(rowWidget);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    auto* controls = new QWidget(rowWidget);
    auto* row = new results::FlowLayout(controls, 12);
    row->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(controls);
    // A label and its field kept together on one line of the flow.
    const auto pair = [controls](QWidget* title, QWidget* field) {
        auto* both = new QWidget(controls);
        auto* layout = new QHBoxLayout(both);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        title->setParent(both);
        field->setParent(both);
        layout->addWidget(title);
        layout->addWidget(field);
        return both;
    };

    auto* objectiveTitle = label(ui::localizedText(L10n::objective), 11, m_scale, rowWidget);
    m_objective = new QComboBox(rowWidget);
    // The items follow kAllOptimizerObjectives, so an item's index is also its place in that
    // array. The handler below and refreshRanges both rely on this to turn one into the other.
    for (model::OptimizerObjective o : model::kAllOptimizerObjectives)
        m_objective->addItem(ui::toQString(model::localizedTitle(o)));
    // 280 px, or as wide as its longest title needs where a language's is longer: a title is never cut.
    m_objective->setFixedWidth(std::max(ui::scaled(280, m_scale), widthShowingEveryItem(*m_objective)));
    // activated is emitted only for a choice made by the user. refreshRanges can therefore set the
    // current index from the store without causing another edit.
    connect(m_objective, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(model::kAllOptimizerObjectives.size())) return;
        editSetup([&](OptimizerSettings& s) { s.sweep.objective = model::kAllOptimizerObjectives[static_cast<std::size_t>(index)]; });
    });
    row->addWidget(pair(objectiveTitle, m_objective));

    auto* strategyTitle = label(QStringLiteral("Search"), 11, m_scale, rowWidget);
    m_strategy = new QComboBox(rowWidget);
    for (model::OptimizerSearchStrategy s : model::kAllOptimizerSearchStrategies)
        m_strategy->addItem(ui::toQString(model::rawValue(s)));
    m_strategy->setFixedWidth(ui::scaled(210, m_scale));
    m_strategy->setToolTip(QStringLiteral(
        "Grid: full factorial over all step counts. Sobol: 768 quasi-random points covering the same ranges — much "
        "faster at comparable coverage, deterministic."));
    connect(m_strategy, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= static_cast<int>(model::kAllOptimizerSearchStrategies.size())) return;
        editSetup([&](OptimizerSettings& s) {
            s.sweep.strategy = model::kAllOptimizerSearchStrategies[static_cast<std::size_t>(index)];
        });
    });
    row->addWidget(pair(strategyTitle, m_strategy));

    m_run = new QPushButton(controls);
    connect(m_run, &QPushButton::clicked, this, &OptimizerSetupCard::runStage);
    row->addWidget(m_run);
    m_runAll = new QPushButton(ui::escapeMnemonics(runAllTitle()), controls);
    m_runAll->setDefault(true);
    m_runAll->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 5px; "
                                           "padding: 4px 10px; } QPushButton:disabled { background: %2; }")
                                .arg(ui::colors::css(ui::colors::accent()),
                                     ui::colors::css(charts::resolveColor(charts::ColorRole::Secondary, 0.4))));
    connect(m_runAll, &QPushButton::clicked, this, &OptimizerSetupCard::runAllStages);
    row->addWidget(m_runAll);

    auto* progressRow = new QHBoxLayout;
    progressRow->setSpacing(12);
    lines->addLayout(progressRow);
    m_progress = new QProgressBar(rowWidget);
    m_progress->setFixedWidth(90);
    m_progress->setTextVisible(false);
    m_progress->setMaximumHeight(ui::scaled(8, m_scale));
    progressRow->addWidget(m_progress);
    m_progressLabel = label(QString(), 9, m_scale, rowWidget, QFont::Normal, true);
    progressRow->addWidget(m_progressLabel, 1);
    m_stop = new QPushButton(QStringLiteral("⏹ Stop"), rowWidget);
    ui::setTextColor(m_stop, ui::colors::bad());
    m_stop->setToolTip(QStringLiteral("Esc"));
    connect(m_stop, &QPushButton::clicked, &m_store, &ProjectStore::stopOptimizer);
    progressRow->addWidget(m_stop);
    return rowWidget;
}

// Gives the width of the title column that all rows share. It needs m_scale and the store, both
// set before the constructor's body runs.
int OptimizerSetupCard::parameterColumnWidth() const {
    // Every title the column can hold, in every valve type, measured at this
    // scale: a zoomed or long title widens the column instead of running into its field.
    const QFontMetrics metrics(ui::scaledFont(11, m_scale));
    int widest = metrics.horizontalAdvance(QStringLiteral("Grid points"));
    for (Range r : kSearchRanges)
        for (model::ValveType type : model::kAllValveTypes)
            widest = std::max(widest, metrics.horizontalAdvance(rangeTitleText(r, type)));
    // The strip rows stand only for a reed or feather stage; the card is rebuilt for another type.
    const model::ValveType type = m_store.paramsForStage(m_store.selectedStageIndex()).valveType;
    if (model::family(type) == model::ValveFamily::Cantilever)
        for (L10n strip : {L10n::reedThickness, L10n::reedLength})
            widest = std::max(widest, metrics.horizontalAdvance(ui::localizedText(strip)));
    // The gap is added before the minimum applies: a widest title of 100 px gives 108 and so the
    // minimum of 140, while one of 150 px gives 158.
    return std::max(kParameterColumnMinWidth, widest + kTitleGap);
}

// Applies `change` to a copy of the stored setup and hands the whole copy back, so the store
// learns of every edit through setOptimizerSetup. It does not redraw the card; commitField does
// that itself after its edit.
void OptimizerSetupCard::editSetup(const std::function<void(OptimizerSettings&)>& change) {
    OptimizerSettings setup = m_store.optimizerSetup();
    change(setup);
    m_store.setOptimizerSetup(setup);
}

// Takes a finished entry from text to the store: read the number, convert it to the stored unit,
// adjust a preload, check it against the range, then store it. An entry that fails on the way
// leaves the setup as it was, puts the stored value back in the field and reports the reason as
// the error status.
void OptimizerSetupCard::commitField(Range range, bool isMax) {
    QLineEdit* field = m_fields[static_cast<std::size_t>(range)][isMax ? 1 : 0];
    if (field->isReadOnly()) return refreshRanges();  // a strip's figures, shown only
    const editors::NumberMarks marks = editors::desktopNumberMarks();
    const std::optional<double> entered = editors::readTypedNumber(field->text().toStdString(), marks);
    // refreshRanges leaves a field alone while it has focus and is modified. After Return the
    // focus is still here, so without clearing the flag a refused text would stay in place of the
    // stored value.
    field->setModified(false);
    if (!entered) {
        // Not a number as the desktop writes them: said, and the stored value comes back.
        m_store.setErrorStatus(QString::fromStdString(editors::unreadNumberRefusal(
            rangeTitle(range)->text().toStdString(), field->text().toStdString(), marks)));
        refreshRanges();
        return;
    }
    const RangeFields fields = rangeFields(range);
    const SweepSettings& sweep = m_store.optimizerSetup().sweep;
    // The reverse of what refreshRanges does for display. With a factor of 0.001, for instance, a
    // typed 2.5 is stored as 2500 and multiplied back to 2.5 when shown.
    double stored = *entered / fields.displayPerStored;
    // The preload is adjusted before the check below, so that the check judges the value that
    // would really be stored. The maximum is adjusted with regard to the minimum now in the setup;
    // the minimum is adjusted on its own.
    if (range == Range::Preload) stored = isMax ? preloadMaxEntry(stored, sweep.preloadMin) : preloadMinEntry(stored);
    // A minimum above its maximum is no range a run can sweep: the field keeps what it held and says why.
    const std::optional<QString> refusal =
        rangeEntryRefusal(sweep, range, isMax, stored, m_store.paramsForStage(m_store.selectedStageIndex()).valveType);
    ui::markRefusedInput(field, refusal.value_or(QString()));
    if (refusal) {
        refreshRanges();
        return m_store.setErrorStatus(*refusal);
    }
    editSetup([&](OptimizerSettings& s) { s.sweep.*(isMax ? fields.max : fields.min) = stored; });
    // Writes the stored value back with the field's fixed decimals. The text may change even for
    // an accepted entry, as when a preload was adjusted.
    refreshRanges();
}

// Fits the rows to what the selected stage's run sweeps. Where the stage's family has rows of its
// own, the spring and mass rows are lent to them: their titles and figures are replaced and their
// fields become read-only. refreshRanges must have written the entered values first, since they
// are what stays when nothing is lent.
void OptimizerSetupCard::refreshSweptRows() {
    const OptimizerSettings& setup = m_store.optimizerSetup();
    const model::CompressorParams stage = m_store.paramsForStage(m_store.selectedStageIndex());
    const RangeRowsShown rows = rangeRowsShown(setup, m_store.currentProject(), stage);
    for (Range range : kSearchRanges) rangeRow(range)->setVisible(rows.shown[static_cast<std::size_t>(range)]);
    const std::array<GridStepper, 5> steppers = gridSteppers(setup, m_store.currentProject(), stage);
    for (std::size_t i = 0; i < steppers.size(); ++i) {
        m_stepNames[i]->setText(steppers[i].label);
        m_steppers[i]->setVisible(steppers[i].shown);
    }
    m_checks->setText(feasibilityChecksText(setup, m_store.currentProject(), stage));
    // Empty unless the stage's own family rows are shown. The rest of the method uses this one
    // value to choose between editable entries and swept figures.
    const std::optional<SweptRanges> swept =
        rows.ownFamilyRows ? sweptRangeRows(setup, m_store.currentProject(), stage) : std::nullopt;
    m_springRec->setVisible(!swept);
    m_springUse->setVisible(!swept);
    // Restores the usual spring title, which an earlier call may have replaced. The mass title
    // needs no such step here, because refreshRanges sets it just before calling this method.
    rangeTitle(Range::Spring)->setText(swept ? swept->rows[0].label : rangeTitleText(Range::Spring, {}));
    for (Range range : {Range::Spring, Range::Mass}) {
        minField(range)->setReadOnly(swept.has_value());
        maxField(range)->setReadOnly(swept.has_value());
    }
    // The fields keep the entered values that refreshRanges has written, and remain open for
    // editing.
    if (!swept) return;
    const auto show = [this](Range range, const SweptRangeRow& row) {
        rangeTitle(range)->setText(row.label);
        minField(range)->setText(row.min);
        maxField(range)->setText(row.max);
    };
    show(Range::Spring, swept->rows[0]);
    show(Range::Mass, swept->rows[1]);
}

// Brings the whole card up to date with the store. It may be called while the user is typing,
// since refreshRanges spares the field being edited.
void OptimizerSetupCard::refresh() {
    refreshRanges();
    refreshRunState();
    refreshSwitcher();
}

// Hands over the analysis together with the stage it was made for and the selected stage's index,
// so that a result belonging to another stage can be told apart. The result is passed as null when
// the store holds none.
std::optional<FrenkelWindow> OptimizerSetupCard::frenkelWindow() const {
    const auto& result = m_store.analysisResult();
    return optimizerStageFrenkelWindow(result ? &*result : nullptr, m_store.analysisInputs().stage,
                                       m_store.analysisStageIndex(), m_store.selectedStageIndex());
}

// Writes the stored setup into the fields, counts, chips and pickers and renews every text derived
// from it. Widget contents are set from the store and never read back here, apart from the test
// for a field being typed in.
void OptimizerSetupCard::refreshRanges() {
    const OptimizerSettings& setup = m_store.optimizerSetup();
    const editors::NumberMarks marks = editors::desktopNumberMarks();
    for (Range r : kSearchRanges) {
        const RangeFields fields = rangeFields(r);
        for (int side = 0; side < 2; ++side) {
            QLineEdit* field = m_fields[static_cast<std::size_t>(r)][static_cast<std::size_t>(side)];
            if (field->hasFocus() && field->isModified()) continue;  // being typed in
            const QString shown = ui::formatFixed(fields.decimals, setup.sweep.*(side == 0 ? fields.min : fields.max) * fields.displayPerStored);
            field->setText(QString::fromStdString(editors::withMarks(shown.toStdString(), marks)));
        }
    }
    // The hints work from the same record as the handlers of the "↑ Use" buttons, including the
    // project's parameters where the stage has no entry of its own.
    const model::CompressorParams stage =
        selectedStageParams(m_store.allStageParams(), m_store.selectedStageIndex(), m_store.currentProject().params);
    m_massLabel->setText(massRowLabel(stage.valveType));
    m_springRec->setText(springRecommendation(stage).text);
    // Must follow the loop and the mass title above, because for some stages it replaces the
    // spring and mass titles and figures just written. Called earlier, its figures would be
    // overwritten by the entered ones.
    refreshSweptRows();
    // The wrapped hints keep a range with its unit on one line ("81–651 N").
    m_boeswirth->setText(ui::withUnitsKeptWhole(boeswirthRecommendation(stage, setup.sweep).text));
    const std::optional<FrenkelWindow> window = frenkelWindow();
    m_frenkelLine->setVisible(window.has_value());
    if (window) m_frenkelText->setText(ui::withUnitsKeptWhole(window->text));

    for (std::size_t i = 0; i < kStepAxes.size(); ++i)
        m_stepValues[i]->setText(ui::integerText(setup.sweep.*(kStepAxes[i])));
    // The selected stage's effective record, the one its run and the report read.
    const model::CompressorParams run = m_store.paramsForStage(m_store.selectedStageIndex());
    m_sweptRanges->setText(sweptRangesNote(sweptFamilies(setup, m_store.currentProject(), run)));
    // A plate sweeps a window of the mass fields: said beside them, so the fields and the line agree.
    const std::optional<QString> massSwept = massFieldsSweptText(setup, m_store.currentProject(), run);
    m_massSwept->setVisible(massSwept.has_value());
    m_massSwept->setText(massSwept.value_or(QString()));
    m_readout->setText(optview::gridReadout(setup.sweep, stageSweepPoints(setup, m_store.currentProject(), run)));
    ui::setTextColor(m_readout, gridOverLimit(setup.sweep) ? ui::colors::marginal() : ui::colors::secondaryText());

    // One flag per chip, in the order in which buildSweepRow adds them. The first two are the ring
    // subtypes, which is also why an index below 2 picks the ring colour further down.
    const std::array<bool, 4> selected{setup.ringSubtypes.count(model::ValveSubtype::RadiusedRing) > 0,
                                       setup.ringSubtypes.count(model::ValveSubtype::ProfiledTaperedSeat) > 0,
                                       setup.valveTypes.count(model::ValveType::Plate) > 0,
                                       setup.valveTypes.count(model::ValveType::Poppet) > 0};
    for (std::size_t i = 0; i < m_chips.size(); ++i) {
        QPushButton* chip = m_chips[i];
        chip->setChecked(selected[i]);
        // A selected chip is tinted in its kind's colour; an unselected one is drawn faint.
        QColor tint = selected[i] ? (i < 2 ? ui::colors::cyan() : ui::colors::accent()) : ui::colors::secondaryText();
        if (!selected[i]) tint.setAlphaF(0.5f);
        // The fill takes the chip's colour but replaces its opacity: 0.15 for a selected chip and
        // 0.05 for one that is not, whatever the opacity of the text and border.
        QColor fill = tint;
        fill.setAlphaF(selected[i] ? 0.15f : 0.05f);
        chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %1; "
                                           "border-radius: 5px; padding: 2px 8px; }")
                                .arg(ui::colors::css(tint), ui::colors::css(fill)));
    }
    const auto estimate = sweepEstimate(setup.ringSubtypes, setup.valveTypes);
    m_estimate->setVisible(estimate.has_value());
    m_estimate->setText(estimate.value_or(QString()));

    // Turns the stored objective into its place in the array, which is its item's index. It is the
    // counterpart of the lookup in the picker's handler.
    const auto objective = std::find(model::kAllOptimizerObjectives.begin(), model::kAllOptimizerObjectives.end(),
                                     setup.sweep.objective);
    m_objective->setCurrentIndex(static_cast<int>(objective - model::kAllOptimizerObjectives.begin()));
    // Relies on Grid being the first entry of kAllOptimizerSearchStrategies and the other strategy
    // the second, because the picker's items and its handler follow that array. A further strategy
    // would need a lookup like the objective's.
    m_strategy->setCurrentIndex(setup.sweep.strategy == model::OptimizerSearchStrategy::Grid ? 0 : 1);
}

// Switches the run line between idle and running. The run buttons are disabled during a run, and
// the bar, its text and Stop are visible only then.
void OptimizerSetupCard::refreshRunState() {
    const bool running = m_store.isRunning();
    m_run->setText(ui::escapeMnemonics(runStageTitle(m_store.selectedStageIndex())));
    m_run->setEnabled(!running);
    m_runAll->setEnabled(!running);
    m_stop->setVisible(running);
    m_progress->setVisible(running);
    m_progressLabel->setVisible(running);
    const auto& progress = m_store.optimizerProgress();
    // A run may have no progress yet, or a total of 0. Both go to the busy display, which also
    // keeps the division below from having a zero divisor.
    if (running && progress && progress->total > 0) {
        // The bar counts in thousandths so that huge point counts fit its int range.
        m_progress->setRange(0, 1000);
        // With 250 of 2000 points done the value is 1000 × 250 / 2000 = 125, an eighth of the bar.
        m_progress->setValue(util::roundToInt<int>(1000.0 * static_cast<double>(progress->done) /
                                                       static_cast<double>(progress->total),
                                                   0));
        m_progressLabel->setText(progressText(progress->done, progress->total, progress->stageIndex,
                                              progress->stageCount));
    } else {
        // A range of 0 to 0 is Qt's way to show a bar as busy without a percentage. It is also set
        // when nothing runs, where the bar is hidden anyway.
        m_progress->setRange(0, 0);  // busy until the first count arrives
        m_progressLabel->setText(QString());
    }
}

// Throws the pills away and builds them anew from the results of all stages, so their number,
// state and colours need no separate updating.
void OptimizerSetupCard::refreshSwitcher() {
    const auto& all = m_store.allStagesOptimizerResults();
    m_switcher->setVisible(!all.empty());
    // takeAt removes an item from the layout but leaves its widget a child of the switcher, so
    // both have to be disposed of. The stretch has no widget, hence the test. deleteLater waits
    // for the event loop, so a pill is not destroyed while its own click is still being handled.
    while (QLayoutItem* item = m_pillRow->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    // These pointers lead to widgets now due for deletion, so they are cleared before the early
    // return below can leave them behind.
    m_pills.clear();
    m_bestHealth = nullptr;
    if (all.empty()) return;
    m_pillRow->addWidget(label(ui::localizedText(L10n::viewResultsFor2), 11, m_scale, m_switcher, QFont::Normal, true));
    const int selected = m_store.selectedStageIndex();
    // There is one pill per stage of the project, whether it has results or not, so a pill's
    // position is its stage index. With three stages and results for the first and third, the
    // middle pill is shown but cannot be clicked.
    const auto pills = optview::stagePills(static_cast<int>(m_store.allStageParams().size()), selected, all);
    for (std::size_t i = 0; i < pills.size(); ++i) {
        const StagePill& pill = pills[i];
        auto* button = new QPushButton(pill.title, m_switcher);
        button->setFont(ui::scaledFont(11, m_scale, pill.state == PillState::Selected ? QFont::Bold : QFont::Normal));
        button->setEnabled(pill.enabled);
        const QColor base = pill.state == PillState::Selected ? ui::colors::accent()
                            : pill.state == PillState::Done   ? ui::colors::good()
                                                              : ui::colors::secondaryText();
        QColor fill = base;
        fill.setAlphaF(pill.state == PillState::Selected ? 0.15f : (pill.state == PillState::Done ? 0.10f : 0.07f));
        // Pills that are not selected get a transparent border instead of none, so that every pill
        // keeps the same border width and only its colour differs.
        QColor border = pill.state == PillState::Selected ? base : QColor(Qt::transparent);
        if (pill.state == PillState::Selected) border.setAlphaF(0.4f);
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 0.5px solid %3; "
                                             "border-radius: 5px; padding: 3px 8px; }")
                                  .arg(ui::colors::css(base), ui::colors::css(fill), ui::colors::css(border)));
        const int index = static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, index] { selectStage(index); });
        m_pillRow->addWidget(button);
        m_pills.push_back(button);
    }
    m_pillRow->addStretch(1);
    // Without a best candidate for the selected stage no label is made and m_bestHealth stays
    // null, so it must be tested before use.
    if (const auto text = bestHealthText(selected, all)) {
        m_bestHealth = new ui::PlainLabel(text->text, m_switcher);
        m_bestHealth->setFont(ui::scaledFont(10, m_scale, QFont::Normal, ui::FontDesign::Monospaced));
        ui::setTextColor(m_bestHealth, ui::colors::secondaryText());
        m_pillRow->addWidget(m_bestHealth);
    }
}

void OptimizerSetupCard::selectStage(int index) {
    // The store shows the stage's stored candidates when the selection changes.
    m_store.setSelectedStageIndex(index);
}

// Starts a run of the selected stage after two checks, each of which stops at its first problem
// and shows it as the error status: the entered ranges for the stage's valve type, then whatever
// would make the run be refused.
void OptimizerSetupCard::runStage() {
    // refreshRunState disables the button during a run, but only as of the last refresh. This test
    // asks the store itself and ignores the call if a run is already under way.
    if (m_store.isRunning()) return;
    const OptimizerSettings& setup = m_store.optimizerSetup();
    // A list with one entry, so that runRefusal takes the same form of input here as in
    // runAllStages. The last argument tells the two apart: false here, true there.
    const std::vector<model::CompressorParams> stages{m_store.paramsForStage(m_store.selectedStageIndex())};
    if (const auto problem = rangeProblem(setup.sweep, stages.front().valveType)) return m_store.setErrorStatus(*problem);
    if (const auto refusal = runRefusal(setup, m_store.currentProject(), stages, false)) {
        return m_store.setErrorStatus(*refusal);
    }
    m_store.runOptimizer();
}

// Starts a run over all stages with the same two checks as runStage. The entered ranges are
// checked for the selected stage's valve type, while the refusal check receives the record of
// every stage.
void OptimizerSetupCard::runAllStages() {
    if (m_store.isRunning()) return;
    const OptimizerSettings& setup = m_store.optimizerSetup();
    const model::ValveType selectedType = m_store.paramsForStage(m_store.selectedStageIndex()).valveType;
    if (const auto problem = rangeProblem(setup.sweep, selectedType)) return m_store.setErrorStatus(*problem);
    std::vector<model::CompressorParams> stages;
    // Each record comes from paramsForStage, as in runStage, and not straight from allStageParams,
    // whose size only gives the number of stages.
    for (std::size_t i = 0; i < m_store.allStageParams().size(); ++i)
        stages.push_back(m_store.paramsForStage(static_cast<int>(i)));
    if (const auto refusal = runRefusal(setup, m_store.currentProject(), stages, true)) {
        return m_store.setErrorStatus(*refusal);
    }
    m_store.runAllStagesOptimizer();
}

}  // namespace hlm::app::optview
