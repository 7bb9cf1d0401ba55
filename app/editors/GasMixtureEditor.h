#pragma once
// The gas-mixture column of the shared section: one row per entry with its
// mole percentage, the sum line (green near 100, orange otherwise), Normalize
// and the add-gas menu over the whole gas database.
#include <QWidget>

#include <vector>

#include "core/util/Uuid.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace hlm::app {
class ProjectStore;
}

namespace hlm::app::editors {

class CommitLineEdit;

class GasMixtureEditor : public QWidget {
    Q_OBJECT
public:
    explicit GasMixtureEditor(ProjectStore& store, double scale, QWidget* parent = nullptr);

    //! Follows the store's mixture: new rows when entries come or go, values in place otherwise.
    void refresh();
    //! Labels in the current language.
    void retranslate();
    //! Sizes at `scale`, in place: rows and typed text stay.
    void applyScale(double scale);

    //! @name For tests and screenshots
    //! @{
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    CommitLineEdit* percentField(int row) const;
    QLabel* sumValueLabel() const { return m_sumValue; }
    QPushButton* normalizeButton() const { return m_normalize; }
    QToolButton* addGasButton() const { return m_addGas; }
    //! @}

private:
    struct Row {
        util::Uuid id;
        QLabel* formula = nullptr;
        QLabel* name = nullptr;
        CommitLineEdit* percent = nullptr;
        QLabel* unit = nullptr;
    };

    void rebuildRows();
    void styleRow(Row& row) const;
    void commitPercent(const util::Uuid& id, const QString& text);
    void normalize();
    void addComponent(const QString& componentID);

    ProjectStore& m_store;
    double m_scale = 1.0;
    QLabel* m_title = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<Row> m_rows;
    QLabel* m_sumCaption = nullptr;
    QLabel* m_sumValue = nullptr;
    QPushButton* m_normalize = nullptr;
    QToolButton* m_addGas = nullptr;
};

}  // namespace hlm::app::editors
