#pragma once
// The parameters page: the analysed stage listed, or every stage of the multi-stage run side by side.
#include <vector>

#include "app/charts/ChartBuilder.h"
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
    bool showsBar = true;  //!< false: a figure not computed, only its text stands
};
ReportItem reportSmallBars(std::vector<SmallBar> bars, double spacingPt);
//! A chart of the chart layer at its request's height, its texts at 6 pt as
//! the small charts of these pages want them.
ReportItem reportSmallChart(const charts::ChartRequest& request);
//! A heading and the items under it as one block, 4 pt apart, so the heading
//! never stands alone at the foot of a sheet.
ReportItem headedBlock(const QString& heading, std::vector<ReportItem> items);
//! A report title block: title (title 3, bold), a subtitle line and the
//! engineer-and-date lines at the right.
ReportItem reportTitleBlock(const QString& subtitle, const ReportPageInput& input);
//! @}

}  // namespace hlm::app::report
