/*
 * Builds the Comparison page from the analysis store, the interface language and the scale, and
 * exports the same content as a PDF. A change of language, project, analysis result or scale goes
 * through build(), which makes a fresh page and replaces the old one. A filter choice takes the
 * shorter path through showTable(), which swaps the table alone. The selected filter lives in the
 * view and not in the page, so it survives both.
 */
#include "app/reference/ComparisonView.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/reference/ComparisonModel.h"
#include "app/reference/ComparisonPrint.h"
#include "app/reference/ComparisonSections.h"
#include "app/reference/ReferenceSymbols.h"
#include "app/shell/QtDialogs.h"
#include "app/store/LanguageState.h"
#include "app/store/ProjectStore.h"
#include "app/ui/Colors.h"
#include "app/ui/Fonts.h"
#include "app/ui/PlainText.h"
#include "app/ui/Text.h"
#include "core/l10n/L10n.h"

namespace hlm::app::reference {

ComparisonView::ComparisonView(ProjectStore& store, LanguageState& language, QWidget* parent)
    : QScrollArea(parent), m_store(store), m_language(language), m_scale(ui::uiScale(parent)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto qtDialogs = std::make_unique<shell::QtDialogs>();
    qtDialogs->setParentWindow(this);
    // m_ownDialogs keeps the Qt dialogs alive, while m_dialogs is the pointer the export uses.
    // setDialogs() changes just that pointer, so the caller keeps ownership of what it passes.
    m_ownDialogs = std::move(qtDialogs);
    m_dialogs = m_ownDialogs.get();
    m_open = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    connect(&m_language, &LanguageState::languageChanged, this, &ComparisonView::build);
    connect(&m_store, &ProjectStore::analysisResultChanged, this, &ComparisonView::build);
    connect(&m_store, &ProjectStore::projectChanged, this, &ComparisonView::build);
    build();
}

// Defined here because the header only forward-declares StoreDialogs, and destroying the
// unique_ptr needs the complete type.
ComparisonView::~ComparisonView() = default;

void ComparisonView::applyScale(double scale) {
    m_scale = scale;
    build();
}

// setWidget() deletes the previous page with its children, so the member pointers into the page
// must be assigned anew on each run.
void ComparisonView::build() {
    const double s = m_scale;
    // Read before setWidget() discards the old page; the first build has no page yet and starts at
    // 0.
    const int scrollValue = widget() ? verticalScrollBar()->value() : 0;
    auto* page = new QWidget;
    m_column = new QVBoxLayout(page);
    m_column->setSpacing(16);
    m_column->setContentsMargins(16, 16, 16, 16);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* title = new ui::PlainLabel(ui::localizedText(l10n::L10n::comparison), page);
    title->setFont(ui::scaledFont(22, s, QFont::DemiBold));
    auto* subtitle = new ui::PlainLabel(kComparisonSubtitle, page);
    subtitle->setFont(ui::scaledFont(11, s));
    ui::setTextColor(subtitle, ui::colors::secondaryText());
    // The titles wrap before they push the Print button off the page.
    title->setWordWrap(true);
    subtitle->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    m_print = new QPushButton(symbolGlyph(QStringLiteral("printer")) + QLatin1Char(' ') +
                                  ui::escapeMnemonics(ui::localizedText(l10n::L10n::print)),
                              page);
    m_print->setFont(ui::scaledFont(11, s));
    connect(m_print, &QPushButton::clicked, this, &ComparisonView::exportComparisonPDF);
    header->addWidget(m_print, 0, Qt::AlignVCenter);
    m_column->addLayout(header);

    m_column->addWidget(scoreCardRow(s, page));
    // Cleared first, because without a result no banner is made and the old pointer would refer to
    // a deleted widget.
    m_banner = nullptr;
    if (const auto& result = m_store.analysisResult()) {
        m_banner = liveResultsBanner(*result, m_store.analysisInputs().stage, m_store.analysisStageIndex(), s, page);
        m_column->addWidget(m_banner);
    }
    m_filterBar = new FilterBar(m_filter, s, page);
    // This runs inside a signal of the filter bar, so it replaces the table and leaves the bar
    // that is still emitting in place.
    connect(m_filterBar, &FilterBar::filterChosen, this, [this](CapFilter filter) {
        m_filter = filter;
        showTable();
    });
    m_column->addWidget(m_filterBar);
    m_table = capabilityTable(m_filter, s, page);
    m_column->addWidget(m_table);
    m_column->addWidget(legendRow(s, page));
    m_column->addSpacing(20);
    m_column->addStretch(1);
    setWidget(page);
    verticalScrollBar()->setValue(scrollValue);
}

void ComparisonView::showTable() {
    QWidget* fresh = capabilityTable(m_filter, m_scale, widget());
    // replaceWidget() hands back the layout item of the old table, which the caller must delete;
    // the table widget itself is not deleted with it and goes separately below.
    delete m_column->replaceWidget(m_table, fresh);
    m_table->deleteLater();
    m_table = fresh;
}

void ComparisonView::exportComparisonPDF() {
    const QString path = m_dialogs->saveFileName({.title = {},
                                                  .nameLabel = {},
                                                  .suggestedName = kComparisonPdfName,
                                                  .filter = QStringLiteral("PDF (*.pdf)"),
                                                  .acceptLabel = kComparisonPdfAccept,
                                                  .startFolder = {}});
    if (path.isEmpty()) return;
    // Read after the file dialog has closed, so the sheet shows the store as it is at that moment;
    // without a result the sheet gets a null pointer.
    const auto& result = m_store.analysisResult();
    std::unique_ptr<QWidget> sheet(comparisonPrintView(result ? &*result : nullptr, m_store.analysisInputs().stage));
    // A returned value means failure and carries the reason; the notice then replaces the opening
    // of the file.
    if (const auto error = writeComparisonPdf(*sheet, path)) {
        m_dialogs->showError(QStringLiteral("The comparison PDF was not saved"), path + QStringLiteral(": ") + *error);
        return;
    }
    if (m_open) m_open(path);
}

}  // namespace hlm::app::reference
