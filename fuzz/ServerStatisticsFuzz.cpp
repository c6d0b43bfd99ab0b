// Fuzzes the reader of a server statistics answer as the administrator's
// server statistics view takes it (ServerStatisticsReader): the input is the
// answer body's UTF-8 text. A usable answer gives the core figures' text and
// every cell of the two mixer tables for every role, on the rows of the
// tables and one past each end. Anything but these is a fault: a crash, an
// exception, a sanitizer report, a core text whose last line is open, a
// validation cell that is no MetricsValidationType, a row of the tables
// without its name, or a figure that is no decimal 32-bit integer.

#include "core/StringConvert.h"
#include "logs/ServerStatisticsReader.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace
{
using OrvAdmin::Ui::MetricsModelRole;
using OrvAdmin::Ui::MetricsTableType;

void CheckCell(const QVariant& cell, int role, int row, int rows, MetricsTableType table)
{
    const bool inRange = row >= 0 && row < rows;
    switch (static_cast<MetricsModelRole>(role))
    {
    case MetricsModelRole::ValidationField:
        if (cell.typeId() != QMetaType::Int || cell.toInt() < 0 || cell.toInt() > 3)
            std::abort();
        return;
    case MetricsModelRole::Name:
        if (inRange && (cell.typeId() != QMetaType::QString || cell.toString().isEmpty()))
            std::abort();
        return;
    default:
        break;
    }
    // A counter is an int under every other role.
    if (table == MetricsTableType::CountersPeriod)
    {
        if (inRange ? cell.typeId() != QMetaType::Int : cell.isValid())
            std::abort();
        return;
    }
    switch (static_cast<MetricsModelRole>(role))
    {
    case MetricsModelRole::Avg:
    case MetricsModelRole::Min:
    case MetricsModelRole::Max:
    case MetricsModelRole::Steps:
    {
        if (!cell.isValid())
            return;
        bool ok = false;
        (void)cell.toString().toInt(&ok);
        if (!inRange || cell.typeId() != QMetaType::QString || !ok)
            std::abort();
        return;
    }
    default:
        if (cell.isValid())
            std::abort();
        return;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<OrvAdmin::Ui::ServerStatisticsAnswer> answer =
        OrvAdmin::Ui::ReadServerStatistics(Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!answer)
        return 0;
    if (!answer->coreText.isEmpty() && !answer->coreText.endsWith(QLatin1Char('\n')))
        std::abort();
    for (const MetricsTableType table :
         {MetricsTableType::StatisticsPeriod, MetricsTableType::CountersPeriod, MetricsTableType::StatisticsLifecycle})
    {
        const int rows = OrvAdmin::Ui::ServerMixerRowCount(table);
        for (int row = -1; row <= rows; ++row)
            for (int role = static_cast<int>(MetricsModelRole::EntryPtr);
                 role <= static_cast<int>(MetricsModelRole::VisualType) + 1; ++role)
            {
                const QVariant cell = OrvAdmin::Ui::ServerMixerCell(answer->mixer, role, row, table);
                if (table == MetricsTableType::StatisticsLifecycle)
                {
                    if (cell.isValid())
                        std::abort();
                    continue;
                }
                CheckCell(cell, role, row, rows, table);
            }
    }
    return 0;
}
