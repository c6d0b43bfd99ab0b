#pragma once
// The lines of the servers' system log an event-log query service answers
// ("/system_logs"), the messages a page carries beside them, and the texts
// of their cells: what the system log model holds and shows, read by plain
// functions with no Qt object behind them, so that a fuzz target calls
// them alone.

#include "intercom/LogQueryRecords.h"
#include "logs/LogTableSupport.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <variant>
#include <vector>

namespace OrvAdmin::Ui
{
struct SystemLogRecord
{
    std::uint64_t eventId = 0;
    QDateTime eventTimestamp;
    std::uint32_t threadId = 0;
    OrvanelCommon::Ui::ServerRedundancyRole serverRole = OrvanelCommon::Ui::ServerRedundancyRole::A;
    QString message;
    OrvanelCommon::Ui::DbgLevel level = OrvanelCommon::Ui::DbgLevel::NoLevel;
};

using SystemLogMessage = std::variant<SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords>;

// A system-log page: its rows and its additional messages.
struct SystemLogPage
{
    std::vector<SystemLogRecord> records;
    std::vector<SystemLogMessage> messages;
};
// The rows in order, and the messages up to the first the reader does not
// know; nothing at all when "Logs" is there but no array.
SystemLogPage ReadSystemLogPage(const JSON::Value& page);

// A cell as the model serves it: the time in local time, the thread id and
// the level as texts, the server role and the level's number as ints;
// invalid for a role without a cell.
QVariant SystemLogCell(const SystemLogRecord& record, int role);
// The warning a page's message gives the administrator's error list, its
// times in local time.
QString SystemLogMessageText(const SystemLogMessage& message);
} // namespace OrvAdmin::Ui
