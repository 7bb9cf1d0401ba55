/*
 * Lays out mechanical screening results for the analysed valve as a column of titled boxes: ring
 * bending modes, poppet seat contact, jet shedding against the lateral mode, and guide and cage
 * checks. On each refresh, fourDOFSections() picks the sections from the result and the valve
 * type. For a section drawn here, a model function turns the raw result into texts and colours,
 * and the row helpers only arrange them. New boxes are built each time, so no label is updated in
 * place.
 */
#include "app/analysis/FourDOFTab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

// Wraps by default, which suits names and readings of unknown length; callers that need a single
// line switch it off afterwards.
QLabel* text(const ColoredText& t, double s, QFont::Weight weight, QWidget* parent) {
    auto* label = new ui::PlainLabel(t.text, parent);
    label->setFont(ui::scaledFont(11, s, weight));
    label->setWordWrap(true);
    ui::setTextColor(label, charts::resolveColor(t.color));
    return label;
}

// The names column has the only stretch factor, so it takes the spare width while frequency and
// verdict keep their natural width at the right.
QWidget* modeRow(const ModeRow& mode, double s, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(text({mode.name}, s, QFont::Normal, row));
    names->addWidget(quietNote(mode.description, 10, s, row));
    layout->addLayout(names, 1);
    auto* frequency = text({mode.frequency}, s, QFont::Normal, row);
    // Replaces the font text() has just set: with equal digit widths, the figures of successive
    // modes are easier to compare.
    frequency->setFont(ui::scaledFont(11, s, QFont::Normal, ui::FontDesign::Monospaced));
    // With wrapping left on, a narrow tab could split the figure from whatever follows it after a
    // blank.
    frequency->setWordWrap(false);
    layout->addWidget(frequency, 0, Qt::AlignVCenter);
    QLabel* verdict = text(mode.verdict, s, QFont::Medium, row);
    verdict->setWordWrap(false);
    layout->addWidget(verdict, 0, Qt::AlignVCenter);
    return row;
}

QWidget* screeningRow(const ScreeningRow& r, double s, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 2, 0, 2);
    auto* line = new QHBoxLayout;
    line->addWidget(text({r.label}, s, QFont::Medium, holder), 0);
    line->addStretch(1);
    line->addWidget(text(r.reading, s, QFont::Normal, holder), 0, Qt::AlignRight);
    column->addLayout(line);
    // An empty note adds no label, so the row does not keep a blank line below it.
    if (!r.noteBelow.isEmpty()) column->addWidget(quietNote(r.noteBelow, 10, s, holder));
    return holder;
}

}  // namespace

void FourDOFTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_sections = fourDOFSections(result, inputs.stage.valveType);
    // Read once per refresh and passed to the helpers, so the rows of one refresh share a scale.
    const double s = ui::uiScale(this);
    QVBoxLayout* column = freshContent();
    for (FourDOFSection section : m_sections) {
        switch (section) {
            // The braces give each case its own m and box; without them a jump to a later case
            // would cross their initialisation and not compile.
            case FourDOFSection::RingBending: {
                const RingBendingModel m = ringBending(result.fourDOFResult);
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
                // Dereferenced without a check, so fourDOFSections() must list this section only
                // when the result holds a seat contact. The transverse section relies on the same
                // rule.
                const SeatContactModel m = seatContact(*result.poppetSeatContact);
                QGroupBox* box = titledSection(QStringLiteral("Seat contact — Hertz line contact (per poppet)"), content());
                box->layout()->addWidget(cardGrid(m.cards, 2, s, box));
                box->layout()->addWidget(divider(6, box));
                box->layout()->addWidget(verdictLine(m.note, m.verdict.text, m.verdict.color, s, box));
                column->addWidget(box);
                break;
            }
            case FourDOFSection::TransverseFIV: {
                const TransverseFIVModel m = transverseFIV(*result.poppetFIV);
                QGroupBox* box =
                    titledSection(QStringLiteral("Transverse FIV screen (jet shedding vs lateral mode)"), content());
                if (!m.cards.empty()) box->layout()->addWidget(cardGrid(m.cards, 4, s, box));
                // Without cards the note is the whole content of the box, so it is set at 11
                // instead of 10.
                box->layout()->addWidget(quietNote(m.note, m.cards.empty() ? 11 : 10, s, box));
                column->addWidget(box);
                break;
            }
            case FourDOFSection::GuideCage: {
                // Both results are passed on as they are; guideCage() decides which rows exist,
                // and either may be absent.
                const GuideCageModel m = guideCage(result.poppetGuideWear, result.poppetMaldistribution);
                QGroupBox* box = titledSection(QStringLiteral("Guide & cage screening"), content());
                if (m.guide) {
                    box->layout()->addWidget(screeningRow(*m.guide, s, box));
                    box->layout()->addWidget(divider(0, box));
                }
                if (m.cage) box->layout()->addWidget(screeningRow(*m.cage, s, box));
                column->addWidget(box);
                break;
            }
            default:
                break;  // the resonance and frequency sections are not built yet
        }
    }
    // Must come after the sections: it absorbs the leftover height, so the boxes stay together at
    // the top.
    column->addStretch(1);
}

}  // namespace hlm::app::results
