/*
 * Keeps one page of event-log records and answers the views, the sort proxy and the workbook
 * export from it. `setJsonData` replaces the page and widens the filter choices; row count, cells,
 * heights and sort keys are then worked out from `m_records` at each call, so nothing else needs
 * refreshing. `ShownLogColumns` fixes the column order, on which the widths, `RoleOfColumn` and
 * the export all rely.
 */
#include "logs/LogsModel.h"

#include "intercom/DeviceCapabilities.h"
#include "logs/LogWorkbook.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QVariantMap>
#include <QtCore/QWriteLocker>

#include <array>
#include <optional>

namespace OrvAdmin::Ui
{
namespace
{
using LRole = LogsModelRole;
using OrvanelCommon::Ui::EnumConvert;
using UiDeviceType = OrvanelCommon::Ui::DeviceType;

constexpr int R(LRole role)
{
    return static_cast<int>(role);
}

// Must match the number of entries in `ShownLogColumns` and `kLogsWidths`. Shown columns are 0 to
// 7, so this value is also the index of the event id's column.
constexpr std::size_t kShownLogColumns = 8;

// `GetDeviceSlotsPerPage` is asked with the number `DeviceTypeTable` finds for a type, not with
// the UI enum's own value.
std::int32_t WireDeviceType(UiDeviceType type)
{
    return static_cast<std::int32_t>(OrvanelCommon::Ui::DeviceTypeTable().Find(type));
}

constexpr std::array<LogColumnWidth, 8> kLogsWidths{
    {{"A:A", 30}, {"B:B", 20}, {"C:C", 40}, {"D:D", 26}, {"E:E", 26}, {"F:F", 26}, {"G:G", 26}, {"H:H", 26}}};

// The order here is the order of the list `slotsPerPage` returns; a type left out has no entry
// there.
constexpr std::array<UiDeviceType, 13> kSlotFilterTypes{
    UiDeviceType::VX601, UiDeviceType::VX603,  UiDeviceType::VX603BP, UiDeviceType::VX605, UiDeviceType::VX608,
    UiDeviceType::VX610, UiDeviceType::VX612,  UiDeviceType::VX616,   UiDeviceType::VX620, UiDeviceType::VX624,
    UiDeviceType::VX640, UiDeviceType::VX640T, UiDeviceType::VX607};
} // namespace

// The time must stay first: `writeXslxFile` writes column 0 as a time cell and the rest as text by
// their roles. Moving a column also means moving its width in `kLogsWidths`.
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

LogsModel::LogsModel(QObject* parent) : ServiceLogTableModel(&ShownLogColumns, 23, parent) {}

int LogsModel::RoleOfColumn(int column) const
{
    // Column 8 has no descriptor, so it is answered before the descriptors are asked.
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
    // Static, so the reference stays valid for callers; `LogsSortModel` takes it in its
    // constructor, before it has a source model.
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

// Returns the number of rows in the new page, or -1 when the page was not taken, in which case no
// title is added and none of the signals here is sent. A result of 0 is therefore a page without
// rows, not a failure.
int LogsModel::setJsonData(const QString& content)
{
    if (!ReplaceRowsWithPage(content, m_records, ReadEventLogPage))
        return -1;
    Q_EMIT loadedCountChanged();
    // Titles are only added, so those of earlier pages stay on offer after their rows are gone.
    // The sets drop repeats: three events of one abonent give one choice.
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
    return EventLogTexts().SlotTexts(slot, deviceType);
}

QVariant LogsModel::CellValue(int row, int role) const
{
    // The row is not checked here; it must lie between 0 and `rowCount()` - 1.
    return EventLogTexts().Cell(m_records[static_cast<std::size_t>(row)], role);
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

// One default height for each button text, so a record with three texts is three default heights
// tall. A row without texts, or one outside the table, gives -1, which stands for the default
// height.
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

// No key for another role, a row outside the table or an invalid time. Keys are whole seconds, so
// events at 10:00:00.200 and 10:00:00.900 get equal keys.
std::optional<qint64> LogsModel::SortKeyAt(int row, int role) const
{
    if (role != R(LRole::EventTimestamp) || row < 0 || row >= rowCount())
        return std::nullopt;
    const QDateTime& time = m_records[static_cast<std::size_t>(row)].eventTimestamp;
    return time.isValid() ? std::optional<qint64>(time.toSecsSinceEpoch()) : std::nullopt;
}

int LogsModel::writeXslxFile(const QString& url_file_name)
{
    // Declared before the workbook and so released after it: the lock is held until the workbook
    // is finished and destroyed.
    const QWriteLocker locker(&ExportLock());
    LogWorkbook workbook(LogExportPath(url_file_name));
    // May be null; that is not tested here because `Finish` reports the error at the end.
    lxw_worksheet* sheet = workbook.AddSheet(tr("Logs"));
    workbook.WriteTitleAndHeader(sheet, tr("EVENTS"), kLogsWidths, getColumnDescriptors());
    // The cells' texts straight from the rows, the words translated once
    // for all rows: the same texts as the views' cells.
    std::array<LRole, kShownLogColumns> roles{};
    // Each column's role is looked up once for the export instead of once per cell.
    for (std::size_t column = 0; column < kShownLogColumns; ++column)
        roles[column] = static_cast<LRole>(RoleOfColumn(static_cast<int>(column)));
    EventLogTexts texts;
    std::uint32_t row = LogWorkbook::kFirstDataRow;
    for (const EventLogRecord& record : m_records)
    {
        workbook.SetRowHeight(sheet, row, LogWorkbook::kRowHeight);
        workbook.WriteTime(sheet, row, 0, record.eventTimestamp);
        // Starts at 1 because column 0 was written above as a time, not as text.
        for (std::size_t column = 1; column < kShownLogColumns; ++column)
            workbook.WriteText(sheet, row, static_cast<int>(column), texts.CellText(record, roles[column]));
        ++row;
    }
    // `row` is now the one below the last record: five records fill rows 2 to 6 and the totals go
    // to row 7; with no records they go to row 2.
    workbook.WriteTotals(sheet, row, static_cast<int>(kShownLogColumns),
                         {{0, tr("Total records: ") + QString::number(m_records.size())}});
    return workbook.Finish();
}
} // namespace OrvAdmin::Ui
