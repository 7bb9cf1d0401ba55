#pragma once
// The interface scale as an inherited value of the widget tree: the main window
// sets it on itself, every widget inside it reads it by walking up its parents
// (never past a window), and a widget outside that tree (the settings window,
// report pages) reads 1.0.
// Screens multiply their nominal font and fixed frame sizes by it.
#include <QWidget>

namespace hlm::app::ui {

//! The key under which the scale is kept on a widget (a dynamic property).
struct UIScaleKey {
    static constexpr const char* kProperty = "hlmUiScale";
    static constexpr double kDefaultValue = 1.0;
};

//! The scale set on `widget` or its nearest ancestor within the same window;
//! 1.0 when none sets it (or when the value held is not a finite positive number).
double uiScale(const QWidget* widget);

//! Sets the scale for `root` and everything below it.
void setUiScale(QWidget* root, double scale);

//! A widget that follows a change of the scale in place. Screens that do not
//! implement it are created anew by the main window when the scale changes.
class ScaleAware {
public:
    virtual ~ScaleAware() = default;
    //! Called after the scale above the widget changed to `scale`.
    virtual void applyScale(double scale) = 0;
};

//! A widget made anew on a scale change that hands over what the user has typed
//! and not yet sent, so a zoom step never loses it.
class KeepsDraft {
public:
    virtual ~KeepsDraft() = default;
    virtual QString draft() const = 0;
    virtual void setDraft(const QString& text) = 0;
};

//! A nominal length (72-dpi points) at the given scale, in whole pixels (at least 1).
int scaled(double nominal, double scale);

//! A scroll position [px] carried from one scale to another, so the same part
//! of a page stays in view after a zoom step; never below 0.
int scrollPositionAtScale(int position, double fromScale, double toScale);

}  // namespace hlm::app::ui
