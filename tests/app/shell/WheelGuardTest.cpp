// A wheel turned over a picker that has no focus moves the page and leaves the
// picker's value; a picker the user has focused takes the wheel as usual.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <array>
#include <functional>

#include "app/ui/WheelGuard.h"
#include "support/Wheel.h"

namespace hlm::app::ui {
namespace {

//! A short page scrolled to its top, holding one picker of each kind above tall content.
struct PickerPage {
    QScrollArea area;
    QWidget* content = new QWidget;
    QComboBox* combo = new QComboBox(content);
    QSpinBox* spin = new QSpinBox(content);
    QDoubleSpinBox* doubleSpin = new QDoubleSpinBox(content);
    QSlider* slider = new QSlider(Qt::Horizontal, content);

    PickerPage() {
        guardPickersFromStrayWheel();
        auto* column = new QVBoxLayout(content);
        combo->addItems({QStringLiteral("Full grid"), QStringLiteral("Sobol"), QStringLiteral("Third")});
        combo->setCurrentIndex(1);
        spin->setValue(50);
        doubleSpin->setValue(50.0);
        slider->setRange(0, 100);
        slider->setValue(50);
        for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(spin),
                           static_cast<QWidget*>(doubleSpin), static_cast<QWidget*>(slider)})
            column->addWidget(w);
        column->addSpacing(3000);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        area.show();
        area.activateWindow();
    }
    //! What each picker holds, in one comparable record.
    std::array<double, 4> values() const {
        return {double(combo->currentIndex()), double(spin->value()), doubleSpin->value(), double(slider->value())};
    }
};

TEST(WheelGuard, PickersWithoutFocusLeaveTheirValueAndTheTurnScrollsThePage) {
    PickerPage page;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page.area));
    const std::array<double, 4> before = page.values();
    QScrollBar* bar = page.area.verticalScrollBar();
    for (QWidget* picker : page.content->findChildren<QWidget*>()) {
        if (!isWheelPicker(*picker)) continue;
        SCOPED_TRACE(picker->metaObject()->className());
        EXPECT_NE(picker->focusPolicy() & Qt::WheelFocus, static_cast<int>(Qt::WheelFocus))
            << "a turn would hand it the focus";
        bar->setValue(0);
        picker->clearFocus();  // the window hands its first field the focus when it opens
        hlm::test::turnWheelOver(*picker, 1);
        EXPECT_FALSE(picker->hasFocus());
        EXPECT_GT(bar->value(), 0) << "the page scrolls instead";
    }
    EXPECT_EQ(page.values(), before);
}

TEST(WheelGuard, AFocusedPickerTakesTheWheel) {
    PickerPage page;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.area));
    struct Case {
        const char* name;
        QWidget* picker;
        std::function<double()> value;
    };
    const Case cases[] = {
        {"combo", page.combo, [&] { return double(page.combo->currentIndex()); }},
        {"spin", page.spin, [&] { return double(page.spin->value()); }},
        {"slider", page.slider, [&] { return double(page.slider->value()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.picker->setFocus();
        ASSERT_TRUE(c.picker->hasFocus());
        const double before = c.value();
        hlm::test::turnWheelOver(*c.picker, 1);
        EXPECT_NE(c.value(), before);
    }
}

TEST(WheelGuard, ScrollBarsAreNoPickers) {
    QScrollBar bar;
    QSlider slider;
    EXPECT_FALSE(isWheelPicker(bar));
    EXPECT_TRUE(isWheelPicker(slider));
}

}  // namespace
}  // namespace hlm::app::ui
