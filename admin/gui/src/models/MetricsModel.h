#pragma once
// The table behind a metrics view: the statistics or counters of a device
// (client or server side) or of the servers. It holds no values: it
// describes the columns of its table type and asks its source for the rows
// and every cell; new metrics from the source reset it. GUI thread only.

#include "models/IBaseItemModel.h"
#include "models/IMetricsSource.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtCore/QProperty>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace OrvAdmin::Ui
{
class MetricsModel : public QAbstractTableModel, public IBaseItemModel
{
    Q_OBJECT
    QML_ELEMENT
    // Q_INTERFACES for a QML element: it implements the interface and is
    // not one itself.
    QML_IMPLEMENTS_INTERFACES(OrvAdmin::Ui::IBaseItemModel)
    // {"name", "role", "title"} per column.
    Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)
    Q_PROPERTY(OrvAdmin::Ui::IMetricsSource* metricsSource READ metricsSource WRITE setMetricsSource NOTIFY
                   metricsSourceChanged)
    Q_PROPERTY(OrvAdmin::Ui::MetricsTableType tableType READ tableType WRITE setTableType NOTIFY tableTypeChanged)
    Q_PROPERTY(
        OrvAdmin::Ui::MetricsSide metricsSide READ metricsSide WRITE setMetricsSide NOTIFY metricsSideChanged)

public:
    explicit MetricsModel(QObject* parent = nullptr);
    ~MetricsModel() override;

    QVariantList allColumns();
    QBindable<QVariantList> bindableAllColumns();
    IMetricsSource* metricsSource() const { return m_source; }
    void setMetricsSource(IMetricsSource* source);
    MetricsTableType tableType() const { return m_tableType; }
    // Chooses the column set: statistics or counters.
    void setTableType(MetricsTableType type);
    MetricsSide metricsSide() const { return m_side; }
    void setMetricsSide(MetricsSide side);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const ColumnDescriptors& getColumnDescriptors() const override { return m_columns; }
    QBindable<QVariantList> bindableAvailableColumns() override { return bindableAllColumns(); }
    QAbstractItemModel* getItemModel() override { return this; }
    // The table shows no entries.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase*) const override { return {}; }

Q_SIGNALS:
    void metricsSourceChanged();
    void tableTypeChanged();
    void metricsSideChanged();

private:
    void OnDeviceMetricsReceived();
    void SetColumns(ColumnDescriptors columns);
    void StoreAllColumns();

    QPointer<IMetricsSource> m_source;
    MetricsTableType m_tableType = MetricsTableType::StatisticsPeriod;
    MetricsSide m_side = MetricsSide::Client;
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_allColumns;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui
