/*
 * Builds the widgets of the dynamics tab from plain models. On each refresh the tab asks
 * fourDOFSections which sections apply, then walks that list in order; for each one it has a model
 * function turn the result and stage inputs into texts, colours and cards, and lays these out in a
 * titled box. The helpers above the refresh only draw: wording, verdicts and colour roles arrive
 * ready in the models, so a change of figures belongs there and a change of layout here. Sections
 * of like shape share one fill helper, which is why spring-mass and acoustic, or Helmholtz and
 * plate, look alike.
 */
#include "app/analysis/dynamics/FourDOFTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "app/analysis/dynamics/CavityPlateModel.h"
#include "app/analysis/dynamics/FlutterModel.h"
#include "app/analysis/dynamics/ResonanceModel.h"
#include "app/analysis/frame/CardColumns.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"
#include "core/analysis/StageVerdicts.h"

namespace hlm::app::results {

namespace {

// The base for the labels built in this file: size 11, word wrap on, colour resolved from the
// role. Callers that need another size, or a text that stays on one line, change the label after
// it is returned, so a new default here reaches each caller that does not override it.
QLabel* text(const ColoredText& t, double s, QFont::Weight weight, QWidget* parent) {
    auto* label = new ui::PlainLabel(t.text, parent);
    label->setFont(ui::scaledFont(11, s, weight));
    label->setWordWrap(true);
    ui::setTextColor(label, charts::resolveColor(t.color));
    return label;
}

//! A figure in the monospaced face: it wraps only where its place holds why it is withheld (a sentence),
//! and a number keeps its unit on its line.
QLabel* figure(const ColoredText& t, double s, double sizePt, QFont::Weight weight, QWidget* parent) {
    QLabel* label = text(t, s, weight, parent);
    // text() has already set the raw string and a proportional font; both are replaced here, so
    // this must follow that call. The label then holds the unit-safe string, and code that reads
    // value->text() later gets that form.
    label->setText(ui::withUnitsKeptWhole(t.text));
    label->setFont(ui::scaledFont(sizePt, s, weight, ui::FontDesign::Monospaced));
    return label;
}

// The names column has stretch 1 and the other two 0, so spare width goes to the name and
// description while frequency and verdict stay at the right edge.
QWidget* modeRow(const ModeRow& mode, double s, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    // Braces around a bare string make a ColoredText with its default Primary colour; the same
    // shorthand is used for other texts without a verdict colour.
    names->addWidget(text({mode.name}, s, QFont::Normal, row));
    names->addWidget(quietNote(mode.description, 10, s, row));
    layout->addLayout(names, 1);
    QLabel* frequency = figure({mode.frequency}, s, 11, QFont::Normal, row);
    layout->addWidget(frequency, 0, Qt::AlignVCenter);
    QLabel* verdict = text(mode.verdict, s, QFont::Medium, row);
    // The verdict is a short flag; without this the layout could squeeze it and break it over two
    // lines, since text() turns wrapping on.
    verdict->setWordWrap(false);
    layout->addWidget(verdict, 0, Qt::AlignVCenter);
    return row;
}

// Label on the left, reading on the right, held apart by the stretch between them. The note goes
// into the outer column, so it runs under the full width of both.
QWidget* screeningRow(const ScreeningRow& r, double s, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 2, 0, 2);
    auto* line = new QHBoxLayout;
    line->addWidget(text({r.label}, s, QFont::Medium, holder), 0);
    line->addStretch(1);
    line->addWidget(text(r.reading, s, QFont::Normal, holder), 0, Qt::AlignRight);
    column->addLayout(line);
    if (!r.noteBelow.isEmpty()) column->addWidget(quietNote(r.noteBelow, 10, s, holder));
    return holder;
}

//! Frequency cards, the harmonic table and the margin line, or the text that
//! says what is missing.
void fillResonance(QGroupBox* box, const ResonanceSectionModel& m, double s) {
    // A non-empty text stands in for the whole section: no cards, table or margin line are built,
    // so the rest of the model need not be filled in that case.
    if (!m.unavailable.isEmpty()) {
        box->layout()->addWidget(quietNote(m.unavailable, 11, s, box));
        return;
    }
    // As many columns as hold each card whole: a caption's word never breaks, a narrow page takes a
    // further row ("(модальная" of the Russian spring–mass caption is wider than a quarter of it).
    const int columns = m.cardColumns > 0 ? m.cardColumns : static_cast<int>(m.cards.size());
    auto* cards = new CardColumns(columns, 8, box);
    for (const FrequencyCard& card : m.cards) {
        auto* cell = new QWidget(cards);
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(2);
        QLabel* label = text({card.label, charts::ColorRole::Secondary}, s, QFont::Normal, cell);
        label->setFont(ui::scaledFont(10, s));
        QLabel* value = figure(card.value, s, 12, QFont::DemiBold, cell);
        stack->addWidget(label);
        stack->addWidget(value);
        stack->addStretch(1);
        // Tells the card columns how narrow this card may get: the wider of the caption's and the
        // value's widest word. The caption still holds its raw text, so its units are joined here;
        // the value was joined in figure(). Text and font are read when the function is called, so
        // both labels must live as long as the cards object may call it. With a widest caption
        // word of 70 and a value word of 55, the card asks for 70.
        cards->addCard(cell, [label, value] {
            return std::max(ui::widestWord(ui::withUnitsKeptWhole(label->text()), label->font()),
                            ui::widestWord(value->text(), value->font()));
        });
    }
    cards->setContentsMargins(0, 0, 0, 6);
    box->layout()->addWidget(cards);
    box->layout()->addWidget(divider(0, box));

    auto* table = new QWidget(box);
    auto* rows = new QGridLayout(table);
    rows->setContentsMargins(0, 4, 0, 0);
    rows->setVerticalSpacing(2);
    // Leaves one empty column between the data and the status. With four headings the data fills
    // columns 0 to 3, column 4 is the gap that takes the spare width, and the status sits in
    // column 5. A row with more cells than there are headings would run into the gap and then the
    // status column.
    const int statusColumn = static_cast<int>(m.header.size()) + 1;
    rows->setColumnStretch(statusColumn - 1, 1);
    for (int c = 0; c < static_cast<int>(m.header.size()); ++c) {
        QLabel* h = text({m.header[c], charts::ColorRole::Secondary}, s, QFont::Normal, table);
        h->setFont(ui::scaledFont(10, s));
        rows->addWidget(h, 0, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    // The status heading appears only beside other headings; a model without a header gets no
    // heading line at all.
    if (!m.header.empty()) {
        QLabel* h = text({QStringLiteral("status"), charts::ColorRole::Secondary}, s, QFont::Normal, table);
        h->setFont(ui::scaledFont(10, s));
        rows->addWidget(h, 0, statusColumn, Qt::AlignRight);
    }
    // Grid row 0 belongs to the headings, so data starts at 1 even when the header is empty.
    int r = 1;
    for (const HarmonicTableRow& row : m.rows) {
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            QLabel* cell = figure(row.cells[c], s, 11, QFont::Normal, table);
            rows->addWidget(cell, r, c, c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
        // A row may carry several flags, each in its own colour, so they get a layout of their own
        // instead of one label. The leading stretch pushes them to the right edge, under the
        // heading. The layout owns no widgets, hence the flags take the table as parent.
        auto* status = new QHBoxLayout;
        status->addStretch(1);
        for (const ColoredText& t : row.status) {
            QLabel* flag = text(t, s, QFont::Medium, table);
            flag->setWordWrap(false);
            status->addWidget(flag);
        }
        rows->addLayout(status, r, statusColumn);
        ++r;
    }
    box->layout()->addWidget(table);

    auto* margin = new QWidget(box);
    auto* line = new QHBoxLayout(margin);
    line->setContentsMargins(0, 6, 0, 0);
    line->addWidget(text({m.marginLabel, charts::ColorRole::Secondary}, s, QFont::Normal, margin));
    line->addStretch(1);
    // Drawn as a figure so that a margin value that is a sentence can wrap, while the verdict next
    // to it is kept on one line.
    QLabel* value = figure(m.marginValue, s, 12, QFont::DemiBold, margin);
    line->addWidget(value);
    QLabel* verdict = text(m.marginVerdict, s, QFont::Normal, margin);
    verdict->setWordWrap(false);
    line->addWidget(verdict);
    box->layout()->addWidget(margin);
}

//! Two rows of cards, then the caption and the verdict.
void fillFrequencyCheck(QGroupBox* box, const FrequencyCheckModel& m, double s) {
    // The card count is passed as the column count, so each of the two groups stays on a single
    // row whatever its size: three frequencies give three columns.
    box->layout()->addWidget(cardGrid(m.frequencies, static_cast<int>(m.frequencies.size()), s, box));
    box->layout()->addWidget(divider(4, box));
    box->layout()->addWidget(cardGrid(m.inputs, static_cast<int>(m.inputs.size()), s, box));
    box->layout()->addWidget(divider(4, box));
    box->layout()->addWidget(verdictLine(m.caption, m.verdict.text, m.verdict.color, s, box));
}

//! Cards in three columns, then the caption and the verdict, or the missing-input text.
void fillCardsWithVerdict(QGroupBox* box, const CardsWithVerdict& m, double s) {
    // As in the resonance section, this text replaces the cards, the caption and the verdict
    // together.
    if (!m.unavailable.isEmpty()) {
        box->layout()->addWidget(quietNote(m.unavailable, 11, s, box));
        return;
    }
    box->layout()->addWidget(cardGrid(m.cards, 3, s, box));
    box->layout()->addWidget(divider(4, box));
    box->layout()->addWidget(verdictLine(m.caption, m.verdict.text, m.verdict.color, s, box));
}

// Draws, top to bottom, the cards, a table with one line per row of the model, the log decrement
// beside its grade, the governing criterion and a closing note. A non-empty unavailable text
// replaces all of it.
void fillFlutterStability(QGroupBox* box, const FlutterStabilityModel& m, double s) {
    if (!m.unavailable.isEmpty()) {
        box->layout()->addWidget(quietNote(m.unavailable, 11, s, box));
        return;
    }
    box->layout()->addWidget(cardGrid(m.cards, 3, s, box));
    box->layout()->addWidget(divider(6, box));
    auto* table = new QWidget(box);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 2, 0, 0);
    // Minimum column widths, one for each of the five columns; the loop below stops at five so
    // that a longer header cannot read past this array.
    const int widths[] = {60, 100, 50, 60, 60};
    for (int c = 0; c < 5 && c < m.header.size(); ++c) {
        QLabel* h = text({m.header[c], charts::ColorRole::Secondary}, s, QFont::Normal, table);
        h->setFont(ui::scaledFont(10, s));
        h->setWordWrap(false);
        // Font and wrapping must be set before the hint is read, as both change it: a wrapping
        // label reports a narrower minimum. A third heading that needs 72 gets 72, not the 50 from
        // the array; one that needs 40 still gets 50.
        h->setMinimumWidth(std::max(widths[c], h->minimumSizeHint().width()));  // never narrower than its heading
        h->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        grid->addWidget(h, 0, c);
    }
    // Column 5 holds no widget. It takes up the spare width, so the five real columns stay
    // together at the left instead of spreading over the page.
    grid->setColumnStretch(5, 1);
    int r = 1;
    for (const FlutterEndRow& row : m.rows) {
        // The order must match the header's, since cells and headings meet only by index. The name
        // and curtain velocity are plain strings and take the Primary colour; the other three
        // bring their own.
        const ColoredText cells[] = {{row.name}, {row.curtainVelocity}, row.reducedVelocity, row.percentOfOnset,
                                     row.status};
        for (int c = 0; c < 5; ++c) {
            // Columns 1 to 3 hold numbers and use the monospaced face; the name and the status do
            // not.
            const bool isFigure = c > 0 && c < 4;
            QLabel* cell = isFigure ? figure(cells[c], s, 11, QFont::Normal, table)
                                    : text(cells[c], s, c == 4 ? QFont::Medium : QFont::Normal, table);
            // Only the figure columns may wrap, because they can hold a sentence in place of a
            // number. This undoes the wrapping text() gave to the name and status.
            cell->setWordWrap(isFigure);
            // The alignment is set on the label and not passed to the grid, so the label fills its
            // cell and a wrapped sentence can use the full column width.
            cell->setAlignment(c == 0 ? Qt::AlignLeft : Qt::AlignRight);
            grid->addWidget(cell, r, c);
        }
        ++r;
    }
    box->layout()->addWidget(table);
    auto* gradeRow = new QWidget(box);
    auto* line = new QHBoxLayout(gradeRow);
    line->setContentsMargins(0, 4, 0, 0);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // A fixed caption: nothing is calculated here, and the number comes ready in decrementLine. As
    // a check on scale, ζ = 0.05 gives 0.3142 / 0.9987, or about 0.315.
    QLabel* formula = text({QStringLiteral("Log decrement  δ = 2πζ / √(1−ζ²)"), charts::ColorRole::Secondary}, s,
                           QFont::Normal, gradeRow);
    formula->setFont(ui::scaledFont(10, s));
    QLabel* decrement = text({m.decrementLine}, s, QFont::Normal, gradeRow);
    decrement->setFont(ui::scaledFont(12, s, QFont::Normal, ui::FontDesign::Monospaced));
    lines->addWidget(formula);
    lines->addWidget(decrement);
    line->addLayout(lines, 1);
    QLabel* grade = text(m.grade, s, QFont::DemiBold, gradeRow);
    grade->setFont(ui::scaledFont(13, s, QFont::DemiBold));
    grade->setWordWrap(true);  // a withheld grade says why, a sentence
    line->addWidget(grade);
    box->layout()->addWidget(gradeRow);
    // The criterion that decides the flutter verdict, which the grade above only screens.
    QLabel* governs = text(m.governs, s, QFont::Medium, box);
    governs->setFont(ui::scaledFont(12, s, QFont::Medium));
    governs->setWordWrap(true);
    box->layout()->addWidget(governs);
    box->layout()->addWidget(quietNote(m.note, 10, s, box));
}

}  // namespace

// Builds one box per listed section and adds it to the column in list order. The section list and
// the models are worked out anew from the arguments on each call, so the boxes always match the
// result passed in.
void FourDOFTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_sections = fourDOFSections(result, inputs.stage.valveType);
    const double s = ui::uiScale(this);
    QVBoxLayout* column = freshContent();
    for (FourDOFSection section : m_sections) {
        // There is no default branch, so a compiler can warn when a new FourDOFSection value has
        // no case here; at run time such a section would simply draw nothing.
        switch (section) {
            case FourDOFSection::RingBending: {
                // The resonance verdict and flutter risk are looked up here and handed in, so the
                // cards show the stage's shared values. The spring-mass case makes the same
                // resonanceVerdict call, which keeps the margin equal in both boxes.
                const RingBendingModel m =
                    ringBending(result, inputs.stage, analysis::resonanceVerdict(result, inputs.stage.valveType),
                                analysis::shownQuantity(analysis::QuantityId::FlutterRisk, result, inputs.stage));
                QGroupBox* box = titledSection(QStringLiteral("4-DOF Timoshenko ring bending"), content());
                box->layout()->addWidget(cardGrid(m.cards, 2, s, box));
                box->layout()->addWidget(divider(8, box));
                for (const ModeRow& mode : m.modes) {
                    box->layout()->addWidget(modeRow(mode, s, box));
                    box->layout()->addWidget(divider(0, box));
                }
                column->addWidget(box);
                break;
            }
            case FourDOFSection::SeatContact: {
                // Needs a seat-contact record in the result. The section list gives poppet checks
                // only when there is one, so this case must be reached through that list.
                const SeatContactModel m = seatContact(result, inputs.stage);
                QGroupBox* box = titledSection(QStringLiteral("Seat contact — Hertz line contact (per poppet)"), content());
                box->layout()->addWidget(cardGrid(m.cards, 2, s, box));
                box->layout()->addWidget(divider(6, box));
                box->layout()->addWidget(verdictLine(m.note, m.verdict.text, m.verdict.color, s, box));
                column->addWidget(box);
                break;
            }
            case FourDOFSection::TransverseFIV: {
                const TransverseFIVModel m = transverseFIV(result, inputs.stage);
                QGroupBox* box =
                    titledSection(QStringLiteral("Transverse FIV screen (jet shedding vs lateral mode)"), content());
                if (!m.cards.empty()) box->layout()->addWidget(cardGrid(m.cards, 4, s, box));
                // Without cards the note is the whole content of the box, so it is set at 11
                // instead of the 10 used for a footnote.
                box->layout()->addWidget(quietNote(m.note, m.cards.empty() ? 11 : 10, s, box));
                column->addWidget(box);
                break;
            }
            case FourDOFSection::GuideCage: {
                const GuideCageModel m = guideCage(result, inputs.stage);
                QGroupBox* box = titledSection(QStringLiteral("Guide & cage screening"), content());
                // Guide and cage are independent: either row may be absent, and each is read only
                // after its own check.
                if (m.guide) {
                    box->layout()->addWidget(screeningRow(*m.guide, s, box));
                    box->layout()->addWidget(divider(0, box));
                }
                if (m.cage) box->layout()->addWidget(screeningRow(*m.cage, s, box));
                column->addWidget(box);
                break;
            }
            case FourDOFSection::SpringMass: {
                // Picks only the title. Both valve families go through the same model function and
                // the same drawing.
                const bool poppet = model::isPoppetFamily(inputs.stage.valveType);
                QGroupBox* box = titledSection(poppet ? QStringLiteral("Spring-mass resonance (per poppet)")
                                                      : QStringLiteral("Spring-mass & ring resonance harmonics"),
                                               content());
                fillResonance(box,
                              springMassSection(result, inputs.stage,
                                                analysis::resonanceVerdict(result, inputs.stage.valveType)),
                              s);
                column->addWidget(box);
                break;
            }
            case FourDOFSection::Acoustic: {
                QGroupBox* box =
                    titledSection(QStringLiteral("Acoustic Resonance  (Helmholtz & Quarter-Wave)"), content());
                fillResonance(box, acousticSection(result, inputs.stage), s);
                column->addWidget(box);
                break;
            }
            case FourDOFSection::Helmholtz: {
                QGroupBox* box = titledSection(
                    QStringLiteral("Helmholtz resonance  —  clearance cavity  (f_H vs RPM harmonics)"), content());
                // fillFrequencyCheck has no branch for missing input, unlike the other fill
                // helpers, so this model must arrive complete; the plate section below relies on
                // the same rule.
                fillFrequencyCheck(box, helmholtzCavitySection(result, inputs.stage), s);
                column->addWidget(box);
                break;
            }
            case FourDOFSection::PlateFrequency: {
                QGroupBox* box = titledSection(
                    QStringLiteral("Ring/plate natural frequency  (Kirchhoff plate  •  f_n vs RPM excitation)"),
                    content());
                fillFrequencyCheck(box, ringPlateSection(result, inputs.stage), s);
                column->addWidget(box);
                break;
            }
            case FourDOFSection::FlutterStability: {
                QGroupBox* box = titledSection(QStringLiteral("Flow-induced flutter stability (Blevins §7.4)"), content());
                fillFlutterStability(box, flutterStabilitySection(result, inputs.stage), s);
                column->addWidget(box);
                break;
            }
            case FourDOFSection::GasSpring: {
                QGroupBox* box =
                    titledSection(QStringLiteral("Gas spring loading — natural frequency upshift"), content());
                // Shares its drawing with the flutter ratio section below, including the text
                // shown instead of the cards when an input is missing.
                fillCardsWithVerdict(box, gasSpringSection(result, inputs.stage), s);
                column->addWidget(box);
                break;
            }
            case FourDOFSection::FlutterFrequencyRatio: {
                QGroupBox* box =
                    titledSection(QStringLiteral("Ring flutter frequency ratio  (Ω = f_exc / f_n_gas)"), content());
                fillCardsWithVerdict(box, flutterRatioSection(result, inputs.stage), s);
                column->addWidget(box);
                break;
            }
        }
    }
    // Must come after the last box: the stretch takes the leftover height, so a short list of
    // sections stays at the top instead of being spread down the page.
    column->addStretch(1);
}

}  // namespace hlm::app::results
