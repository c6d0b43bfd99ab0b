#pragma once
// Where a metrics table gets its rows and cells: a device's metrics or the
// servers' statistics. It announces new metrics; the table then reads
// everything again. GUI thread only.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class IMetricsSource : public QObject
{
    Q_OBJECT
    QML_INTERFACE

public:
    using QObject::QObject;
    ~IMetricsSource() override = default;

    // The number of rows of a table.
    virtual int metricsRowCount(MetricsTableType tableType) const = 0;
    // The cell of `row` for a `MetricsModelRole` in a table and side;
    // invalid when there is none.
    virtual QVariant metricsData(int role, int row, MetricsTableType tableType, MetricsSide side) const = 0;

Q_SIGNALS:
    void metricsReceived();
};
} // namespace OrvAdmin::Ui

// The id ends in "admin.IMetricsSource": QML finds the interface by it.
#define OrvAdmin_Ui_IMetricsSource_iid "org.orvanel.admin.IMetricsSource"
Q_DECLARE_INTERFACE(OrvAdmin::Ui::IMetricsSource, OrvAdmin_Ui_IMetricsSource_iid)
