/*
 * Marks a widget with a reason and undoes the mark, keeping the reason and the earlier tooltip as
 * dynamic properties on the widget itself, so no separate list of marked fields is needed.
 */
#include "app/ui/RefusedMark.h"

#include <QByteArray>
#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include "app/ui/Colors.h"

namespace hlm::app::ui {

namespace {

constexpr const char* kReasonProperty = "refusedInputReason";
constexpr const char* kTooltipProperty = "tooltipBeforeRefusal";

}  // namespace

void markRefusedInput(QWidget* field, const QString& reason) {
    if (field == nullptr || reason == refusedInputReason(field)) return;
    // Runs before the new reason is stored and only for an unmarked field. When one reason
    // replaces another, the tooltip already shows the old reason, and saving it would lose the
    // field's own.
    if (refusedInputReason(field).isEmpty()) field->setProperty(kTooltipProperty, field->toolTip());
    field->setProperty(kReasonProperty, reason);
    field->setToolTip(reason.isEmpty() ? field->property(kTooltipProperty).toString() : reason);
    // The frame is the only style sheet a marked field carries; the nearest Qt class names it.
    const QMetaObject* qtClass = field->metaObject();
    while (qtClass->superClass() && QByteArray(qtClass->className()).contains(':')) qtClass = qtClass->superClass();
    // Replaces the field's whole style sheet.
    field->setStyleSheet(reason.isEmpty() ? QString()
                                          : QStringLiteral("%1 { border: 2px solid %2; border-radius: 3px; }")
                                                .arg(QString::fromLatin1(qtClass->className()),
                                                     colors::css(colors::bad())));
}

QString refusedInputReason(const QWidget* field) {
    return field ? field->property(kReasonProperty).toString() : QString();
}

}  // namespace hlm::app::ui
