/*
 * Holds the log lines of both servers in one list, in the order they arrived, and keeps out lines
 * that a later pull repeats. setJsonData starts over with new rows and ids, while addJsonData
 * passes each line through Hold and inserts only those it accepts. Messages that come with a page
 * go to the bridge once the rows are in place. The export splits the list again, one sheet per
 * server.
 */
#include "logs/SystemLogModel.h"

#include "controller/IQmlBridgeCalls.h"
#include "logs/LogWorkbook.h"
#include "models/ItemModelRoles.h"

#include <QtCore/QWriteLocker>

#include <array>

namespace OrvAdmin::Ui
{
namespace
{
using SLRole = SystemLogModelRole;
using OrvanelCommon::Ui::ServerRedundancyRole;

constexpr int R(SLRole role)
{
    return static_cast<int>(role);
}

constexpr std::array<LogColumnWidth, 3> kSystemLogWidths{{{"A:A", 30}, {"B:B", 10}, {"C:C", 1000}}};
} // namespace

static ColumnDescriptors SystemLogColumns()
{
    const auto column = [](SLRole role, const QString& caption) { return CaptionColumn(R(role), caption); };
    return {column(SLRole::EventTimestamp, SystemLogModel::tr("Event Timestamp")),
            column(SLRole::ThreadId, SystemLogModel::tr("Thread id")),
            column(SLRole::Message, SystemLogModel::tr("Message")),
            column(SLRole::LevelDisplay, SystemLogModel::tr("Level"))};
}

SystemLogModel::SystemLogModel(IQmlBridgeCalls* bridge, QObject* parent)
    : LogTableModel(&SystemLogColumns, 23, parent), m_bridge(bridge)
{
}

int SystemLogModel::VisualTypeRole() const
{
    return R(SLRole::VisualType);
}

SystemLogModel::~SystemLogModel() = default;

const QList<int>& SystemLogModel::getSortDisabledRoles()
{
    static const QList<int> roles{R(SLRole::Message)};
    return roles;
}

bool SystemLogModel::Hold(const SystemLogRecord& record)
{
    // An id of 0 is also what a line without an "EventId" reads as. Such lines cannot be told
    // apart, so they are all accepted and none is remembered.
    if (record.eventId == 0)
        return true;
    // emplace tells whether the pair was new. The server is part of the key, so id 7 of A and id 7
    // of B are both kept.
    return m_heldIds.emplace(static_cast<int>(record.serverRole), record.eventId).second;
}

int SystemLogModel::setJsonData(const QString& content)
{
    const std::optional<JSON::Value> page = ParseLogPage(content);
    if (!page)
        return -1;
    m_messages.clear();
    beginResetModel();
    SystemLogPage read = ReadSystemLogPage(*page);
    m_records = std::move(read.records);
    m_messages = std::move(read.messages);
    // The ids of the replaced rows have to go, or addJsonData would refuse lines that are no
    // longer in the table.
    m_heldIds.clear();
    for (const SystemLogRecord& record : m_records)
        (void)Hold(record); // the page's own repeats stay, as the service sent them
    endResetModel();
    Q_EMIT loadedCountChanged();
    Report(m_messages);
    return rowCount();
}

int SystemLogModel::addJsonData(const QString& content)
{
    const std::optional<JSON::Value> page = ParseLogPage(content);
    if (!page)
        return -1;
    SystemLogPage read = ReadSystemLogPage(*page);
    std::vector<SystemLogRecord> fresh;
    fresh.reserve(read.records.size());
    // Hold remembers each accepted line at once, so a repeat within this page is dropped too,
    // unlike in setJsonData.
    for (SystemLogRecord& record : read.records)
        if (Hold(record))
            fresh.push_back(std::move(record));
    // A page of repeats alone ends here, without signal or report. An empty range must not reach
    // beginInsertRows: with 5 rows held it would run from 5 to 4.
    if (fresh.empty())
        return rowCount();
    // Both ends are included: 100 rows held and 5 fresh ones announce rows 100 to 104. The count
    // is taken before the insert.
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(fresh.size()) - 1);
    m_records.insert(m_records.end(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    endInsertRows();
    Q_EMIT loadedCountChanged();
    Report(read.messages);
    return rowCount();
}

void SystemLogModel::Report(const std::vector<SystemLogMessage>& messages) const
{
    if (m_bridge == nullptr)
        return;
    for (const SystemLogMessage& message : messages)
        m_bridge->logError(SystemLogMessageText(message), ErrorType::Warning);
}

QString SystemLogModel::getLastRefreshedTimestamp() const
{
    if (m_records.empty())
        return {};
    // Takes the row that arrived last and does not search for the latest time. Fractions of a
    // second are cut off: 10:15:30.900 gives 10:15:30.
    return m_records.back().eventTimestamp.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QVariant SystemLogModel::CellValue(int row, int role) const
{
    return SystemLogCell(m_records[static_cast<std::size_t>(row)], role);
}

int SystemLogModel::rowCount(const QModelIndex& parent) const
{
    // A list: its rows have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QHash<int, QByteArray> SystemLogModel::roleNames() const
{
    return SystemLogModelRoleNames();
}

int SystemLogModel::writeXslxFile(const QString& url_file_name)
{
    const QWriteLocker locker(&ExportLock());
    LogWorkbook workbook(LogExportPath(url_file_name));
    // Each pass goes over all the rows and picks out one server's; a server without lines still
    // gets its sheet, with a total of 0.
    for (const ServerRedundancyRole server : {ServerRedundancyRole::A, ServerRedundancyRole::B})
    {
        const QString letter = server == ServerRedundancyRole::A ? QStringLiteral("A") : QStringLiteral("B");
        lxw_worksheet* sheet = workbook.AddSheet(server == ServerRedundancyRole::A ? tr("A") : tr("B"));
        workbook.WriteTitleAndHeader(sheet, tr("SYSTEM LOG, server:") + QLatin1Char(' ') + letter, kSystemLogWidths,
                                     getColumnDescriptors());
        // Starts again for each sheet and moves on only for a written line, so the difference to
        // kFirstDataRow is the record count in the totals: 3 lines written give 3.
        std::uint32_t row = LogWorkbook::kFirstDataRow;
        for (const SystemLogRecord& record : m_records)
        {
            if (record.serverRole != server)
                continue;
            workbook.SetRowHeight(sheet, row, LogWorkbook::kRowHeight);
            workbook.WriteTime(sheet, row, 0, record.eventTimestamp);
            workbook.WriteText(sheet, row, 1, QString::number(record.threadId));
            workbook.WriteText(sheet, row, 2, record.message);
            ++row;
        }
        workbook.WriteTotals(sheet, row, 3,
                             {{0, tr("Total records: ") + QString::number(row - LogWorkbook::kFirstDataRow)}});
    }
    return workbook.Finish();
}
} // namespace OrvAdmin::Ui
