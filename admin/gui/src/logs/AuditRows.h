#pragma once
// The audit records an event-log query service answers ("/audit_logs") and
// the texts of their cells: what the audit model holds and shows, read by
// plain functions with no Qt object behind them, so that a fuzz target
// calls them alone.

#include "logs/LogTableSupport.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
struct AuditRecord
{
    std::uint64_t eventId = 0;
    QDateTime eventTimestamp;
    QString authorUserId;
    QString authorUserName;
    QString workstationId;
    QString taggedUserId;
    QString taggedUserName;
    // A JSON object text with the action's details.
    QString value;
    OrvanelCommon::Ui::EAuditActionType actionType = OrvanelCommon::Ui::EAuditActionType::Authorization;
    bool succeeded = false;
    QString reason;
};

// The rows of an audit page in order. An element that is no object gives
// an empty row; an "ActionType" outside the action table keeps the row as
// far as it was read (a failed sign-in); the reading goes on either way.
std::vector<AuditRecord> ReadAuditPage(const JSON::Value& page);

// The description the Description column shows, made from the record and
// the details its value text carries (in the audit model's translations).
QString AuditDescription(const AuditRecord& record);
// A cell as the model serves it: the time in local time, the author, the
// description and the reason as texts; invalid for a role without a cell.
QVariant AuditCell(const AuditRecord& record, int role);
} // namespace OrvAdmin::Ui
