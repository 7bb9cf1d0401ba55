#pragma once
// The parameters page: the analysed stage listed, or every stage of the multi-stage run side by side.
#include <vector>

#include "app/report/ParametersPageModel.h"
#include "app/report/ReportPages.h"
#include "app/report/ReportPieces.h"

namespace hlm::app::report {

ReportPage buildParametersPage(const ReportPageInput& input);

//! @name Pieces the report pages of this folder share
//! @{
//! A section heading whose text is final (not upper-cased again: "φ" and
//! "vs" stay), kept on the sheet of the section that follows it.
ReportItem finishedHeading(const QString& text);
//! A section: its heading (caption 2, semibold, secondary) and its rows.
ReportItem reportSectionColumn(const ReportSection& section, double spacingPt);
//! A grid of plain cells: the first column in the secondary colour when `labelColumn`.
ReportGrid plainGrid(const QStringList& header, const std::vector<QStringList>& rows, bool labelColumn);
//! A row of small bars with a label above and a text below each, sharing the width.
struct SmallBar {
    QString label;
    double value = 0.0;
    double maximum = 1.0;
    ReportColor color = ReportColor::Green;
    QString text;
};
ReportItem reportSmallBars(std::vector<SmallBar> bars, double spacingPt);
//! A report title block: title (title 3, bold), a subtitle line and the
//! engineer-and-date lines at the right.
ReportItem reportTitleBlock(const QString& subtitle, const ReportPageInput& input);
//! @}

}  // namespace hlm::app::report
