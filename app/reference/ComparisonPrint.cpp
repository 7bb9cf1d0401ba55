/*
 * Lays the capability sheet out as an off-screen widget page and paints that page into a PDF. The
 * page builder stacks the title row, the score card, the live values when there is a result, and
 * the capability grid, then fixes the page at its final width and height. The writer takes those
 * two sizes as the PDF's page size, one unit to a point, so the sheet must be fully laid out
 * before it is written. The helpers create their widgets under the parent they are given, so
 * deleting the page deletes everything on it.
 */
#include "app/reference/ComparisonPrint.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QVBoxLayout>

#include "app/reference/CapabilityTableModel.h"
#include "app/reference/ComparisonModel.h"
#include "app/reference/RoundedPanel.h"
#include "app/ui/Colors.h"
#include "app/ui/DateText.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app::reference {

namespace {

using l10n::L10n;

// The page is black on white whatever the screen's theme.
const QColor kInk{0, 0, 0};
// Black at alpha 140 of 255, about 55 %, which prints as a mid grey on the white page.
const QColor kSecondaryInk{0, 0, 0, 140};
const QColor kGray{142, 142, 147};
const QColor kGreen{52, 199, 89};
const QColor kOrange{255, 149, 0};
const QColor kTeal{48, 176, 199};

QLabel* text(const QString& content, double size, const QColor& color, QWidget* parent,
             QFont::Weight weight = QFont::Normal) {
    auto* label = new ui::PlainLabel(content, parent);
    label->setFont(ui::fixedFont(size, weight));
    ui::setTextColor(label, color);
    return label;
}

QWidget* divider(QWidget* parent) {
    auto* line = new RoundedPanel(parent);
    line->setLook(0, QColor(0, 0, 0, 40), QColor());
    line->setFixedHeight(1);
    return line;
}

// The score counts all 49 rows, while the grid further down lists only the implemented ones, so it
// cannot always be worked out again from the printed marks.
QWidget* scoreCard(QWidget* parent) {
    auto* card = new RoundedPanel(parent);
    card->setLook(6, withOpacity(kGray, 0.06), QColor());
    card->setFixedWidth(140);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(3);
    // The braced list creates the three labels in reading order; the loop then gives them the same
    // alignment and wrapping, so a further line of the card only needs an entry here.
    for (QLabel* l : {text(kProductName, 8, kSecondaryInk, card),
                      text(QString::number(capabilityScore()), 22, kTeal, card, QFont::Bold),
                      text(ui::withNumbersKeptWithUnits(kScoreCardNote), 6.5, kSecondaryInk, card)}) {
        l->setAlignment(Qt::AlignHCenter);
        l->setWordWrap(true);
        column->addWidget(l);
    }
    return card;
}

QWidget* resultsStrip(const analysis::AnalysisResult& result, const model::CompressorParams& analysed, QWidget* parent) {
    auto* strip = new RoundedPanel(parent);
    strip->setLook(6, withOpacity(kGray, 0.08), QColor());
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(20);
    for (const LiveValue& v : liveValues(result, analysed)) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(1);
        QLabel* label = text(v.label, 7, kSecondaryInk, strip);
        QLabel* value = text(v.value, 8, kInk, strip, QFont::DemiBold);
        label->setAlignment(Qt::AlignHCenter);
        value->setAlignment(Qt::AlignHCenter);
        pair->addWidget(label);
        pair->addWidget(value);
        row->addLayout(pair);
    }
    // The stretch takes the spare width, so the pairs stay packed at the left at their own widths.
    row->addStretch(1);
    return strip;
}

// Fills three columns (capability, mark, note) from top to bottom with one running line number.
// Whichever call places the last cell of a line also advances the number, so a cell added after it
// would land one line too low.
QWidget* capabilityGrid(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(1, 80);
    int line = 0;
    grid->addWidget(text(ui::localizedText(L10n::capability), 7.5, kInk, box, QFont::DemiBold), line, 0);
    QLabel* product = text(kProductName, 7.5, kTeal, box, QFont::DemiBold);
    product->setAlignment(Qt::AlignHCenter);
    product->setFixedWidth(80);
    grid->addWidget(product, line, 1);
    grid->addWidget(text(ui::localizedText(L10n::notes), 7.5, kInk, box, QFont::DemiBold), line++, 2);
    grid->addWidget(divider(box), line++, 0, 1, 3);
    for (const auto& [groupTitle, rows] : capabilityPrintGroups()) {
        grid->addWidget(text(groupTitle, 7, kSecondaryInk, box, QFont::DemiBold), line++, 0, 1, 3);
        for (const CapRow& row : rows) {
            // A number keeps its unit on the line ("±20 %").
            QLabel* capability = text(ui::withNumbersKeptWithUnits(row.capability), 7.5, kInk, box);
            capability->setWordWrap(true);
            grid->addWidget(capability, line, 0, Qt::AlignTop);
            QLabel* mark = nullptr;
            // Each kind must set the label, because it is used straight after the switch; a new
            // MarkKind needs its own case here.
            switch (markKind(row.hlmPro)) {
                case MarkKind::Full: mark = text(QStringLiteral("✓"), 8, kGreen, box); break;
                case MarkKind::Partial: mark = text(QStringLiteral("~"), 8, kOrange, box); break;
                case MarkKind::Absent: mark = text(QStringLiteral("—"), 8, kGray, box); break;
            }
            mark->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            mark->setFixedWidth(80);
            grid->addWidget(mark, line, 1);
            QLabel* note = text(ui::withNumbersKeptWithUnits(row.note), 6.5, kSecondaryInk, box);
            note->setWordWrap(true);
            grid->addWidget(note, line++, 2, Qt::AlignTop);
        }
    }
    return box;
}

}  // namespace

// Without a result the strip and its divider are left out, and the stage parameters are then not
// read at all.
QWidget* comparisonPrintView(const analysis::AnalysisResult* result, const model::CompressorParams& analysed, QWidget* parent) {
    auto* page = new QWidget(parent);
    // Lets Qt treat the page as a shown widget for layout purposes without opening a window.
    page->setAttribute(Qt::WA_DontShowOnScreen);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    // White is set explicitly because the page would otherwise inherit the application's palette,
    // and a dark theme would then be painted into the PDF as the window background.
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, kInk);
    page->setPalette(palette);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(14);

    auto* titleRow = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(text(comparisonPrintTitle(), 20, kInk, page, QFont::Bold));
    titles->addWidget(text(kComparisonSubtitle, 11, kSecondaryInk, page));
    titleRow->addLayout(titles);
    titleRow->addStretch(1);
    titleRow->addWidget(text(ui::abbreviatedDate(QDate::currentDate(), QLocale::system()), 10, kSecondaryInk, page),
                        0, Qt::AlignVCenter);
    column->addLayout(titleRow);
    column->addWidget(divider(page));

    auto* scoreRow = new QHBoxLayout;
    scoreRow->addWidget(scoreCard(page));
    scoreRow->addStretch(1);
    column->addLayout(scoreRow);
    column->addWidget(divider(page));
    if (result) {
        column->addWidget(resultsStrip(*result, analysed, page));
        column->addWidget(divider(page));
    }
    QLabel* section = text(ui::localizedText(L10n::capability).toUpper(), 10, kSecondaryInk, page, QFont::DemiBold);
    section->setObjectName(QStringLiteral("sectionLabel"));
    column->addWidget(section);
    column->addWidget(capabilityGrid(page));
    column->addStretch(1);

    page->setFixedWidth(kComparisonPageWidthPt);
    // The height depends on the width because the wrapped texts grow taller as their columns
    // narrow, so it is asked for at exactly the page width.
    page->setFixedHeight(column->totalHeightForWidth(kComparisonPageWidthPt));
    // Applies the geometry now. A layout otherwise waits for the event loop, and the caller may
    // render the page before that runs.
    column->activate();
    return page;
}

// Returns nothing on success and an error text otherwise. On each failing path the file already at
// the path stays as it was, since only the commit at the end replaces it.
std::optional<QString> writeComparisonPdf(QWidget& sheet, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        // The writer and painter live in their own block so that both are gone before the commit;
        // the PDF must be completely written to the file by then.
        QPdfWriter writer(&file);
        writer.setCreator(kProductName);
        writer.setTitle(comparisonPrintTitle());
        // One device unit per point: the sheet's sizes are points.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The page takes the sheet's own size, so a sheet 740 wide and 1900 high gives one page of
        // 740 × 1900 points. The exact match keeps Qt from swapping in a standard paper size that
        // happens to be close.
        writer.setPageSize(QPageSize(QSizeF(sheet.width(), sheet.height()), QPageSize::Point, QString(),
                                     QPageSize::ExactMatch));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return QStringLiteral("The PDF could not be started.");
        }
        // The window background flag paints the white ground from the page's palette, and the
        // children flag paints the labels and panels on it.
        sheet.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
        // Ending the painter finishes the document and can itself fail, so it is checked before
        // the file may replace the target.
        if (!painter.end()) {
            file.cancelWriting();
            return QStringLiteral("The PDF could not be finished.");
        }
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace hlm::app::reference
