#pragma once
// Draws any engineering card body (EngineeringCardModel.h): rows of label,
// value, unit and pass mark, dividers, lines, tile grids, gauges and the
// footnote with the verdict. Fonts follow the interface scale; the row insets
// and the footnote's space above stay fixed points. Every text is plain text.
#include <QWidget>

#include "app/analysis/engineering/EngineeringCardModel.h"

namespace hlm::app::results {

//! The green check or orange warning triangle at the end of a row.
class RowMarkSymbol : public QWidget {
    Q_OBJECT
public:
    RowMarkSymbol(RowMark mark, double s, QWidget* parent = nullptr);
    RowMark mark() const { return m_mark; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RowMark m_mark;
    int m_sizePx;
};

class EngineeringCardView : public QWidget {
    Q_OBJECT
public:
    EngineeringCardView(const CardBody& body, double s, QWidget* parent = nullptr);
};

}  // namespace hlm::app::results
