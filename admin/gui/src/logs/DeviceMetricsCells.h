#pragma once
// The three tables of each side of the device metrics view (statistics for
// the period, counters for the period and for the lifecycle), read from a
// device metrics answer: the device metrics source holds the last answer
// and asks here for its cells. Plain functions of the record, with no Qt
// object behind them, so that a fuzz target calls them alone.

#include "qtsupport/UiEnums.h"

#include <QtCore/QVariant>

namespace RestApi
{
struct DeviceMetrics;
}

namespace OrvAdmin::Ui
{
// 8 rows of statistics for the period, 5 of each counters table, none of
// the others.
int DeviceMetricsRowCount(MetricsTableType tableType);
// The cell of a `MetricsModelRole`: the validation column an int
// `MetricsValidationType`, every other column a text; invalid for a side or
// table the answer has not, and where the answer lacks the figure.
QVariant DeviceMetricsCell(const RestApi::DeviceMetrics& metrics, int role, int row, MetricsTableType tableType,
                           MetricsSide side);
} // namespace OrvAdmin::Ui
