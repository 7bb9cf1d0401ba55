#pragma once
// The collapsible upper block of the Parameters tab: gas mixture, project
// information, driver and service conditions. Every field lives in the first
// stage's record (or, for the mixture, in the project); other stages are
// never written here.
#include <QWidget>

#include <functional>
#include <vector>

#include "core/model/CompressorParams.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QHBoxLayout;

namespace hlm::app {
class ProjectStore;
}

namespace hlm::app::editors {

class CommitLineEdit;
class GasMixtureEditor;

class SharedSection : public QWidget {
    Q_OBJECT
public:
    explicit SharedSection(ProjectStore& store, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    //! Follows the store; fields the user is typing in are left alone.
    void refresh();
    //! Labels in the current language, sizes at the scale; the expanded flag stays.
    void rebuild(double scale);

    //! @name For tests and screenshots
    //! @{
    GasMixtureEditor* mixtureEditor() const { return m_mixture; }
    QLineEdit* textField(const QString& fieldName) const;
    CommitLineEdit* numberField(const QString& fieldName) const;
    QToolButton* picker(const QString& fieldName) const;
    QCheckBox* checkBox(const QString& fieldName) const;
    QWidget* headerButton() const { return m_header; }
    //! @}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TextField {
        QLineEdit* edit = nullptr;
        std::function<std::string(const model::CompressorParams&)> get;
    };
    struct NumberField {
        CommitLineEdit* edit = nullptr;
        double model::CompressorParams::*field = nullptr;
    };
    struct Picker {
        QToolButton* button = nullptr;
        std::function<std::string(const model::CompressorParams&)> text;
    };
    struct Check {
        QCheckBox* box = nullptr;
        bool model::CompressorParams::*field = nullptr;
    };

    QWidget* buildColumn(const QString& title, int minWidth);
    //! A caption of `captionWidth` points and a new `Field` on one line of the column.
    template <class Field>
    Field* addCaptionedRow(QWidget* column, const QString& label, int captionWidth);
    void addTextRow(QWidget* column, const QString& label, const char* name,
                    std::string model::CompressorParams::*field);
    void addNumberRow(QWidget* column, const QString& label, const char* name, double model::CompressorParams::*field);
    template <class E>
    void addPickerRow(QWidget* column, const QString& label, const char* name, E model::CompressorParams::*field);
    void addCheck(QHBoxLayout* line, const QString& label, const char* name, bool model::CompressorParams::*field);
    void writeFirstStage(const std::function<void(model::CompressorParams&)>& change);
    void updateHeader();

    ProjectStore& m_store;
    double m_scale = 1.0;
    bool m_expanded = true;
    QWidget* m_header = nullptr;
    QLabel* m_chevron = nullptr;
    QLabel* m_headerTitle = nullptr;
    QLabel* m_headerHint = nullptr;
    QWidget* m_content = nullptr;
    GasMixtureEditor* m_mixture = nullptr;
    std::vector<TextField> m_texts;
    std::vector<NumberField> m_numbers;
    std::vector<Picker> m_pickers;
    std::vector<Check> m_checks;
};

}  // namespace hlm::app::editors
