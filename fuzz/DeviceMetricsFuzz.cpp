// Fuzzes the device metrics answer ("/api/device/" + id + "/metrics") as the
// administrator reads and shows it: the record's reader (RestApi::
// DeviceMetrics), which may refuse a text with the JSON::Exception it names,
// and every cell of the device metrics view's tables (DeviceMetricsCells)
// for both sides, every table and role, on the rows of the tables and one
// past each end. The input is the answer's UTF-8 text. Anything else is a
// fault: a crash, another exception, a sanitizer report, a cell of a side
// the answer has not, a validation cell that is no MetricsValidationType, a
// row without its name, or a figure that is no text. (A record need not
// equal itself: one with fewer than two bit rates of its receiver never
// compares equal.)

#include "RecordFuzz.h"
#include "logs/DeviceMetricsCells.h"
#include "rest_api/DeviceMetrics.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
using OrvAdmin::Ui::MetricsModelRole;
using OrvAdmin::Ui::MetricsSide;
using OrvAdmin::Ui::MetricsTableType;

void CheckCell(const QVariant& cell, int role, bool inRange)
{
    switch (static_cast<MetricsModelRole>(role))
    {
    case MetricsModelRole::ValidationField:
        if (cell.typeId() != QMetaType::Int || cell.toInt() < 0 || cell.toInt() > 3)
            std::abort();
        return;
    case MetricsModelRole::Name:
        if (cell.typeId() != QMetaType::QString || (inRange && cell.toString().isEmpty()))
            std::abort();
        return;
    default:
        if (cell.isValid() && (!inRange || cell.typeId() != QMetaType::QString))
            std::abort();
        return;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JSON::Value value;
    if (!JSON::ParseUtf8Text(std::string_view(reinterpret_cast<const char*>(data), size), value))
        return 0;
    RestApi::DeviceMetrics metrics;
    if (!fuzzrecords::Read(metrics, value, fuzzrecords::Throws::Allowed))
        return 0;
    for (const MetricsSide side : {MetricsSide::Client, MetricsSide::Server, MetricsSide::ServerA})
    {
        const bool hasSide = side == MetricsSide::Server || (side == MetricsSide::Client && metrics.clientSideState);
        for (const MetricsTableType table : {MetricsTableType::StatisticsPeriod, MetricsTableType::StatisticsLifecycle,
                                             MetricsTableType::CountersPeriod, MetricsTableType::CountersLifecycle})
        {
            const int rows = OrvAdmin::Ui::DeviceMetricsRowCount(table);
            for (int row = -1; row <= rows; ++row)
                for (int role = static_cast<int>(MetricsModelRole::EntryPtr);
                     role <= static_cast<int>(MetricsModelRole::VisualType) + 1; ++role)
                {
                    const QVariant cell = OrvAdmin::Ui::DeviceMetricsCell(metrics, role, row, table, side);
                    if (!hasSide || table == MetricsTableType::StatisticsLifecycle)
                    {
                        if (cell.isValid())
                            std::abort();
                        continue;
                    }
                    CheckCell(cell, role, row >= 0 && row < rows);
                }
        }
    }
    return 0;
}
