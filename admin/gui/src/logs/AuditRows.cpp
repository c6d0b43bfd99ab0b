/*
 * Turns the JSON of an audit page into AuditRecord values and those records into display text.
 * ReadAuditPage fills each record and keeps the action's details as raw JSON text in `value`. That
 * text is parsed only when AuditDescription needs it, into the value type that belongs to the
 * action. AuditCell picks a field or the description by role. Nothing is cached, so each request
 * for a description builds it again from the record.
 */
#include "logs/AuditRows.h"

#include "intercom/AuditActionType.h"
#include "intercom/AuditValues.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <QtCore/QCoreApplication>

#include <optional>

namespace OrvAdmin::Ui
{
namespace
{
using ARole = AuditModelRole;
using OrvanelCommon::Ui::EAuditActionType;
namespace Audit = OrvanelCommon::IcomEventLogging;

// The texts are the audit model's: translated in its context.
class AuditTexts
{
    Q_DECLARE_TR_FUNCTIONS(OrvAdmin::Ui::AuditModel)
};

QString Q(const std::wstring& text)
{
    return QtCommon::ToQString(text);
}

QString RoleText(OrvanelCommon::UserRole role)
{
    // The unset role gives an empty text, so a description then shows nothing where the role name
    // would stand.
    return role == Audit::kUnsetUserRole ? QString() : Q(OrvanelCommon::UserRoleToStr(role));
}

// The record's value text read into `values`; "{}" and text that is no
// JSON leave the fields empty.
template <class Values> Values ReadValues(const AuditRecord& record)
{
    Values values;
    (void)values.FromJsonText(QtCommon::ToStdWString(record.value)); // missing keys leave fields empty
    return values;
}

// Fills the record in place, field by field, and stops at the first thing it can't accept.
// Whatever was written before the stop stays in the record, so the order of the reads decides what
// a partly read row shows.
bool FillAuditRecord(const JSON::Value& row, AuditRecord& record)
{
    if (row.GetType() != JSON::Value::kObject)
        return false;
    record.eventId = JSON::GetUInt64Or(row, L"EventId", 0);
    record.eventTimestamp = ReadLogTimestamp(row, L"EventTimestamp");
    record.authorUserId = Q(JSON::GetWStringOr(row, L"AuthorUserId", L""));
    record.authorUserName = Q(JSON::GetWStringOr(row, L"AuthorUserName", L""));
    record.workstationId = Q(JSON::GetWStringOr(row, L"WorkstationId", L""));
    record.taggedUserId = Q(JSON::GetWStringOr(row, L"TaggedUserId", L""));
    record.taggedUserName = Q(JSON::GetWStringOr(row, L"TaggedUserName", L""));
    record.value = Q(JSON::GetWStringOr(row, L"Value", L""));
    // A row without the key skips this block and keeps the default action, Authorization, but its
    // success flag and reason are still read. With "Succeeded" true it is therefore described as a
    // completed sign-in.
    if (const JSON::Value* action = row.FindItem(L"ActionType"))
    {
        // A value that is no string counts as an unknown action, the same as a name outside the
        // table.
        const std::optional<Audit::AuditActionType> type = action->GetType() == JSON::Value::kString
                                                               ? Audit::AuditActionTypeFromStr(action->GetString())
                                                               : std::nullopt;
        // Stopping here leaves `succeeded` false and `reason` empty. An unknown action from
        // workstation "W1" thus reads "Attempting to log in from the device: W1".
        if (!type)
            return false;
        record.actionType = OrvanelCommon::Ui::AuditActionTypeTable().Convert(*type);
    }
    record.succeeded = JSON::GetBoolOr(row, L"Succeeded", false);
    record.reason = Q(JSON::GetWStringOr(row, L"Reason", L""));
    return true;
}
} // namespace

std::vector<AuditRecord> ReadAuditPage(const JSON::Value& page)
{
    // The result of the fill is dropped because a row that was cut short is kept as it stands.
    return ReadPageRows<AuditRecord>(
        page, L"Logs", [](const JSON::Value& row, AuditRecord& record) { (void)FillAuditRecord(row, record); });
}

// Picks the wording by action and, for most actions, by success. For a created user, a role change
// and a name change, the JSON details are parsed only after success; the failed wording uses the
// tagged user's name at most.
QString AuditDescription(const AuditRecord& record)
{
    const QString& w = record.workstationId;
    const QString& t = record.taggedUserName;
    const bool ok = record.succeeded;
    switch (record.actionType)
    {
    case EAuditActionType::Authorization:
        return (ok ? AuditTexts::tr("Signed in from the device: ")
                   : AuditTexts::tr("Attempting to log in from the device: ")) +
               w;
    case EAuditActionType::Logout:
        return (ok ? AuditTexts::tr("Logged out of the device: ")
                   : AuditTexts::tr("Attempting to log out of the device: ")) +
               w;
    case EAuditActionType::CreateUser:
    {
        if (!ok)
            return AuditTexts::tr("Attempting to create a user");
        const auto values = ReadValues<Audit::CreateUserValues>(record);
        return AuditTexts::tr("User created: ") + AuditTexts::tr("name: ") + Q(values.Login) + QLatin1Char(' ') +
               AuditTexts::tr("role: ") + RoleText(values.Role);
    }
    case EAuditActionType::DeleteUser:
        return (ok ? AuditTexts::tr("Deleting a user: ") : AuditTexts::tr("Attempting to delete a user: ")) + t;
    case EAuditActionType::ChangeUserRole:
    {
        if (!ok)
            return AuditTexts::tr("Trying to change role for user: ") + t;
        const auto values = ReadValues<Audit::ChangeUserRoleValues>(record);
        // With tagged user "u1" and roles named A and B this gives "User role changed for user: u1
        // roles: A -> B".
        return AuditTexts::tr("User role changed for user: ") + t + AuditTexts::tr(" roles: ") +
               RoleText(values.OldRole) + QStringLiteral(" -> ") + RoleText(values.NewRole);
    }
    case EAuditActionType::ChangeUserName:
    {
        if (!ok)
            return AuditTexts::tr("Trying to change name for user: ") + t;
        const auto values = ReadValues<Audit::ChangeUserNameValues>(record);
        return AuditTexts::tr("Username changed: ") + Q(values.OldName) + QStringLiteral(" -> ") + Q(values.NewName);
    }
    case EAuditActionType::ChangeUserPassword:
        return (ok ? AuditTexts::tr("Password changed for user: ")
                   : AuditTexts::tr("Attempting to change password for user: ")) +
               t;
    case EAuditActionType::ResetUserPassword:
        return (ok ? AuditTexts::tr("Password reset for user: ")
                   : AuditTexts::tr("Attempting to reset password for user: ")) +
               t;
    case EAuditActionType::AbonentEnableDBLogging:
    {
        const auto values = ReadValues<Audit::AbonentEnableDBLoggingValues>(record);
        // Both places are filled by one two-argument call, so an abonent id that itself contains
        // "%2" is not substituted again. The success flag plays no part in this text.
        return AuditTexts::tr("Logging of events in the database from abonent %1 is %2")
            .arg(Q(values.AbonentId), values.Enable ? AuditTexts::tr("enabled") : AuditTexts::tr("disabled"));
    }
    case EAuditActionType::LoginDoppelgangerVx6xx:
        return AuditTexts::tr("Attempting to login device with existing ID: %1")
            .arg(Q(ReadValues<Audit::LoginDoppelgangerVx6xxValues>(record).DeviceId));
    // An action without wording gives an empty description, while the row itself stays in the
    // table.
    default:
        return {};
    }
}

QVariant AuditCell(const AuditRecord& record, int role)
{
    // Views also ask for roles outside this enum, such as Qt's own; they fall to the default and
    // get an invalid value. An empty description, by contrast, is still a valid string.
    switch (static_cast<ARole>(role))
    {
    case ARole::EventTimestamp:
        return LocalTimeCell(record.eventTimestamp);
    case ARole::UserName:
        return record.authorUserName;
    case ARole::EventDescription:
        return AuditDescription(record);
    case ARole::Details:
        return record.reason;
    default:
        return {};
    }
}

} // namespace OrvAdmin::Ui
