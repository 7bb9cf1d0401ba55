#pragma once
// A group box whose title never holds it wider than its content: where the box is narrower than
// the title (a long Russian chart title beside the assistant panel), the title ends in "…", never
// inside a number, and reads whole in the box's tool tip.
#include <QGroupBox>

namespace hlm::app::ui {

class TitledBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TitledBox(QWidget* parent = nullptr);

    //! The whole title, plain text (no mnemonic).
    void setWholeTitle(const QString& title);
    QString wholeTitle() const { return m_title; }

    //! As narrow as its content lets it be, whatever its title.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    //! The box's size around a title `titleWidth` [px] wide and no content.
    QSize aroundTitle(int titleWidth) const;
    void fitTitle();

    QString m_title;
};

}  // namespace hlm::app::ui
