/*
 * Turns a parsed system log page into typed records and messages, and these into cell values and
 * warning texts. Fields missing from a line get defaults, whereas the messages are read only up to
 * the first one not understood. The cell and text functions work on the finished records and need
 * no JSON.
 */
#include "logs/SystemLogRows.h"

#include "brain/Redundancy.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <optional>

namespace OrvAdmin::Ui
{
namespace
{
using SLRole = SystemLogModelRole;
using OrvanelCommon::Ui::DbgLevel;
using OrvanelCommon::Ui::ServerRedundancyRole;
using SystemLogTooMany = SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords;

SystemLogRecord ReadSystemLogRecord(const JSON::Value& row)
{
    SystemLogRecord record;
    record.eventId = JSON::GetUInt64Or(row, L"EventId", 0);
    record.eventTimestamp = ReadLogTimestamp(row, L"EventTimestamp");
    record.threadId = JSON::GetUInt32Or(row, L"ThreadId", 0);
    const std::optional<std::wstring> role = JSON::GetOptional<std::wstring>(row, L"ServerRole");
    // Only a text that parses as B gives B; a missing or different role counts as A.
    record.serverRole = role && Redundancy::ServerRoleFromString(*role) == Redundancy::ServerRole::B
                            ? ServerRedundancyRole::B
                            : ServerRedundancyRole::A;
    record.message = QtCommon::ToQString(JSON::GetWStringOr(row, L"Message", L""));
    const std::int32_t level = JSON::GetInt32Or(row, L"Level", -1);
    // Checked before the cast: a missing level reads as -1, which is within the range and kept,
    // while 6 becomes NoLevel.
    record.level = level >= -1 && level <= 5 ? static_cast<DbgLevel>(level) : DbgLevel::NoLevel;
    return record;
}

QDateTime MessageTime(const UnpackedValue& value)
{
    // Takes the fields as UTC; SystemLogMessageText converts the result to local time.
    return QDateTime(QDate(value.year, value.month, value.day), QTime(value.hour, value.minute, value.second), Qt::UTC);
}
} // namespace

SystemLogPage ReadSystemLogPage(const JSON::Value& page)
{
    SystemLogPage result;
    if (const JSON::Value* rows = page.FindItem(L"Logs"))
    {
        // A "Logs" that is no array ends the read with neither rows nor messages. A page without
        // "Logs" goes on to its messages.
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
        // The first element with a missing or different type, or one that FromJson refuses, ends
        // the loop. Messages read before it stay; those after it are not looked at.
        if (!type || *type != SystemLogTooMany::kType || !message.FromJson(element))
            break;
        result.messages.emplace_back(message);
    }
    return result;
}

QVariant SystemLogCell(const SystemLogRecord& record, int role)
{
    // ServerRole and Level come as numbers, LevelDisplay and ThreadId as text. A role not listed
    // gives an invalid value.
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

QString SystemLogMessageText(const SystemLogMessage& message)
{
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    // std::get throws when the message holds another type, so a further kind of message needs its
    // own case here before ReadSystemLogPage may add it.
    const SystemLogTooMany& cropped = std::get<SystemLogTooMany>(message);
    return QStringLiteral("Too many rows are going to be loaded. Cropping to %1 records from %2 until %3")
        .arg(QString::number(cropped.RowsLimit), MessageTime(cropped.LoadedFromDateTime).toLocalTime().toString(format),
             MessageTime(cropped.LoadedUntilDateTime).toLocalTime().toString(format));
}
} // namespace OrvAdmin::Ui
