#pragma once
// The placeholder a screen shows when it has nothing to show yet: a quiet
// symbol, a title and an optional line below, centred in the space given.
#include <QWidget>

#include "app/ui/UiScale.h"

namespace hlm::app::ui {

class PlainLabel;

class EmptyState : public QWidget, public ScaleAware {
    Q_OBJECT
public:
    //! `symbol` names an icon of ui/Icons.h; the scale is read from `parent`.
    explicit EmptyState(const QString& title, const QString& message = {},
                        const QString& symbol = QStringLiteral("empty"), QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setMessage(const QString& message);
    QString title() const;
    QString message() const;

    void applyScale(double scale) override;

private:
    QString m_symbol;
    PlainLabel* m_icon = nullptr;
    PlainLabel* m_title = nullptr;
    PlainLabel* m_message = nullptr;
};

}  // namespace hlm::app::ui
