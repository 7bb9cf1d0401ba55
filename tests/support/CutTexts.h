#pragma once

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "app/ui/MetricCard.h"
#include "app/ui/PlainText.h"
#include "app/ui/QuantityText.h"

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

//! Each metric card under `root` showing a withheld figure ("not computed — <reason>") whose reason is
//! drawn larger than the card's caption, or whose texts reach past the card's lower edge, as
//! "card \"caption\": why".
inline QStringList withheldReasonsNotAtCaptionSize(const QWidget& root) {
    QStringList found;
    for (const app::ui::MetricCard* card : root.findChildren<app::ui::MetricCard*>()) {
        if (!card->isVisibleTo(&root)) continue;
        const std::optional<app::ui::WithheldText> withheld = app::ui::withheldText(card->value());
        if (!withheld) continue;
        const auto note = [&](const QString& why) { found << QStringLiteral("card \"%1\": %2").arg(card->label(), why); };
        int captionPx = 0;
        std::vector<std::pair<QString, const QWidget*>> texts;
        for (const app::ui::ShrinkingLabel* text : card->findChildren<app::ui::ShrinkingLabel*>()) {
            if (text->text() == card->label()) captionPx = QFontInfo(text->font()).pixelSize();
            texts.emplace_back(text->text(), text);
        }
        for (const app::ui::WrappingLabel* text : card->findChildren<app::ui::WrappingLabel*>()) texts.emplace_back(text->text(), text);
        for (const QLabel* text : card->findChildren<QLabel*>()) texts.emplace_back(text->text(), text);
        for (const auto& [text, widget] : texts) {
            if (!widget->isVisibleTo(card) || text.isEmpty()) continue;
            const int px = QFontInfo(widget->font()).pixelSize();
            if (text.contains(withheld->reason) && px > captionPx)
                note(QStringLiteral("the reason at %1 px beside a %2 px caption").arg(px).arg(captionPx));
            const int bottom = widget->mapTo(card, QPoint(0, widget->height())).y();
            if (bottom > card->height())
                note(QStringLiteral("\"%1\" reaches %2 px down a %3 px card").arg(text.left(30)).arg(bottom).arg(card->height()));
        }
    }
    return found;
}

}  // namespace hlm::test

