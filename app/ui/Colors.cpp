/*
 * Resolves colours by meaning at the moment they are asked for. The fixed hues come as a pair, one
 * for a dark application window and one for a light one, while text and card shades are mixed from
 * palette colours. Nothing is stored here, so after a theme change a caller has to ask again.
 * resolveColor maps the roles of the display models onto these functions and adds the opacity;
 * setTextColor and css pass a finished colour on to widgets and style sheets.
 */
#include "app/ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>

#include "core/util/Format.h"

namespace hlm::app::ui::colors {

namespace {

// `t` is the share of `b`: 0 gives `a`, 1 gives `b`. Alpha is not carried over, so the result is
// opaque.
QColor blend(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

// A window colour of less than half lightness counts as a dark theme.
bool darkPalette() { return QApplication::palette().color(QPalette::Window).lightnessF() < 0.5; }

}  // namespace

QColor good() { return darkPalette() ? QColor(0x32, 0xd7, 0x4b) : QColor(0x28, 0xa7, 0x45); }
QColor marginal() { return darkPalette() ? QColor(0xff, 0x9f, 0x0a) : QColor(0xf0, 0x8c, 0x00); }
QColor bad() { return darkPalette() ? QColor(0xff, 0x45, 0x3a) : QColor(0xdc, 0x35, 0x2f); }
QColor accent() { return QApplication::palette().color(QPalette::Highlight); }
QColor assistant() { return purple(); }
QColor purple() { return darkPalette() ? QColor(0xbf, 0x5a, 0xf2) : QColor(0x8e, 0x44, 0xad); }
QColor pink() { return darkPalette() ? QColor(0xff, 0x37, 0x5f) : QColor(0xd6, 0x33, 0x84); }
QColor teal() { return darkPalette() ? QColor(0x40, 0xc8, 0xe0) : QColor(0x00, 0x8c, 0x9e); }
QColor caution() { return darkPalette() ? QColor(0xff, 0xd6, 0x0a) : QColor(0xd4, 0xa7, 0x00); }
QColor suction() { return darkPalette() ? QColor(0x40, 0x9c, 0xff) : QColor(0x1f, 0x6f, 0xd6); }
// Shares the orange of marginal(), so a change there also recolours discharge values and
// ColorRole::Orange.
QColor discharge() { return marginal(); }
QColor cyan() { return darkPalette() ? QColor(0x64, 0xd2, 0xff) : QColor(0x00, 0xa0, 0xc8); }
QColor indigo() { return darkPalette() ? QColor(0x5e, 0x5c, 0xe6) : QColor(0x58, 0x56, 0xd6); }
QColor mint() { return darkPalette() ? QColor(0x63, 0xe6, 0xe2) : QColor(0x00, 0xb3, 0xa4); }

QColor secondaryText() {
    const QPalette p = QApplication::palette();
    // Black text on a white window gives 0.4 in each channel, a dark grey; tertiaryText's 0.6 lies
    // nearer the window and looks fainter.
    return blend(p.color(QPalette::WindowText), p.color(QPalette::Window), 0.4);
}

QColor tertiaryText() {
    const QPalette p = QApplication::palette();
    return blend(p.color(QPalette::WindowText), p.color(QPalette::Window), 0.6);
}

QColor cardBackground() {
    const QPalette p = QApplication::palette();
    return blend(p.color(QPalette::Window), p.color(QPalette::Base), 0.6);
}

QColor risk(int level) {
    switch (level) {
        case 0: return good();
        case 1: return marginal();
        case 2: return bad();
        default: return secondaryText();
    }
}

QString riskMarker(int level) {
    switch (level) {
        case 0: return QStringLiteral("✓");
        case 1: return QStringLiteral("⚠");
        case 2: return QStringLiteral("❗");
        default: return {};
    }
}

QString css(const QColor& color) {
    // An opaque colour takes the short form. Otherwise alpha is written as 0 to 255, not as a
    // fraction: black at alpha 128 becomes "rgba(0,0,0,128)".
    if (color.alpha() == 255) return color.name(QColor::HexRgb);
    return QString::fromStdString(
        util::sprintf("rgba(%d,%d,%d,%d)", color.red(), color.green(), color.blue(), color.alpha()));
}

}  // namespace hlm::app::ui::colors

namespace hlm::app::ui {

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette pal = widget->palette();
    // Without a colour group, setColor covers all of them, so a disabled widget shows this colour
    // too instead of a greyed one.
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::ButtonText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

QColor resolveColor(ColorRole role, double opacity, ColorPalette palette) {
    const bool light = palette == ColorPalette::Light;
    QColor c;
    // There is no default case: a role added to ColorRole without a line here would leave `c` an
    // invalid colour.
    switch (role) {
        case ColorRole::Blue: c = colors::suction(); break;
        case ColorRole::Orange: c = colors::discharge(); break;
        case ColorRole::Teal: c = colors::teal(); break;
        case ColorRole::Purple: c = colors::purple(); break;
        case ColorRole::Pink: c = colors::pink(); break;
        case ColorRole::Green: c = colors::good(); break;
        case ColorRole::Yellow: c = colors::caution(); break;
        case ColorRole::Red: c = colors::bad(); break;
        case ColorRole::Primary:
            // The two text roles take fixed dark greys for Light, so text stays dark on a page
            // even under a dark desktop theme.
            c = light ? QColor(0x1d, 0x1d, 0x1f) : QApplication::palette().color(QPalette::WindowText);
            break;
        case ColorRole::Secondary: c = light ? QColor(0x6e, 0x6e, 0x73) : colors::secondaryText(); break;
        case ColorRole::Cyan: c = colors::cyan(); break;
        case ColorRole::Indigo: c = colors::indigo(); break;
        case ColorRole::Mint: c = colors::mint(); break;
        case ColorRole::Accent: c = colors::accent(); break;
    }
    // Replaces the colour's own alpha rather than multiplying it; an opacity of 1.7 is taken as 1.
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

}  // namespace hlm::app::ui
