/*
 * Shows a low-pressure ring diagnostic as a card with a clickable header, an optional line of
 * figures and a detail part that folds out. The setters store their value and call rebuild(),
 * which replaces the whole content widget from m_diag, m_figures and m_expanded. Because that
 * state lives in the card and not in the child widgets, the fold survives a new diagnostic.
 * showsLowDPCard() decides whether there is anything to show, and paintEvent() draws the frame
 * behind the content.
 */
#include "app/analysis/performance/LowDPRingCard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "app/analysis/performance/LowDPRingModel.h"
#include "app/charts/ChartRenderer.h"
#include "app/ui/Colors.h"
#include "app/ui/Discard.h"
#include "app/ui/FlowLayout.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "app/ui/UiScale.h"

namespace hlm::app::results {

namespace {

QWidget* capsule(const QString& text, const QColor& color, const QFont& font, QWidget* parent) {
    auto* l = new ui::PlainLabel(text, parent);
    l->setFont(font);
    QColor fill = color;
    // The fill is the text colour at 15 % opacity, so one colour argument sets both.
    fill.setAlphaF(0.15f);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 7px; padding: 1px 6px; }")
                         .arg(ui::colors::css(color), ui::colors::css(fill)));
    return l;
}

ui::PlainLabel* text(const QString& t, const QFont& font, const QColor& color, QWidget* parent, bool wrap = false) {
    auto* l = new ui::PlainLabel(t, parent);
    l->setFont(font);
    l->setWordWrap(wrap);
    ui::setTextColor(l, color);
    return l;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    ui::setTextColor(line, ui::colors::tertiaryText());
    return line;
}

// Builds one failure mode from top to bottom: glyph, name and severity capsule, then the formula,
// the computed values and the limit they are held against. The severity picks glyph, capsule text
// and colour in one step, so they agree.
QWidget* modeRow(const analysis::LowDPRingDiagnostic::ModeResult& mode, const QString& name, double s, QWidget* parent) {
    const SeverityLook look = severityLook(mode.severity);
    const QColor color = charts::resolveColor(look.color);
    const QColor primary = charts::resolveColor(charts::ColorRole::Primary);
    const QColor secondary = ui::colors::secondaryText();
    const QFont mono = ui::scaledFont(10, s, QFont::Normal, ui::FontDesign::Monospaced);
    auto* row = new QWidget(parent);
    auto* stack = new QVBoxLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(text(look.glyph, ui::scaledFont(12, s), color, row));
    head->addWidget(text(name, ui::scaledFont(11, s, QFont::DemiBold), primary, row));
    // The stretch pushes the capsule to the right edge.
    head->addStretch(1);
    head->addWidget(capsule(look.label, color, ui::scaledFont(10, s, QFont::Medium), row));
    stack->addLayout(head);
    auto* formula = text(ui::toQString(mode.formula), mono, secondary, row, true);
    formula->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 6px; padding: 6px; }")
                               .arg(ui::colors::css(charts::resolveColor(charts::ColorRole::Secondary, 0.07))));
    stack->addWidget(formula);
    stack->addWidget(text(ui::toQString(mode.computed), mono, primary, row, true));
    stack->addWidget(text(QStringLiteral("↔ ") + ui::toQString(mode.limit), ui::scaledFont(10, s), secondary, row, true));
    // A mode that is in order needs no explanation, which keeps its row short.
    if (mode.severity != LowDPSeverity::Ok)
        stack->addWidget(text(ui::toQString(mode.explanation), ui::scaledFont(10, s), secondary, row, true));
    return row;
}

}  // namespace

LowDPRingCard::LowDPRingCard(QWidget* parent) : QWidget(parent), m_scale(ui::uiScale(parent)) {
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    // Its height follows its width: a narrow card's wrapped lines need more than the height it
    // hints at its own width, which a maximum there would cut.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Starts hidden, as there is no diagnostic yet; rebuild() decides the visibility from then on.
    hide();
}

void LowDPRingCard::setDiagnostic(const analysis::LowDPRingDiagnostic& diag) {
    // An equal diagnostic leaves the widgets alone, so a refresh that changes nothing costs no
    // rebuild. The test of m_content lets the first diagnostic through even when it equals the
    // default one.
    if (diag == m_diag && m_content) return;
    m_diag = diag;
    rebuild();
}

// May come before or after setDiagnostic(). While the card has nothing to show, the figures are
// only stored, and a later rebuild picks them up.
void LowDPRingCard::setFigures(std::vector<LowDPFigure> figures) {
    if (figures == m_figures && m_content) return;
    m_figures = std::move(figures);
    rebuild();
}

void LowDPRingCard::setExpanded(bool expanded) {
    if (expanded == m_expanded) return;
    m_expanded = expanded;
    rebuild();
}

void LowDPRingCard::rebuild() {
    // A click on the header gets here from a button inside this very content, so the old widgets
    // must not be deleted on the spot while their signal is still running.
    if (m_content) ui::discardLater(m_stack, m_content);
    // Cleared before the early return, so that a card with nothing to show has no content and the
    // setters do not take an old one for current.
    m_content = nullptr;
    setVisible(showsLowDPCard(m_diag));
    if (!showsLowDPCard(m_diag)) return;

    const double s = m_scale;
    const LowDPCardHeader header = lowDPCardHeader(m_diag);
    const QColor overall = charts::resolveColor(header.overall.color);
    m_content = new QWidget(this);
    auto* stack = new QVBoxLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* toggle = new QPushButton(m_content);
    toggle->setFlat(true);
    toggle->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, only labels laid out inside it, so assistive tools need
    // the name set here.
    toggle->setAccessibleName(header.title);
    toggle->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
    auto* row = new QHBoxLayout(toggle);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(text(header.overall.glyph, ui::scaledFont(15, s), overall, toggle));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    // Where the chips leave the titles less than their width, they end in "…" (never inside a number),
    // whole in their tool tips, rather than being cut.
    const auto title = [toggle](const QString& t, const QFont& font, const QColor& color) {
        auto* l = new ui::ShrinkingLabel(toggle);
        // A factor of 1.0 rules out a smaller font, which leaves shortening the text as the way to
        // fit.
        l->setMinimumFactor(1.0);
        l->setFont(font);
        l->setColor(color);
        l->setText(t);
        return l;
    };
    titles->addWidget(title(header.title, ui::scaledFont(12, s, QFont::DemiBold), charts::resolveColor(charts::ColorRole::Primary)));
    titles->addWidget(title(header.subtitle, ui::scaledFont(10, s), overall));
    row->addLayout(titles, 1);  // the titles take the room the chips leave
    for (const ModeChip& chip : header.chips)
        row->addWidget(capsule(chip.text, charts::resolveColor(chip.color), ui::scaledFont(9, s, QFont::Medium), toggle));
    row->addWidget(text(m_expanded ? QStringLiteral("▲") : QStringLiteral("▼"), ui::scaledFont(10, s),
                        ui::colors::secondaryText(), toggle));
    // QPushButton works out its size hint from its own text and icon and ignores the layout inside
    // it. Without this minimum the header would be squeezed to the height of an empty button.
    toggle->setMinimumHeight(row->sizeHint().height());
    // Reads m_expanded at the time of the click, and the rebuild that follows makes a new button
    // with the matching arrow.
    connect(toggle, &QPushButton::clicked, this, [this] { setExpanded(!m_expanded); });
    stack->addWidget(toggle);
    // Stands outside the folding part, so the figures stay visible when the card is folded.
    if (!m_figures.empty()) {
        auto* figures = new QWidget(m_content);
        // The figures continue on a further line where the page is narrow, never cut by its view.
        auto* line = new FlowLayout(figures, 16);
        line->setContentsMargins(12, 0, 12, 8);
        for (const LowDPFigure& f : m_figures)
            line->addWidget(text(f.label + QStringLiteral("  ") + f.value,
                                 ui::scaledFont(10, s, QFont::Normal, ui::FontDesign::Monospaced),
                                 charts::resolveColor(f.color), figures));
        stack->addWidget(figures);
    }

    // The details are built only when unfolded; a folded card holds no hidden widgets for them.
    if (m_expanded) {
        stack->addWidget(divider(m_content));
        auto* detail = new QWidget(m_content);
        auto* d = new QVBoxLayout(detail);
        d->setContentsMargins(12, 12, 12, 12);
        d->setSpacing(12);
        auto* recommendation = new QWidget(detail);
        QColor tint = overall;
        tint.setAlphaF(0.08f);
        // The style sheet selects by this name, so the tint and the rounded corners stay on the
        // box and do not pass to the labels inside it.
        recommendation->setObjectName(QStringLiteral("recommendation"));
        recommendation->setStyleSheet(QStringLiteral("#recommendation { background: %1; border-radius: 8px; }")
                                          .arg(ui::colors::css(tint)));
        auto* rec = new QHBoxLayout(recommendation);
        rec->setContentsMargins(10, 10, 10, 10);
        rec->setSpacing(8);
        // Aligned to the top, so the glyph stays beside the first line when the recommendation
        // wraps.
        rec->addWidget(text(header.overall.glyph, ui::scaledFont(11, s), overall, recommendation), 0, Qt::AlignTop);
        rec->addWidget(text(lowDPRecommendation(m_diag.overall), ui::scaledFont(11, s),
                            charts::resolveColor(charts::ColorRole::Primary), recommendation, true),
                       1);
        d->addWidget(recommendation);
        const std::array<QString, 3> names = lowDPModeNames();
        // Must keep the order and number of lowDPModeNames(), as both are read with the same
        // index; a fourth mode here would run past the three names. The pointers refer to m_diag
        // and are used only within this call.
        const std::array modes{&m_diag.openingForce, &m_diag.springWindow, &m_diag.flutterRisk};
        for (std::size_t i = 0; i < modes.size(); ++i) {
            d->addWidget(divider(detail));
            d->addWidget(modeRow(*modes[i], names[i], s, detail));
        }
        auto* refs = text(lowDPReferences(), ui::scaledFont(9, s), ui::colors::tertiaryText(), detail, true);
        refs->setContentsMargins(0, 2, 0, 0);
        d->addWidget(refs);
        stack->addWidget(detail);
    }
    m_stack->addWidget(m_content);
    // The outline takes its colour from m_diag, so the card itself needs repainting as well as its
    // new children.
    update();
}

void LowDPRingCard::paintEvent(QPaintEvent*) {
    if (!showsLowDPCard(m_diag)) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(ui::colors::cardBackground());
    p.setPen(QPen(charts::resolveColor(severityLook(m_diag.overall).color, 0.4), 1.0));
    // The inset of half a pixel keeps the 1 px outline inside the widget: at a width of 200 the
    // path runs from 0.5 to 199.5 and the stroke covers 0 to 200.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace hlm::app::results
