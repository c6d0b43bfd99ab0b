#include "logs/SystemLogModel.h"

#include "brain/Redundancy.h"
#include "controller/IQmlBridgeCalls.h"
#include "logs/LogWorkbook.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <QtCore/QWriteLocker>

#include <array>

namespace OrvAdmin::Ui
{
namespace
{
using SLRole = SystemLogModelRole;
using OrvanelCommon::Ui::DbgLevel;
using OrvanelCommon::Ui::ServerRedundancyRole;
using SystemLogTooMany = SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords;

constexpr int R(SLRole role)
{
    return static_cast<int>(role);
}

SystemLogRecord ReadSystemLogRecord(const JSON::Value& row)
{
    SystemLogRecord record;
    record.eventId = JSON::GetUInt64Or(row, L"EventId", 0);
    record.eventTimestamp = ReadLogTimestamp(row, L"EventTimestamp");
    record.threadId = JSON::GetUInt32Or(row, L"ThreadId", 0);
    const std::optional<std::wstring> role = JSON::GetOptional<std::wstring>(row, L"ServerRole");
    record.serverRole = role && Redundancy::ServerRoleFromString(*role) == Redundancy::ServerRole::B
                            ? ServerRedundancyRole::B
                            : ServerRedundancyRole::A;
    record.message = QtCommon::ToQString(JSON::GetWStringOr(row, L"Message", L""));
    const std::int32_t level = JSON::GetInt32Or(row, L"Level", -1);
    record.level = level >= -1 && level <= 5 ? static_cast<DbgLevel>(level) : DbgLevel::NoLevel;
    return record;
}

QDateTime MessageTime(const UnpackedValue& value)
{
    return QDateTime(QDate(value.year, value.month, value.day), QTime(value.hour, value.minute, value.second), Qt::UTC);
}

constexpr std::array<LogColumnWidth, 3> kSystemLogWidths{{{"A:A", 30}, {"B:B", 10}, {"C:C", 1000}}};
} // namespace

SystemLogPage ReadSystemLogPage(const JSON::Value& page)
{
    SystemLogPage result;
    if (const JSON::Value* rows = page.FindItem(L"Logs"))
    {
        if (rows->GetType() != JSON::Value::kArray)
            return result;
        result.records = ReadPageRows<SystemLogRecord>(
            page, L"Logs", [](const JSON::Value& row, SystemLogRecord& record) { record = ReadSystemLogRecord(row); });
    }
    const JSON::Value* messages = page.FindItem(L"Messages");
    if (messages == nullptr || messages->GetType() != JSON::Value::kArray)
        return result;
    for (std::size_t i = 0; i < messages->GetArraySize(); ++i)
    {
        const JSON::Value& element = messages->GetElement(i);
        const std::optional<std::uint32_t> type = JSON::GetOptional<std::uint32_t>(element, L"Type");
        SystemLogTooMany message;
        if (!type || *type != SystemLogTooMany::kType || !message.FromJson(element))
            break;
        result.messages.emplace_back(message);
    }
    return result;
}

static ColumnDescriptors SystemLogColumns()
{
    const auto column = [](SLRole role, const QString& caption) { return CaptionColumn(R(role), caption); };
    return {column(SLRole::EventTimestamp, SystemLogModel::tr("Event Timestamp")),
            column(SLRole::ThreadId, SystemLogModel::tr("Thread id")),
            column(SLRole::Message, SystemLogModel::tr("Message")),
            column(SLRole::LevelDisplay, SystemLogModel::tr("Level"))};
}

SystemLogModel::SystemLogModel(IQmlBridgeCalls* bridge, QObject* parent)
    : LogTableModel(SystemLogColumns(), 23, parent), m_bridge(bridge)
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
    if (record.eventId == 0)
        return true;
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
    for (SystemLogRecord& record : read.records)
        if (Hold(record))
            fresh.push_back(std::move(record));
    if (fresh.empty())
        return rowCount();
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
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    for (const SystemLogMessage& message : messages)
    {
        const SystemLogTooMany& cropped = std::get<SystemLogTooMany>(message);
        m_bridge->logError(
            QStringLiteral("Too many rows are going to be loaded. Cropping to %1 records from %2 until %3")
                .arg(QString::number(cropped.RowsLimit),
                     MessageTime(cropped.LoadedFromDateTime).toLocalTime().toString(format),
                     MessageTime(cropped.LoadedUntilDateTime).toLocalTime().toString(format)),
            ErrorType::Warning);
    }
}

QString SystemLogModel::getLastRefreshedTimestamp() const
{
    if (m_records.empty())
        return {};
    return m_records.back().eventTimestamp.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QVariant SystemLogModel::CellValue(int row, int role) const
{
    const SystemLogRecord& record = m_records[static_cast<std::size_t>(row)];
    switch (static_cast<SLRole>(role))
    {
    case SLRole::EventTimestamp:
        return LocalTimeCell(record.eventTimestamp);
    case SLRole::ThreadId:
        return QString::number(record.threadId);
    case SLRole::ServerRole:
        return static_cast<int>(record.serverRole);
    case SLRole::Message:
        return record.message;
    case SLRole::LevelDisplay:
        return OrvanelCommon::Ui::EnumConvert::DbgLevelToStr(record.level);
    case SLRole::Level:
        return static_cast<int>(record.level);
    default:
        return {};
    }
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
    for (const ServerRedundancyRole server : {ServerRedundancyRole::A, ServerRedundancyRole::B})
    {
        const QString letter = server == ServerRedundancyRole::A ? QStringLiteral("A") : QStringLiteral("B");
        lxw_worksheet* sheet = workbook.AddSheet(server == ServerRedundancyRole::A ? tr("A") : tr("B"));
        workbook.WriteTitleAndHeader(sheet, tr("SYSTEM LOG, server:") + QLatin1Char(' ') + letter, kSystemLogWidths,
                                     getColumnDescriptors());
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
