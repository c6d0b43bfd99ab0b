#include "logs/AuditModel.h"

#include "intercom/AuditActionType.h"
#include "intercom/AuditValues.h"
#include "logs/LogWorkbook.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <QtCore/QWriteLocker>

#include <array>

namespace OrvAdmin::Ui
{
namespace
{
using ARole = AuditModelRole;
using OrvanelCommon::Ui::EAuditActionType;
namespace Audit = OrvanelCommon::IcomEventLogging;

constexpr int R(ARole role)
{
    return static_cast<int>(role);
}

QString Q(const std::wstring& text)
{
    return QtCommon::ToQString(text);
}

QString RoleText(OrvanelCommon::UserRole role)
{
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
    if (const JSON::Value* action = row.FindItem(L"ActionType"))
    {
        const std::optional<Audit::AuditActionType> type = action->GetType() == JSON::Value::kString
                                                               ? Audit::AuditActionTypeFromStr(action->GetString())
                                                               : std::nullopt;
        if (!type)
            return false;
        record.actionType = OrvanelCommon::Ui::AuditActionTypeTable().Convert(*type);
    }
    record.succeeded = JSON::GetBoolOr(row, L"Succeeded", false);
    record.reason = Q(JSON::GetWStringOr(row, L"Reason", L""));
    return true;
}

constexpr std::array<LogColumnWidth, 4> kAuditWidths{{{"A:A", 30}, {"B:B", 20}, {"C:C", 100}, {"D:D", 26}}};
} // namespace

std::vector<AuditRecord> ReadAuditPage(const JSON::Value& page)
{
    return ReadPageRows<AuditRecord>(
        page, L"Logs", [](const JSON::Value& row, AuditRecord& record) { (void)FillAuditRecord(row, record); });
}

static ColumnDescriptors AuditColumns()
{
    const auto column = [](ARole role, const QString& caption) { return CaptionColumn(R(role), caption); };
    return {column(ARole::EventTimestamp, AuditModel::tr("Event Timestamp")),
            column(ARole::UserName, AuditModel::tr("User")),
            column(ARole::EventDescription, AuditModel::tr("Description")),
            column(ARole::Details, AuditModel::tr("Details"))};
}

AuditModel::AuditModel(QObject* parent) : RowAccessLogTableModel(AuditColumns(), 23, parent) {}

bool AuditModel::IsListRole(int role) const
{
    return role == R(ARole::Details);
}

int AuditModel::VisualTypeRole() const
{
    return R(ARole::VisualType);
}

int AuditModel::VisualTypeOf(int) const
{
    return static_cast<int>(StatisticsVisualType::Text);
}

AuditModel::~AuditModel() = default;

const QList<int>& AuditModel::getSortDisabledRoles()
{
    static const QList<int> roles{R(ARole::Details)};
    return roles;
}

int AuditModel::setJsonData(const QString& content)
{
    if (!ReplaceRowsWithPage(content, m_records, ReadAuditPage))
        return -1;
    Q_EMIT loadedCountChanged();
    return static_cast<int>(m_records.size());
}

QString AuditModel::DescriptionOf(const AuditRecord& record)
{
    const QString& w = record.workstationId;
    const QString& t = record.taggedUserName;
    const bool ok = record.succeeded;
    switch (record.actionType)
    {
    case EAuditActionType::Authorization:
        return (ok ? tr("Signed in from the device: ") : tr("Attempting to log in from the device: ")) + w;
    case EAuditActionType::Logout:
        return (ok ? tr("Logged out of the device: ") : tr("Attempting to log out of the device: ")) + w;
    case EAuditActionType::CreateUser:
    {
        if (!ok)
            return tr("Attempting to create a user");
        const auto values = ReadValues<Audit::CreateUserValues>(record);
        return tr("User created: ") + tr("name: ") + Q(values.Login) + QLatin1Char(' ') + tr("role: ") +
               RoleText(values.Role);
    }
    case EAuditActionType::DeleteUser:
        return (ok ? tr("Deleting a user: ") : tr("Attempting to delete a user: ")) + t;
    case EAuditActionType::ChangeUserRole:
    {
        if (!ok)
            return tr("Trying to change role for user: ") + t;
        const auto values = ReadValues<Audit::ChangeUserRoleValues>(record);
        return tr("User role changed for user: ") + t + tr(" roles: ") + RoleText(values.OldRole) +
               QStringLiteral(" -> ") + RoleText(values.NewRole);
    }
    case EAuditActionType::ChangeUserName:
    {
        if (!ok)
            return tr("Trying to change name for user: ") + t;
        const auto values = ReadValues<Audit::ChangeUserNameValues>(record);
        return tr("Username changed: ") + Q(values.OldName) + QStringLiteral(" -> ") + Q(values.NewName);
    }
    case EAuditActionType::ChangeUserPassword:
        return (ok ? tr("Password changed for user: ") : tr("Attempting to change password for user: ")) + t;
    case EAuditActionType::ResetUserPassword:
        return (ok ? tr("Password reset for user: ") : tr("Attempting to reset password for user: ")) + t;
    case EAuditActionType::AbonentEnableDBLogging:
    {
        const auto values = ReadValues<Audit::AbonentEnableDBLoggingValues>(record);
        return tr("Logging of events in the database from abonent %1 is %2")
            .arg(Q(values.AbonentId), values.Enable ? tr("enabled") : tr("disabled"));
    }
    case EAuditActionType::LoginDoppelgangerVx6xx:
        return tr("Attempting to login device with existing ID: %1")
            .arg(Q(ReadValues<Audit::LoginDoppelgangerVx6xxValues>(record).DeviceId));
    default:
        return {};
    }
}

QVariant AuditModel::CellValue(int row, int role) const
{
    const AuditRecord& record = m_records[static_cast<std::size_t>(row)];
    switch (static_cast<ARole>(role))
    {
    case ARole::EventTimestamp:
        return LocalTimeCell(record.eventTimestamp);
    case ARole::UserName:
        return record.authorUserName;
    case ARole::EventDescription:
        return DescriptionOf(record);
    case ARole::Details:
        return record.reason;
    default:
        return {};
    }
}

int AuditModel::rowCount(const QModelIndex& parent) const
{
    // A list: its rows have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QHash<int, QByteArray> AuditModel::roleNames() const
{
    return AuditModelRoleNames();
}

int AuditModel::RowHeightAt(int) const
{
    return defaultRowHeight();
}

int AuditModel::writeXslxFile(const QString& url_file_name)
{
    const QWriteLocker locker(&ExportLock());
    LogWorkbook workbook(LogExportPath(url_file_name));
    lxw_worksheet* sheet = workbook.AddSheet(tr("Audit"));
    workbook.WriteTitleAndHeader(sheet, tr("EVENTS"), kAuditWidths, getColumnDescriptors());
    std::uint32_t row = LogWorkbook::kFirstDataRow;
    for (const AuditRecord& record : m_records)
    {
        workbook.SetRowHeight(sheet, row, LogWorkbook::kRowHeight);
        workbook.WriteTime(sheet, row, 0, record.eventTimestamp);
        workbook.WriteText(sheet, row, 1, record.authorUserName);
        workbook.WriteText(sheet, row, 2, DescriptionOf(record));
        workbook.WriteText(sheet, row, 3, record.reason);
        ++row;
    }
    workbook.WriteTotals(sheet, row, static_cast<int>(getColumnDescriptors().size()),
                         {{0, tr("Total records: ") + QString::number(m_records.size())}});
    return workbook.Finish();
}
} // namespace OrvAdmin::Ui
