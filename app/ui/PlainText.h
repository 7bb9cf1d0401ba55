#pragma once
// User data shown as plain text: file names, project names, status lines and
// anything read from a project file. Qt interprets "&" in action and button
// texts (mnemonics) and "[*]" in window titles; these helpers neutralise both,
// and PlainLabel never reads its text as rich text.
#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QStringList>

#include <utility>

namespace hlm::app::ui {

//! "&" doubled, for texts of actions, buttons and menus.
QString escapeMnemonics(const QString& text);

//! The title's visibleText with every "[*]" doubled, so QWidget::setWindowTitle
//! shows it literally.
QString escapeWindowTitle(const QString& text);

//! The text with each blank-separated word wider than `width` [px] in `metrics`
//! shortened in its middle to fit, save a file path: its leading folders give way
//! to "…" as far as the line asks and its file name stays whole, on a line of its
//! own under the folder where it is wider than the line. Other words as they are.
QString withLongWordsElided(const QString& text, const QFontMetrics& metrics, int width);

//! `text` cut at its end with "…" to fit `width` [px] in `metrics`, never inside a number: a cut
//! that would leave part of a number ("2" of "2026") drops the whole number, so none reads as
//! another. The text as it is where it fits.
QString elidedBeforeAnyPartedNumber(const QString& text, const QFontMetrics& metrics, int width);

//! The lines `text` takes at `width` [px] in `font`, as laid out: broken between words, and inside a
//! word only where it is wider than a line, never inside a number (breaksInsideANumber): a number
//! wider than a line stands whole on its own. Each line as it stands in `text`, blanks kept.
QStringList laidOutLines(const QString& text, const QFont& font, int width);
//! Width of the widest blank-separated word of `text` in `font` [px]: narrower, a word would be cut.
int widestWord(const QString& text, const QFont& font);

//! A QLabel fixed to Qt::PlainText.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    explicit PlainLabel(const QString& text, QWidget* parent = nullptr);
};

//! A plain-text heading on one line where its place allows, wrapped between its words where it is
//! narrower (a small screen, a large zoom): a flow of blocks gives it its one line first.
class HeadingLabel : public PlainLabel {
    Q_OBJECT
public:
    explicit HeadingLabel(QWidget* parent = nullptr);

    //! The one line the text takes unwrapped.
    QSize sizeHint() const override;
};

//! A one-line plain-text label that first shrinks its font down to
//! `minimumFactor` of its size and then elides the end, so a long caption stays
//! on one line. The full text is its tool tip when it does not fit.
class ShrinkingLabel : public QWidget {
    Q_OBJECT
public:
    explicit ShrinkingLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setMinimumFactor(double factor);
    void setColor(const QColor& color);
    //! A text still too wide at the smallest size continues on further lines,
    //! broken between words, in place of being cut (for values whose every word counts).
    void setWrapsBelowMinimum(bool wraps);
    //! Whether the text runs over more than one line at `width` [px].
    bool wrapsAt(int width) const;
    //! Where wrapped lines sit across the label (left by default).
    void setAlignment(Qt::Alignment horizontal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wraps; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    //! The font and text drawn at the current width.
    std::pair<QFont, QString> fitted() const;
    //! The font shrunk by `factor`.
    QFont shrunkFont(double factor) const;
    //! The font a single line is drawn in at `width` [px].
    QFont fontFor(int width) const;
    void updateToolTip();

    QString m_text;
    double m_minimumFactor = 0.8;
    bool m_wraps = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QColor m_color;
};

//! Plain text that wraps at word boundaries and breaks a word only when it is
//! longer than a line (a long file name stays inside a narrow column). A
//! number keeps its unit and a unit is never split (ui::withUnitsKeptWhole).
class WrappingLabel : public QWidget {
    Q_OBJECT
public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setColor(const QColor& color);
    //! Alignment of the lines within the label (left and top by default).
    void setAlignment(Qt::Alignment alignment);
    //! A word wider than a line is shortened in its middle in place of being broken, and the
    //! whole text is the tool tip while one is (for a file path that must read as one piece).
    void setElidesLongWords(bool elides);
    //! The text as drawn at `width` [px].
    QString shownAt(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();

    QString m_text;
    QString m_shown;  //!< m_text with its units kept whole
    bool m_elidesLongWords = false;
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
};

}  // namespace hlm::app::ui
