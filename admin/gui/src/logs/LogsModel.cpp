#include "logs/LogsModel.h"

#include "intercom/DeviceCapabilities.h"
#include "intercom/SlotAssignment.h"
#include "logs/LogWorkbook.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumTranslator.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "json/DeviceType.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

#include <QtCore/QVariantMap>
#include <QtCore/QWriteLocker>

#include <array>
#include <cwctype>
#include <limits>

namespace OrvAdmin::Ui
{
namespace
{
using LRole = LogsModelRole;
using OrvanelCommon::Ui::CombinedVariableType;
using OrvanelCommon::Ui::EnumConvert;
using OrvanelCommon::Ui::EnumTranslator;
using UiDeviceType = OrvanelCommon::Ui::DeviceType;

constexpr int R(LRole role)
{
    return static_cast<int>(role);
}

constexpr std::size_t kShownLogColumns = 8;

// The number after "GPI" or "GPO": blanks, a sign, then digits up to the
// first other character; empty when no digit comes or it leaves 32 bits.
std::optional<int> ReadGpioNumber(std::wstring_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        negative = text[at++] == L'-';
    std::int64_t value = 0;
    const std::size_t digits = at;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at)
    {
        value = value * 10 + (text[at] - L'0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (at == digits)
        return std::nullopt;
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

// False when the text names an input or output with a bad number.
bool ReadVariableType(const std::wstring& text, EventLogVariable& variable)
{
    if (text.empty())
        return true;
    if (text.starts_with(L"GPI") || text.starts_with(L"GPO"))
    {
        variable.type = text[2] == L'I' ? CombinedVariableType::DeviceGPI : CombinedVariableType::DeviceGPO;
        if (text.size() == 3)
            return true;
        const std::optional<int> number = ReadGpioNumber(std::wstring_view(text).substr(3));
        if (!number)
            return false;
        variable.index = *number;
        variable.hasIndex = true;
        return true;
    }
    variable.type =
        static_cast<CombinedVariableType>(EnumTranslator::combinedVariableTypeFromRole(QtCommon::ToQString(text)));
    return true;
}

EventLogSlot ReadEventLogSlot(const JSON::Value& value)
{
    EventLogSlot slot;
    OrvanelCommon::SlotAssignment assignment;
    if (!assignment.FromJson(value))
        return slot;
    if (assignment.Kind == OrvanelCommon::SlotAssignmentKind::Slot && !assignment.Slots.empty())
    {
        slot.buttons = assignment.Slots;
        return slot;
    }
    slot.freeSlotType = OrvanelCommon::Ui::FreeChannelSlotTypeTable().Convert(
        assignment.GetFreeSlotType().value_or(OrvanelCommon::FreeChannelSlotType::Permanent));
    return slot;
}

// Fills `record` member by member; false where a member stops the row.
bool FillEventLogRecord(const JSON::Value& row, EventLogRecord& record)
{
    if (row.GetType() != JSON::Value::kObject)
        return false;
    record.eventId = JSON::GetUInt64Or(row, L"EventId", 0);
    record.eventTimestamp = ReadLogTimestamp(row, L"EventTimestamp");
    if (const JSON::Value* abonent = row.FindItem(L"Abonent"))
        record.abonent = ReadIdTitle(*abonent);
    if (const JSON::Value* connection = row.FindItem(L"Connection"))
        record.connection = ReadIdTitle(*connection);
    if (const JSON::Value* slot = row.FindItem(L"ConnectionSlot"))
        record.connectionSlot = ReadEventLogSlot(*slot);
    if (!ReadVariableType(JSON::GetWStringOr(row, L"VariableType", L""), record.variableType))
        return false;
    record.variableValue = QtCommon::ToQString(JSON::GetWStringOr(row, L"VariableValue", L""));
    record.eventAuthor = QtCommon::ToQString(JSON::GetWStringOr(row, L"EventAuthor", L""));
    record.eventDescription = QtCommon::ToQString(JSON::GetWStringOr(row, L"EventDescription", L""));
    if (const JSON::Value* type = row.FindItem(L"ActualAbonentDeviceType"))
    {
        if (type->GetType() != JSON::Value::kString)
            return false;
        if (const auto wire = OrvanelCommon::OptDeviceTypeFromStr(type->GetString()))
            record.actualAbonentDeviceType = OrvanelCommon::Ui::DeviceTypeTable().Convert(*wire);
    }
    record.partnerName = QtCommon::ToQString(JSON::GetWStringOr(row, L"PartnerName", L""));
    return true;
}

std::int32_t WireDeviceType(UiDeviceType type)
{
    return static_cast<std::int32_t>(OrvanelCommon::Ui::DeviceTypeTable().Find(type));
}

constexpr std::array<LogColumnWidth, 8> kLogsWidths{
    {{"A:A", 30}, {"B:B", 20}, {"C:C", 40}, {"D:D", 26}, {"E:E", 26}, {"F:F", 26}, {"G:G", 26}, {"H:H", 26}}};

constexpr std::array<UiDeviceType, 13> kSlotFilterTypes{
    UiDeviceType::VX601, UiDeviceType::VX603,  UiDeviceType::VX603BP, UiDeviceType::VX605, UiDeviceType::VX608,
    UiDeviceType::VX610, UiDeviceType::VX612,  UiDeviceType::VX616,   UiDeviceType::VX620, UiDeviceType::VX624,
    UiDeviceType::VX640, UiDeviceType::VX640T, UiDeviceType::VX607};
} // namespace

std::vector<EventLogRecord> ReadEventLogPage(const JSON::Value& page)
{
    return ReadPageRows<EventLogRecord>(
        page, L"Logs", [](const JSON::Value& row, EventLogRecord& record) { (void)FillEventLogRecord(row, record); });
}

static ColumnDescriptors ShownLogColumns()
{
    const auto column = [](LRole role, const QString& caption) { return CaptionColumn(R(role), caption); };
    return {
        column(LRole::EventTimestamp, LogsModel::tr("Event Timestamp")),
        column(LRole::EventAbonent, LogsModel::tr("Abonent")),
        column(LRole::ConnectionInfo, LogsModel::tr("Connection")),
        column(LRole::ConnectButton, LogsModel::tr("Connect Button")),
        column(LRole::VariableType, LogsModel::tr("Variable Type")),
        column(LRole::VariableValue, LogsModel::tr("Variable Value")),
        column(LRole::EventAuthor, LogsModel::tr("Event Author")),
        column(LRole::PartnerName, LogsModel::tr("Partner Name")),
    };
}

LogsModel::LogsModel(QObject* parent) : ServiceLogTableModel(ShownLogColumns(), 23, parent) {}

int LogsModel::RoleOfColumn(int column) const
{
    return column == static_cast<int>(kShownLogColumns) ? R(LRole::EventId)
                                                        : ColumnRoleAt(getColumnDescriptors(), column);
}

bool LogsModel::IsListRole(int role) const
{
    return role == R(LRole::ConnectButton);
}

int LogsModel::VisualTypeRole() const
{
    return R(LRole::VisualType);
}

LogsModel::~LogsModel() = default;

const QList<int>& LogsModel::getSortDisabledRoles()
{
    static const QList<int> roles{R(LRole::VariableValue), R(LRole::ConnectButton), R(LRole::EventAuthor)};
    return roles;
}

QVariantList LogsModel::slotsPerPage() const
{
    QVariantList list;
    for (const UiDeviceType type : kSlotFilterTypes)
        list.append(QVariantMap{
            {QStringLiteral("type"), EnumConvert::DeviceTypeToStr(type)},
            {QStringLiteral("number"), static_cast<int>(OrvanelCommon::GetDeviceSlotsPerPage(WireDeviceType(type)))}});
    return list;
}

QVariantList LogsModel::abonentsTitles() const
{
    return ChoiceList(tr("All"), m_abonentTitles);
}

QVariantList LogsModel::connectionsTitles() const
{
    return ChoiceList(tr("All"), m_connectionTitles);
}

int LogsModel::setJsonData(const QString& content)
{
    const std::optional<JSON::Value> page = ParseLogPage(content);
    if (!page)
        return -1;
    beginResetModel();
    m_records = ReadEventLogPage(*page);
    endResetModel();
    Q_EMIT loadedCountChanged();
    for (const EventLogRecord& record : m_records)
    {
        m_abonentTitles.insert(record.abonent.title);
        m_connectionTitles.insert(record.connection.title);
    }
    Q_EMIT abonentsTitlesChanged();
    Q_EMIT connectionsTitlesChanged();
    return static_cast<int>(m_records.size());
}

QList<int> LogsModel::getRoles() const
{
    return LogsModelRoles();
}

QStringList LogsModel::SlotTexts(const EventLogSlot& slot, UiDeviceType deviceType)
{
    const std::int32_t wire = WireDeviceType(deviceType);
    QStringList texts;
    if (!slot.buttons.empty())
    {
        const std::uint32_t perPage = OrvanelCommon::GetDeviceSlotsPerPage(wire);
        for (const std::uint32_t button : slot.buttons)
        {
            const std::uint32_t page = perPage == 0 ? 1 : button / perPage + 1;
            const std::uint32_t place = perPage == 0 ? 1 : button % perPage + 1;
            texts.append(tr("Page") + QLatin1Char(' ') + QString::number(page) + QStringLiteral(", ") + tr("button") +
                         QLatin1Char(' ') + QString::number(place));
        }
        return texts;
    }
    if (slot.freeSlotType == OrvanelCommon::Ui::EFreeChannelSlotType::Invisible)
        return texts;
    texts.append(tr("Page") + QLatin1Char(' ') + QString::number(OrvanelCommon::GetControlScreenIndexByType(wire) + 1) +
                 QStringLiteral(", ") + tr("free slot type") + QLatin1Char(' ') +
                 EnumConvert::EFreeChannelTypeToStr(slot.freeSlotType));
    return texts;
}

QString LogsModel::EventText(const EventLogRecord& record) const
{
    const bool on = record.variableValue.toInt() != 0;
    const QString& value = record.variableValue;
    const QString abonent = tr("Abonent ") + record.abonent.title;
    switch (record.variableType.type)
    {
    case CombinedVariableType::DeviceEnabled:
        return on ? tr("Device is activated") : tr("Device is deactivated");
    case CombinedVariableType::DeviceConnectionState:
        return EnumTranslator::translateDeviceConnectionState(value);
    case CombinedVariableType::DeviceType:
        return EnumTranslator::translateDeviceType(value);
    case CombinedVariableType::DeviceGPI:
    case CombinedVariableType::DeviceGPO:
        return on ? tr("On") : tr("Off");
    case CombinedVariableType::DeviceLifetime:
        return on ? tr("Device is created") : tr("Device is deleted");
    case CombinedVariableType::AbonentEnabled:
        return abonent + (on ? tr(" is activated") : tr(" is deactivated"));
    case CombinedVariableType::AbonentLifetime:
        return abonent + (on ? tr(" is created") : tr(" is deleted"));
    case CombinedVariableType::InConnectionAbonentConnectState:
        return EnumTranslator::translateIntercomConnectionState(value);
    case CombinedVariableType::InConnectionAbonentOperationMode:
        return EnumTranslator::translateIntercomOperationMode(value);
    case CombinedVariableType::InConnectionAbonentRole:
        return EnumTranslator::translateIntercomRole(value);
    case CombinedVariableType::InConnectionAbonentSlot:
        return SlotTexts(record.connectionSlot, record.actualAbonentDeviceType).join(QStringLiteral("; "));
    case CombinedVariableType::InConnectionAbonentLifetime:
        return abonent + (on ? tr(" is added to connection") : tr(" is removed from connection"));
    default:
        return value;
    }
}

QVariant LogsModel::CellValue(int row, int role) const
{
    const EventLogRecord& record = m_records[static_cast<std::size_t>(row)];
    switch (static_cast<LRole>(role))
    {
    case LRole::EventTimestamp:
        return LocalTimeCell(record.eventTimestamp);
    case LRole::EventAbonent:
        return record.abonent.DisplayText();
    case LRole::ConnectionInfo:
        return record.connection.DisplayText();
    case LRole::ConnectButton:
        return SlotTexts(record.connectionSlot, record.actualAbonentDeviceType);
    case LRole::VariableType:
    {
        QString text = EnumConvert::CombinedTypeToStr(record.variableType.type);
        if (record.variableType.hasIndex)
            text += QLatin1Char(' ') + QString::number(static_cast<std::int64_t>(record.variableType.index) + 1);
        return text;
    }
    case LRole::VariableValue:
        return EventText(record);
    case LRole::EventAuthor:
        return record.eventAuthor;
    case LRole::PartnerName:
        return record.partnerName;
    default:
        return {};
    }
}

int LogsModel::rowCount(const QModelIndex& parent) const
{
    // A list: its rows have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QHash<int, QByteArray> LogsModel::roleNames() const
{
    return LogsModelRoleNames();
}

int LogsModel::RowHeightAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const EventLogRecord& record = m_records[static_cast<std::size_t>(row)];
    const auto n = static_cast<int>(SlotTexts(record.connectionSlot, record.actualAbonentDeviceType).size());
    return n == 0 ? -1 : defaultRowHeight() * n;
}

int LogsModel::writeXslxFile(const QString& url_file_name)
{
    const QWriteLocker locker(&ExportLock());
    LogWorkbook workbook(LogExportPath(url_file_name));
    lxw_worksheet* sheet = workbook.AddSheet(tr("Logs"));
    workbook.WriteTitleAndHeader(sheet, tr("EVENTS"), kLogsWidths, getColumnDescriptors());
    std::uint32_t row = LogWorkbook::kFirstDataRow;
    for (int index = 0; index < rowCount(); ++index, ++row)
    {
        workbook.SetRowHeight(sheet, row, LogWorkbook::kRowHeight);
        workbook.WriteTime(sheet, row, 0, m_records[static_cast<std::size_t>(index)].eventTimestamp);
        for (int column = 1; column < static_cast<int>(kShownLogColumns); ++column)
            workbook.WriteText(sheet, row, column, CellText(CellAt(index, column)));
    }
    workbook.WriteTotals(sheet, row, static_cast<int>(kShownLogColumns),
                         {{0, tr("Total records: ") + QString::number(m_records.size())}});
    return workbook.Finish();
}
} // namespace OrvAdmin::Ui
