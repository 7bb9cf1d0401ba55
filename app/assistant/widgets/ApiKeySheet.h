#pragma once
// The sheet in which the user enters, replaces or removes the API key and
// switches the deep model. Nothing is stored unless Save succeeds; a key the
// key store refuses is reported in the sheet and the sheet stays open.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace hlm::app::assistant {

class ApiKeyStorage;
class ChatClient;

class ApiKeySheet : public QDialog {
    Q_OBJECT
public:
    ApiKeySheet(ApiKeyStorage& keys, ChatClient& client, QWidget* parent = nullptr);

    //! Stores key and switch, then closes; on a refused key shows why and stays open.
    void save();

    QLineEdit* keyField() const { return m_key; }
    QCheckBox* deepModelSwitch() const { return m_deep; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString errorText() const;
    //! The line under the title: where the key is kept, or that it cannot be.
    QString noteText() const;
    QLabel* noteLabel() const { return m_note; }
    QLabel* errorLabel() const { return m_error; }

private:
    void updateModelLine();
    void fitHeight();

    ApiKeyStorage& m_keys;
    ChatClient& m_client;
    QLineEdit* m_key = nullptr;
    QCheckBox* m_deep = nullptr;
    QLabel* m_modelLine = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace hlm::app::assistant
