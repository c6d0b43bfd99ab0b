// Fuzzes the readers of the event-log query service's pages as the
// administrator's log models take them (setJsonData, and the system log's
// addJsonData): the first byte chooses the page (event log, connection
// statistics, audit, system log), the rest is the page's UTF-8 text, which
// the models get as the view's string. Every row of a page that is a JSON
// object is read, and each of its cells made for every role of its model
// and the next one, with the system log's messages as the error list gets
// them. Anything but these is a fault: a crash, an exception, a sanitizer
// report, a cell for a role the model has not, an event's buttons whose
// copied text is not their cell's texts joined, or a system log line whose
// server or level is none of the model's.

#include "logs/AuditRows.h"
#include "logs/ConnectionStatisticsRows.h"
#include "logs/EventLogRows.h"
#include "logs/LogTableSupport.h"
#include "logs/SystemLogRows.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{
using namespace OrvAdmin::Ui;

constexpr int kFirstRole = 256;

template <class Role> constexpr int RoleNumber(Role role)
{
    return static_cast<int>(role);
}

void ReadEventLog(const JSON::Value& page)
{
    // One set of words for the page, as the export takes them.
    EventLogTexts texts;
    for (const EventLogRecord& record : ReadEventLogPage(page))
    {
        for (int role = kFirstRole; role <= RoleNumber(LogsModelRole::EventId) + 1; ++role)
        {
            const QVariant cell = texts.Cell(record, role);
            if (cell.isValid() &&
                (role == RoleNumber(LogsModelRole::Id) || role >= RoleNumber(LogsModelRole::VisualType)))
                std::abort();
        }
        const QStringList buttons = texts.SlotTexts(record.connectionSlot, record.actualAbonentDeviceType);
        if (!record.connectionSlot.buttons.empty() &&
            buttons.size() != static_cast<qsizetype>(record.connectionSlot.buttons.size()))
            std::abort();
        if (texts.CellText(record, LogsModelRole::ConnectButton) != buttons.join(QStringLiteral("; ")))
            std::abort();
    }
}

void ReadConnectionStatistics(const JSON::Value& page)
{
    for (const StatisticsRecord& record : ReadStatisticsPage(page))
        for (int role = kFirstRole; role <= RoleNumber(StatisticsModelRole::VisualType) + 1; ++role)
        {
            const QVariant cell = ConnectionStatisticsCell(record, role);
            if (cell.isValid() &&
                (role == RoleNumber(StatisticsModelRole::Id) || role >= RoleNumber(StatisticsModelRole::VisualType)))
                std::abort();
        }
}

void ReadAudit(const JSON::Value& page)
{
    for (const AuditRecord& record : ReadAuditPage(page))
        for (int role = kFirstRole; role <= RoleNumber(AuditModelRole::VisualType) + 1; ++role)
        {
            const QVariant cell = AuditCell(record, role);
            if (cell.isValid() &&
                (role == RoleNumber(AuditModelRole::Id) || role >= RoleNumber(AuditModelRole::VisualType)))
                std::abort();
        }
}

void ReadSystemLog(const JSON::Value& page)
{
    const SystemLogPage read = ReadSystemLogPage(page);
    for (const SystemLogRecord& record : read.records)
    {
        for (int role = kFirstRole; role <= RoleNumber(SystemLogModelRole::VisualType) + 1; ++role)
        {
            const QVariant cell = SystemLogCell(record, role);
            if (cell.isValid() &&
                (role == RoleNumber(SystemLogModelRole::Id) || role >= RoleNumber(SystemLogModelRole::VisualType)))
                std::abort();
        }
        const int server = SystemLogCell(record, RoleNumber(SystemLogModelRole::ServerRole)).toInt();
        const int level = SystemLogCell(record, RoleNumber(SystemLogModelRole::Level)).toInt();
        if (server < 0 || server > 1 || level < -1 || level > 5)
            std::abort();
    }
    for (const SystemLogMessage& message : read.messages)
        if (SystemLogMessageText(message).isEmpty())
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::optional<JSON::Value> page =
        ParseLogPage(QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    if (!page)
        return 0;
    switch (data[0] % 4)
    {
    case 0:
        ReadEventLog(*page);
        break;
    case 1:
        ReadConnectionStatistics(*page);
        break;
    case 2:
        ReadAudit(*page);
        break;
    default:
        ReadSystemLog(*page);
        break;
    }
    return 0;
}
