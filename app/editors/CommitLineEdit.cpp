#include "app/editors/CommitLineEdit.h"

#include <QKeyEvent>

namespace hlm::app::editors {

CommitLineEdit::CommitLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::editingFinished, this, &CommitLineEdit::finishEditing);
}

void CommitLineEdit::showValue(const QString& text) {
    m_shown = text;
    if (isModified()) return;
    if (this->text() != text) setText(text);  // setText also clears the modified flag
}

void CommitLineEdit::revert() {
    setText(m_shown);
}

void CommitLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isModified()) {
        revert();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CommitLineEdit::finishEditing() {
    if (!isModified()) return;
    setModified(false);
    const QString typed = text();
    // Typed back to exactly what was shown: nothing was edited, and committing
    // the rounded text would change the stored value.
    if (typed == m_shown) return;
    emit committed(typed);
    // The owner stores the value and shows the stored text; when it refuses the
    // text, nothing changes in the store and the field goes back to it.
    if (text() == typed && typed != m_shown) setText(m_shown);
}

}  // namespace hlm::app::editors
