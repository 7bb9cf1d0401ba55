#pragma once
// The Gas properties tab: the suction and discharge states of the last
// analysis (with the parameters of the stage that analysis belongs to), the Z
// factor against pressure by both equations of state, and the mixture's
// components with their critical data. It changes nothing.
#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

#include "app/editors/GasPropertiesModel.h"
#include "app/ui/UiScale.h"

class QGroupBox;
class QLabel;
class QScrollArea;
class QTableView;
class QVBoxLayout;


namespace hlm::app {
class LanguageState;
class ProjectStore;
}
namespace hlm::app::ui {
class EmptyState;
}
namespace hlm::app::charts {
class ChartView;
}

namespace hlm::app::editors {

class EOSStateCard;

//! The component table: one row per mixture entry.
class GasComponentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Component = 0, MolPercent, Tc, Pc, Omega, MW, Count };

    explicit GasComponentTableModel(QObject* parent = nullptr);
    void setRows(std::vector<ComponentRow> rows, double scale);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ComponentRow> m_rows;
    double m_scale = 1.0;
};

class GasPropertiesView : public QWidget, public ui::ScaleAware {
    Q_OBJECT
public:
    GasPropertiesView(ProjectStore& store, LanguageState& language, QWidget* parent = nullptr);

    void applyScale(double scale) override;
    //! Follows the store; the Z curve is recomputed only for a new mixture or temperature.
    void refresh();

    //! @name For tests and screenshots
    //! @{
    bool showsPlaceholder() const;
    bool showsWarning() const;
    //! The note that a failed run left the results of the run before.
    bool showsStaleNote() const;
    const EOSStateCard* suctionCard() const { return m_suctionCard; }
    const EOSStateCard* dischargeCard() const { return m_dischargeCard; }
    const ZCurveCache& curveCache() const { return m_cache; }
    //! Points currently drawn per series.
    int plottedPointCount() const;
    double plottedTemperatureK() const { return m_plottedTemperatureK; }
    const GasComponentTableModel* componentModel() const { return m_tableModel; }
    //! @}

private:
    void build();
    void updateChart(const std::vector<ZPoint>& points);

    ProjectStore& m_store;
    double m_scale = 1.0;
    QScrollArea* m_scroll = nullptr;
    ui::EmptyState* m_empty = nullptr;
    QWidget* m_warning = nullptr;
    QWidget* m_staleNote = nullptr;
    QWidget* m_cards = nullptr;
    EOSStateCard* m_suctionCard = nullptr;
    EOSStateCard* m_dischargeCard = nullptr;
    QGroupBox* m_chartBox = nullptr;
    charts::ChartView* m_chartView = nullptr;
    QGroupBox* m_tableBox = nullptr;
    QTableView* m_table = nullptr;
    GasComponentTableModel* m_tableModel = nullptr;
    ZCurveCache m_cache;
    std::size_t m_plottedComputation = 0;
    double m_plottedTemperatureK = 0.0;
};

}  // namespace hlm::app::editors
