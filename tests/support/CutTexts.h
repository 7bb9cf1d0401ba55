#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "app/ui/PlainText.h"

namespace hlm::test {

//! The widest blank-separated word of `text` in `font` [px].
inline int widestWordWidth(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("[ \\n]")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

//! Whether `text` laid out at `width` [px] in `font` ends a line on a figure and starts the next with
//! its unit ("1383.89 ⏎ Hz").
inline bool numberApartFromUnit(const QString& text, const QFont& font, int width) {
    static const QRegularExpression figureLast(QStringLiteral("(^|\\s)[+−-]?\\d+([.,]\\d+)?$"));
    // A unit: a short word ("Hz", "кВт", "°C", "%") or one with a slash or a power ("m/s", "Нм³/мин").
    static const QRegularExpression unitFirst(
        QStringLiteral("^([\\p{L}°%µ]{1,3}|[\\p{L}°µ]\\S*[/³²]\\S*)([\\s).,;]|$)"));
    const QStringList lines = app::ui::laidOutLines(text, font, width);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (figureLast.match(lines[i - 1].trimmed()).hasMatch() && unitFirst.match(lines[i].trimmed()).hasMatch())
            return true;
    }
    return false;
}

//! Every shown text under `root` that the user cannot read whole, each as "kind \"text\": why":
//! a one-line label or button narrower than its text, a wrapped label broken inside a word or between
//! a number and its unit or shorter than its lines, a shrinking label cut short or drawn below its font.
inline QStringList cutTexts(const QWidget& root) {
    QStringList found;
    const auto note = [&](const char* kind, const QString& text, const QString& why) {
        found << QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(kind), text.left(60), why);
    };
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->text().isEmpty() || !label->pixmap().isNull()) continue;
        const int room = label->contentsRect().width() - 2 * label->margin();
        if (label->wordWrap()) {
            if (numberApartFromUnit(label->text(), label->font(), room))
                note("wrapped", label->text(), QStringLiteral("a number apart from its unit at %1 px").arg(room));
            if (widestWordWidth(label->text(), label->font()) > room)
                note("wrapped", label->text(), QStringLiteral("a word wider than %1 px").arg(room));
            if (label->height() < label->heightForWidth(label->width()))
                note("wrapped", label->text(), QStringLiteral("%1 px high, needs %2").arg(label->height()).arg(label->heightForWidth(label->width())));
        } else if (label->toolTip().isEmpty() && label->width() < label->sizeHint().width()) {
            note("label", label->text(), QStringLiteral("%1 px wide, needs %2").arg(label->width()).arg(label->sizeHint().width()));
        }
    }
    for (const QPushButton* button : root.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&root) || button->text().isEmpty()) continue;
        if (button->width() < button->sizeHint().width())
            note("button", button->text(), QStringLiteral("%1 px wide, needs %2").arg(button->width()).arg(button->sizeHint().width()));
    }
    for (const app::ui::ShrinkingLabel* label : root.findChildren<app::ui::ShrinkingLabel*>()) {
        if (!label->isVisibleTo(&root) || label->text().isEmpty()) continue;
        if (!label->toolTip().isEmpty()) note("shrinking", label->text(), QStringLiteral("cut"));
        if (label->wrapsAt(label->width()) && widestWordWidth(label->text(), label->font()) > label->width())
            note("shrinking", label->text(), QStringLiteral("a word wider than %1 px").arg(label->width()));
        else if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width() && !label->wrapsAt(label->width()))
            note("shrinking", label->text(), QStringLiteral("drawn below its size at %1 px").arg(label->width()));
    }
    for (const app::ui::WrappingLabel* label : root.findChildren<app::ui::WrappingLabel*>()) {
        if (!label->isVisibleTo(&root) || label->text().isEmpty()) continue;
        if (widestWordWidth(label->text(), label->font()) > label->width() && label->toolTip().isEmpty())
            note("wrapping", label->text(), QStringLiteral("a word wider than %1 px").arg(label->width()));
        if (label->height() < label->heightForWidth(label->width()))
            note("wrapping", label->text(), QStringLiteral("%1 px high, needs %2").arg(label->height()).arg(label->heightForWidth(label->width())));
    }
    return found;
}

}  // namespace hlm::test

