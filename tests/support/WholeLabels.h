#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QList>
#include <QStringList>
#include <QTest>

namespace hlm::test {

//! The texts of every label under `root`.
inline QStringList labelTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* l : root->findChildren<QLabel*>()) texts << l->text();
    return texts;
}

//! The labels shorter than their (wrapped) text at the width they got, each as
//! "text: width x height, needs height".
inline QStringList shortLabels(const QList<const QLabel*>& labels) {
    QStringList lines;
    for (const QLabel* label : labels) {
        const int needed = label->heightForWidth(label->width());
        if (label->height() >= needed) continue;
        lines << QStringLiteral("\"%1\": %2 x %3, needs %4")
                     .arg(label->text().left(40))
                     .arg(label->width())
                     .arg(label->height())
                     .arg(needed);
    }
    return lines;
}

//! Succeeds once every label has the height its lines need, waiting up to 5 s:
//! a wrapped label's height follows its width over a few passes of the event
//! loop, which a busy machine may take longer for than a fixed pause allows.
inline testing::AssertionResult labelsWhole(const QList<const QLabel*>& labels) {
    if (QTest::qWaitFor([&] { return shortLabels(labels).isEmpty(); }, 5000)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << shortLabels(labels).join(QLatin1Char('\n')).toStdString();
}

}  // namespace hlm::test
