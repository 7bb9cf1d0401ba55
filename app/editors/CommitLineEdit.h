#pragma once
// A line edit that hands its text over only when the user changed it: Return,
// or leaving the field after typing. Tabbing through untouched fields never
// writes the rounded display text back, and a refresh from the store never
// overwrites what the user is typing.
#include <QLineEdit>
#include <QString>

namespace hlm::app::editors {

class CommitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CommitLineEdit(QWidget* parent = nullptr);

    //! Shows a stored value, unless the user has typed since the last value was shown.
    void showValue(const QString& text);
    //! The user has typed something not yet committed.
    bool isEditing() const { return isModified(); }
    //! Drops the typed text and shows the last stored value again.
    void revert();

signals:
    //! The user finished an edit; the text is theirs, not yet checked.
    void committed(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finishEditing();

    QString m_shown;
};

}  // namespace hlm::app::editors
