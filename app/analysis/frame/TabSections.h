#pragma once
// Building blocks the simpler result tabs share: a content area rebuilt on
// every refresh, titled sections, grids of metric cards and one-line rows of
// a caption and a coloured verdict.
#include <QGroupBox>

#include <span>

#include "app/analysis/frame/MetricGridModel.h"
#include "app/analysis/frame/ResultTab.h"
#include "app/charts/ColorRole.h"

class QVBoxLayout;

namespace hlm::app::results {

//! A tab whose whole content is built afresh from the result on each refresh.
class RebuiltTab : public ResultTab {
    Q_OBJECT
public:
    explicit RebuiltTab(QWidget* parent = nullptr);

protected:
    //! Discards the previous content and returns the new, empty column (16 pt between groups).
    QVBoxLayout* freshContent();
    QWidget* content() const { return m_content; }

private:
    QVBoxLayout* m_stack = nullptr;
    QWidget* m_content = nullptr;
};

//! A group box with the given plain-text title and a vertical layout.
QGroupBox* titledSection(const QString& title, QWidget* parent);

//! The cards in rows of at most `columns` equally wide columns, 10 pt apart; fewer where a card would
//! break a caption inside a word or shrink its value (CardColumns).
QWidget* cardGrid(std::span<const MetricCardData> cards, int columns, double s, QWidget* parent);

//! A caption on the left in the quiet style and a verdict on the right in its colour.
QWidget* verdictLine(const QString& caption, const QString& verdict, charts::ColorRole verdictColor, double s,
                     QWidget* parent);

//! A thin horizontal line with `padPt` above and below.
QWidget* divider(int padPt, QWidget* parent);

//! A wrapped note in the quiet style at `sizePt` × s.
QWidget* quietNote(const QString& text, double sizePt, double s, QWidget* parent);

}  // namespace hlm::app::results
