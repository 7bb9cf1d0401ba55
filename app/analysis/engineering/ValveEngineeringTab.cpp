/*
 * Builds the page of criterion cards from a plain model. A refresh fetches the model, takes a
 * fresh content column, then adds the reference header and one framed box per card, in the model's
 * order. Which cards exist, and which are inset, is settled in the model. The interface scale is
 * read once per refresh, so the fonts and the symbol keep that size until the next one.
 */
#include "app/analysis/engineering/ValveEngineeringTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/analysis/engineering/EngineeringCardView.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

//! Side inset of the cards drawn narrower than the rest [pt].
constexpr int kCardSideInsetPt = 16;

//! A small stack of books, the reference header's symbol.
class BooksSymbol : public QWidget {
public:
    BooksSymbol(double s, QWidget* parent) : QWidget(parent) { setFixedSize(ui::scaled(14, s), ui::scaled(14, s)); }

protected:
    // Coordinates are fractions of the widget's size, so the drawing follows the scale. In a
    // 14-pixel square the first book runs from 0.7 to 3.78 across and from 2.1 to 13.3 down.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ui::colors::secondaryText());
        const double w = width();
        const double h = height();
        p.drawRoundedRect(QRectF(0.05 * w, 0.15 * h, 0.22 * w, 0.8 * h), 1, 1);
        p.drawRoundedRect(QRectF(0.33 * w, 0.05 * h, 0.22 * w, 0.9 * h), 1, 1);
        // The origin moves to the third book's top left corner before the turn, so the book leans
        // about that corner and not about the widget's.
        p.save();
        p.translate(0.62 * w, 0.2 * h);
        p.rotate(-15);
        p.drawRoundedRect(QRectF(0.0, 0.0, 0.2 * w, 0.78 * h), 1, 1);
        p.restore();
    }
};

QWidget* referenceHeader(const QString& note, double s, QWidget* parent) {
    auto* box = new QGroupBox(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(8);
    row->addWidget(new BooksSymbol(s, box), 0, Qt::AlignVCenter);
    auto* text = new ui::PlainLabel(note, box);
    text->setWordWrap(true);
    text->setFont(ui::scaledFont(11, s));
    ui::setTextColor(text, ui::colors::secondaryText());
    row->addWidget(text, 1);
    return box;
}

}  // namespace

void ValveEngineeringTab::refresh(const analysis::AnalysisResult& result, const TabInputs& inputs) {
    m_model = valveEngineeringTab(result, inputs.stage);
    const double s = ui::uiScale(this);
    QVBoxLayout* column = freshContent();
    const int outer = ui::scaled(12, s);
    column->setContentsMargins(outer, outer, outer, outer);
    column->setSpacing(ui::scaled(14, s));
    column->addWidget(referenceHeader(m_model.referenceNote, s, content()));
    for (const EngineeringCard& card : m_model.cards) {
        // The title is a line of the card that wraps, where a box's own title would hold the
        // card (and the page) as wide as its text.
        auto* box = new QGroupBox(content());
        auto* layout = new QVBoxLayout(box);
        auto* title = new ui::PlainLabel(card.title, box);
        title->setWordWrap(true);
        title->setFont(ui::scaledFont(12, s, QFont::Medium));  // the title follows the interface scale
        layout->addWidget(title);
        layout->addWidget(new EngineeringCardView(card.body, s, box));
        if (!card.inset) {
            column->addWidget(box);
            continue;
        }
        // The column has one set of margins for all its rows, so a narrower card needs a holder
        // with margins of its own: 16 on either side leaves the box 32 narrower than its
        // neighbours.
        auto* holder = new QWidget(content());
        auto* inset = new QHBoxLayout(holder);
        inset->setContentsMargins(kCardSideInsetPt, 0, kCardSideInsetPt, 0);
        inset->addWidget(box);
        column->addWidget(holder);
    }
    // The stretch takes the spare height, so a few short cards stay at the top at their own
    // height.
    column->addStretch(1);
}

}  // namespace hlm::app::results
