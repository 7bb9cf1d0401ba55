#pragma once
// One gas state of the last analysis as a titled box of seven label and value
// rows (temperature, pressure, Z, density, molar mass, k, Cp0).
#include <QGroupBox>

#include <vector>

#include "app/editors/GasPropertiesModel.h"

class QGridLayout;
class QLabel;

namespace hlm::app::editors {

class EOSStateCard : public QGroupBox {
    Q_OBJECT
public:
    explicit EOSStateCard(double scale, QWidget* parent = nullptr);

    void setState(const EOSCardInput& input);
    //! The rows as shown (tests, screenshots).
    std::vector<EOSCardRow> rows() const { return m_rows; }

private:
    double m_scale = 1.0;
    QGridLayout* m_grid = nullptr;
    std::vector<QLabel*> m_labels;
    std::vector<QLabel*> m_values;
    std::vector<EOSCardRow> m_rows;
};

}  // namespace hlm::app::editors
