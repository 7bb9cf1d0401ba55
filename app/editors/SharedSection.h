#pragma once
// The collapsible upper block of the Parameters tab: gas mixture, project
// information, driver and service conditions. Every field lives in the first
// stage's record (or, for the mixture, in the project); other stages are
// never written here.
#include <QWidget>

#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "core/l10n/L10n.h"
#include "core/model/CompressorParams.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QHBoxLayout;

namespace hlm::app {
class LanguageState;
class ProjectStore;
}  // namespace hlm::app

namespace hlm::app::editors {

class CommitLineEdit;
class GasMixtureEditor;

class SharedSection : public QWidget {
    Q_OBJECT
public:
    //! Built once; a language or scale change relabels and resizes the fields in
    //! place, so text typed but not yet confirmed stays in its field.
    SharedSection(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    //! Follows the store; fields the user is typing in are left alone.
    void refresh();
    //! Sizes at `scale`, in place.
    void applyScale(double scale);
    //! Labels in the current language, in place.
    void retranslate();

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
        int maxChars = 0;  //!< the bound a project file keeps for this member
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

    //! A caption from the string table, or an English literal.
    using Caption = std::variant<l10n::L10n, QString>;

    //! Runs now-and-at-every-scale-change work: fonts and sizes at m_scale.
    void onScale(std::function<void()> step);
    QFrame* verticalDivider(QWidget* parent);
    QWidget* buildColumn(const QString& title, int usualWidth);
    QWidget* buildColumn(l10n::L10n title, int usualWidth);
    QWidget* buildColumn(int usualWidth);
    //! A caption of `captionWidth` points and a new `Field` on one line of the column.
    template <class Field>
    Field* addCaptionedRow(QWidget* column, const Caption& label, int captionWidth);
    void addTextRow(QWidget* column, const Caption& label, const char* name,
                    std::string model::CompressorParams::*field);
    void addNumberRow(QWidget* column, l10n::L10n label, const char* name, double model::CompressorParams::*field);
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
    std::vector<std::pair<QLabel*, l10n::L10n>> m_localizedLabels;
    std::vector<std::function<void()>> m_scaleSteps;
};

}  // namespace hlm::app::editors
