#pragma once
// A row of widgets that continues on the next line when it runs out of width,
// so every button of a long bar stays visible and nothing is clipped. Items
// are centred on their line's height, or fill it when they expand vertically
// (so parts stacked at their bottoms line up); an item given Qt::AlignRight (through
// QLayout::setAlignment) and every item after it keep to the right end of their lines.
#include <QLayout>
#include <QList>

namespace hlm::app::results {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    //! The size an item takes in a flow `room` [px] wide: its hint, no wider than the room unless its
    //! minimum is, with the height its width needs.
    static QSize itemSize(const QLayoutItem* item, int room);
    //! Lays the items out in `rect` (only measures when `apply` is false); returns the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_spacing;
};

}  // namespace hlm::app::results
