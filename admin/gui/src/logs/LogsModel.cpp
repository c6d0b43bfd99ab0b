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
#include <charconv>
#include <cwctype>
#include <limits>
#include <optional>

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
    // A logged slot that names no kind (or is no object) is a temporary free
    // slot; the shared reader's default, Permanent, is the layouts' buttons'.
    // A kind the reader does not know leaves the row's default slot.
    OrvanelCommon::SlotAssignment assignment;
    const JSON::Value* type = value.GetType() == JSON::Value::kObject ? value.FindItem(L"SlotType") : nullptr;
    if (type == nullptr)
        assignment.Kind = OrvanelCommon::SlotAssignmentKind::Temporary;
    else if (type->GetType() != JSON::Value::kString || !OrvanelCommon::SlotAssignmentKindFromStr(type->GetString()) ||
             !assignment.FromJson(value))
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

// The words the event log's texts are made of, each translated when first
// used: a text made for one cell translates the words it uses, an export
// each word once for all its rows.
class EventLogWords
{
public:
    enum Word
    {
        kPage,
        kButton,
        kFreeSlotType,
        kDeviceActivated,
        kDeviceDeactivated,
        kOn,
        kOff,
        kDeviceCreated,
        kDeviceDeleted,
        kAbonent,
        kIsActivated,
        kIsDeactivated,
        kIsCreated,
        kIsDeleted,
        kIsAddedToConnection,
        kIsRemovedFromConnection,
        kWordCount
    };

    const QString& operator[](Word word)
    {
        std::optional<QString>& text = m_texts[word];
        if (!text)
            text = Translate(word);
        return *text;
    }

private:
    static QString Translate(Word word)
    {
        switch (word)
        {
        case kPage:
            return LogsModel::tr("Page");
        case kButton:
            return LogsModel::tr("button");
        case kFreeSlotType:
            return LogsModel::tr("free slot type");
        case kDeviceActivated:
            return LogsModel::tr("Device is activated");
        case kDeviceDeactivated:
            return LogsModel::tr("Device is deactivated");
        case kOn:
            return LogsModel::tr("On");
        case kOff:
            return LogsModel::tr("Off");
        case kDeviceCreated:
            return LogsModel::tr("Device is created");
        case kDeviceDeleted:
            return LogsModel::tr("Device is deleted");
        case kAbonent:
            return LogsModel::tr("Abonent ");
        case kIsActivated:
            return LogsModel::tr(" is activated");
        case kIsDeactivated:
            return LogsModel::tr(" is deactivated");
        case kIsCreated:
            return LogsModel::tr(" is created");
        case kIsDeleted:
            return LogsModel::tr(" is deleted");
        case kIsAddedToConnection:
            return LogsModel::tr(" is added to connection");
        case kIsRemovedFromConnection:
            return LogsModel::tr(" is removed from connection");
        case kWordCount:
            break;
        }
        return {};
    }

    std::array<std::optional<QString>, kWordCount> m_texts;
};

void AppendNumber(QString& text, std::int64_t number)
{
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    (void)error; // 24 characters hold any 64-bit number and its sign.
    text += QLatin1StringView(digits.data(), end);
}

// "<Page> p, <button> b" per button (1-based page and place), or, without
// buttons, the free slot's "<Page> p, <free slot type> t".
QStringList SlotTextsWith(const EventLogSlot& slot, UiDeviceType deviceType, EventLogWords& words)
{
    const std::int32_t wire = WireDeviceType(deviceType);
    QStringList texts;
    const auto start = [&words](QString& text, std::int64_t page) {
        text += words[EventLogWords::kPage];
        text += QLatin1Char(' ');
        AppendNumber(text, page);
        text += QStringLiteral(", ");
    };
    if (!slot.buttons.empty())
    {
        const std::uint32_t perPage = OrvanelCommon::GetDeviceSlotsPerPage(wire);
        texts.reserve(static_cast<qsizetype>(slot.buttons.size()));
        for (const std::uint32_t button : slot.buttons)
        {
            const std::uint32_t page = perPage == 0 ? 1 : button / perPage + 1;
            const std::uint32_t place = perPage == 0 ? 1 : button % perPage + 1;
            QString text;
            text.reserve(words[EventLogWords::kPage].size() + words[EventLogWords::kButton].size() + 24);
            start(text, page);
            text += words[EventLogWords::kButton];
            text += QLatin1Char(' ');
            AppendNumber(text, place);
            texts.append(std::move(text));
        }
        return texts;
    }
    if (slot.freeSlotType == OrvanelCommon::Ui::EFreeChannelSlotType::Invisible)
        return texts;
    QString text;
    start(text, OrvanelCommon::GetControlScreenIndexByType(wire) + 1);
    text += words[EventLogWords::kFreeSlotType];
    text += QLatin1Char(' ');
    text += EnumConvert::EFreeChannelTypeToStr(slot.freeSlotType);
    texts.append(std::move(text));
    return texts;
}

// The text of what the event changed to.
QString EventTextWith(const EventLogRecord& record, EventLogWords& words)
{
    using W = EventLogWords;
    const bool on = record.variableValue.toInt() != 0;
    const QString& value = record.variableValue;
    const auto abonent = [&](W::Word onWord, W::Word offWord) {
        return words[W::kAbonent] + record.abonent.title + words[on ? onWord : offWord];
    };
    switch (record.variableType.type)
    {
    case CombinedVariableType::DeviceEnabled:
        return words[on ? W::kDeviceActivated : W::kDeviceDeactivated];
    case CombinedVariableType::DeviceConnectionState:
        return EnumTranslator::translateDeviceConnectionState(value);
    case CombinedVariableType::DeviceType:
        return EnumTranslator::translateDeviceType(value);
    case CombinedVariableType::DeviceGPI:
    case CombinedVariableType::DeviceGPO:
        return words[on ? W::kOn : W::kOff];
    case CombinedVariableType::DeviceLifetime:
        return words[on ? W::kDeviceCreated : W::kDeviceDeleted];
    case CombinedVariableType::AbonentEnabled:
        return abonent(W::kIsActivated, W::kIsDeactivated);
    case CombinedVariableType::AbonentLifetime:
        return abonent(W::kIsCreated, W::kIsDeleted);
    case CombinedVariableType::InConnectionAbonentConnectState:
        return EnumTranslator::translateIntercomConnectionState(value);
    case CombinedVariableType::InConnectionAbonentOperationMode:
        return EnumTranslator::translateIntercomOperationMode(value);
    case CombinedVariableType::InConnectionAbonentRole:
        return EnumTranslator::translateIntercomRole(value);
    case CombinedVariableType::InConnectionAbonentSlot:
        return SlotTextsWith(record.connectionSlot, record.actualAbonentDeviceType, words).join(QStringLiteral("; "));
    case CombinedVariableType::InConnectionAbonentLifetime:
        return abonent(W::kIsAddedToConnection, W::kIsRemovedFromConnection);
    default:
        return value;
    }
}

QString VariableTypeText(const EventLogVariable& variable)
{
    QString text = EnumConvert::CombinedTypeToStr(variable.type);
    if (variable.hasIndex)
        text += QLatin1Char(' ') + QString::number(static_cast<std::int64_t>(variable.index) + 1);
    return text;
}

// The text of a cell of a shown column other than the time, as the views
// copy it (the buttons joined by "; ").
QString CellTextWith(const EventLogRecord& record, LRole role, EventLogWords& words)
{
    switch (role)
    {
    case LRole::EventAbonent:
        return record.abonent.DisplayText();
    case LRole::ConnectionInfo:
        return record.connection.DisplayText();
    case LRole::ConnectButton:
        return SlotTextsWith(record.connectionSlot, record.actualAbonentDeviceType, words).join(QStringLiteral("; "));
    case LRole::VariableType:
        return VariableTypeText(record.variableType);
    case LRole::VariableValue:
        return EventTextWith(record, words);
    case LRole::EventAuthor:
        return record.eventAuthor;
    case LRole::PartnerName:
        return record.partnerName;
    default:
        return {};
    }
}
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
    if (!ReplaceRowsWithPage(content, m_records, ReadEventLogPage))
        return -1;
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
    EventLogWords words;
    return SlotTextsWith(slot, deviceType, words);
}

QVariant LogsModel::CellValue(int row, int role) const
{
    const EventLogRecord& record = m_records[static_cast<std::size_t>(row)];
    EventLogWords words;
    switch (static_cast<LRole>(role))
    {
    case LRole::EventTimestamp:
        return LocalTimeCell(record.eventTimestamp);
    case LRole::ConnectButton:
        return SlotTextsWith(record.connectionSlot, record.actualAbonentDeviceType, words);
    case LRole::EventAbonent:
    case LRole::ConnectionInfo:
    case LRole::VariableType:
    case LRole::VariableValue:
    case LRole::EventAuthor:
    case LRole::PartnerName:
        return CellTextWith(record, static_cast<LRole>(role), words);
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

bool LogsModel::SortsByKey(int role) const
{
    return role == R(LRole::EventTimestamp);
}

std::optional<qint64> LogsModel::SortKeyAt(int row, int role) const
{
    if (role != R(LRole::EventTimestamp) || row < 0 || row >= rowCount())
        return std::nullopt;
    const QDateTime& time = m_records[static_cast<std::size_t>(row)].eventTimestamp;
    return time.isValid() ? std::optional<qint64>(time.toSecsSinceEpoch()) : std::nullopt;
}

int LogsModel::writeXslxFile(const QString& url_file_name)
{
    const QWriteLocker locker(&ExportLock());
    LogWorkbook workbook(LogExportPath(url_file_name));
    lxw_worksheet* sheet = workbook.AddSheet(tr("Logs"));
    workbook.WriteTitleAndHeader(sheet, tr("EVENTS"), kLogsWidths, getColumnDescriptors());
    // The cells' texts straight from the rows, the words translated once
    // for all rows: the same texts as the views' cells.
    std::array<LRole, kShownLogColumns> roles{};
    for (std::size_t column = 0; column < kShownLogColumns; ++column)
        roles[column] = static_cast<LRole>(RoleOfColumn(static_cast<int>(column)));
    EventLogWords words;
    std::uint32_t row = LogWorkbook::kFirstDataRow;
    for (const EventLogRecord& record : m_records)
    {
        workbook.SetRowHeight(sheet, row, LogWorkbook::kRowHeight);
        workbook.WriteTime(sheet, row, 0, record.eventTimestamp);
        for (std::size_t column = 1; column < kShownLogColumns; ++column)
            workbook.WriteText(sheet, row, static_cast<int>(column), CellTextWith(record, roles[column], words));
        ++row;
    }
    workbook.WriteTotals(sheet, row, static_cast<int>(kShownLogColumns),
                         {{0, tr("Total records: ") + QString::number(m_records.size())}});
    return workbook.Finish();
}
} // namespace OrvAdmin::Ui
