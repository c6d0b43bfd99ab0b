/*
 * Turns a page of connection statistics into table cells, totals, filter choices and a
 * spreadsheet. setJsonData replaces the rows and then signals the totals, which are counted afresh
 * from the rows at each read, while the three choice sets only grow from page to page. Cells, row
 * heights and sort keys are answered by row from the same records, the duration columns giving
 * their seconds as the key. The export writes the records in the order held, not in the order a
 * sort proxy shows.
 */
#include "logs/StatisticsModel.h"

#include "logs/LogWorkbook.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/EnumConvert.h"

#include <QtCore/QStringList>
#include <QtCore/QWriteLocker>

#include <algorithm>
#include <array>
#include <limits>

namespace OrvAdmin::Ui
{
namespace
{
using SRole = StatisticsModelRole;
using OrvanelCommon::Ui::EnumConvert;

constexpr int R(SRole role)
{
    return static_cast<int>(role);
}

// Every entry counts here, also one without text.
double StatisticsExportRowHeight(const StatisticsRecord& record)
{
    // The longer list decides: 2 abonents and 4 masters make 4 lines, so 60, unless kRowHeight is
    // larger.
    const std::size_t lines = std::max(record.abonents.size(), record.replicationMasters.size());
    return std::max(LogWorkbook::kRowHeight, 15.0 * static_cast<double>(lines));
}

// One width for each exported column, A to L. The order is that of StatisticsColumns and of the
// column numbers 0 to 11 in writeXslxFile, so a column added or moved in one has to change in all
// three.
constexpr std::array<LogColumnWidth, 12> kStatisticsWidths{{{"A:A", 40},
                                                            {"B:B", 20},
                                                            {"C:C", 40},
                                                            {"D:D", 26},
                                                            {"E:E", 26},
                                                            {"F:F", 26},
                                                            {"G:G", 26},
                                                            {"H:H", 20},
                                                            {"I:I", 20},
                                                            {"J:J", 20},
                                                            {"K:K", 40},
                                                            {"L:L", 15}}};
} // namespace

// The constructor passes on this function, not a finished list, so the captions are translated
// when it is called. The order here is also that of the header row in the export.
static ColumnDescriptors StatisticsColumns()
{
    const auto column = [](SRole role, const QString& caption) { return CaptionColumn(R(role), caption); };
    return {
        column(SRole::Abonents, StatisticsModel::tr("Abonents")),
        column(SRole::CommutationType, StatisticsModel::tr("Commutation type")),
        column(SRole::ReplicationMasters, StatisticsModel::tr("Replication masters")),
        column(SRole::CreationTimestamp, StatisticsModel::tr("Creation timestamp")),
        column(SRole::CreationAuthor, StatisticsModel::tr("Created by")),
        column(SRole::DeletionTimestamp, StatisticsModel::tr("Removal timestamp")),
        column(SRole::DeletionAuthor, StatisticsModel::tr("Deleted by")),
        column(SRole::ExistenceTimeS, StatisticsModel::tr("Duration time(h:m:s)")),
        column(SRole::IntervalExistenceTimeS, StatisticsModel::tr("Existence of duration time(h:m:s)")),
        column(SRole::ActiveTimeS, StatisticsModel::tr("Active time(h:m:s)")),
        column(SRole::IsBlocked, StatisticsModel::tr("Is blocked")),
        column(SRole::ConnectionId, StatisticsModel::tr("Connection Id")),
    };
}

StatisticsModel::StatisticsModel(QObject* parent) : ServiceLogTableModel(&StatisticsColumns, 24, parent) {}

StatisticsModel::~StatisticsModel() = default;

const QList<int>& StatisticsModel::getSortDisabledRoles()
{
    // The same two roles as in IsListRole: a cell there stands for several entries.
    static const QList<int> roles{R(SRole::ReplicationMasters), R(SRole::Abonents)};
    return roles;
}

bool StatisticsModel::SortsByKey(int role) const
{
    // Only whether a pointer comes back matters here, not the seconds behind it, so a blank record
    // serves and the answer does not depend on the table having rows.
    static const StatisticsRecord kNone;
    return StatisticsDurationSeconds(kNone, static_cast<SRole>(role)) != nullptr;
}

std::optional<qint64> StatisticsModel::SortKeyAt(int row, int role) const
{
    // Checked before the row is used as an index; a row out of range has no key, just like a role
    // that is no duration.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    const std::uint64_t* seconds =
        StatisticsDurationSeconds(m_records[static_cast<std::size_t>(row)], static_cast<SRole>(role));
    if (seconds == nullptr)
        return std::nullopt;
    // Capped before the cast, as a count above the largest qint64 would turn negative and sort
    // before the shortest duration. Ordinary values pass unchanged: 99 hours give 356400 and 100
    // hours 360000.
    return static_cast<qint64>(std::min<std::uint64_t>(*seconds, std::numeric_limits<qint64>::max()));
}

int StatisticsModel::totalConnections() const
{
    return static_cast<int>(m_records.size());
}

int StatisticsModel::totalConnectionsCreated() const
{
    // Counts the rows with a valid creation time. A connection with both times counts here and
    // among the deleted, so the two figures need not add up to totalConnections.
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                          [](const StatisticsRecord& record)
                                          { return record.creationTimestamp.isValid(); }));
}

int StatisticsModel::totalConnectionsDeleted() const
{
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                          [](const StatisticsRecord& record)
                                          { return record.deletionTimestamp.isValid(); }));
}

QString StatisticsModel::totalActiveTime() const
{
    // Added up as whole seconds in 64 bits and made into text once at the end: rows of 3600 and
    // 1800 seconds give the text for 5400.
    std::uint64_t total = 0;
    for (const StatisticsRecord& record : m_records)
        total += record.activeTimeS;
    return FormatDuration(total);
}

QVariantList StatisticsModel::creationUsers() const
{
    return ChoiceList(tr("All"), m_creationUsers);
}

QVariantList StatisticsModel::deletionUsers() const
{
    return ChoiceList(tr("All"), m_deletionUsers);
}

QVariantList StatisticsModel::abonentsTitles() const
{
    return ChoiceList(tr("All"), m_abonentTitles);
}

int StatisticsModel::setJsonData(const QString& content)
{
    // On failure no signal goes out and the choices stay as they are. On success m_records must
    // hold the new page before the signals below, because the totals' getters count from it.
    if (!ReplaceRowsWithPage(content, m_records, ReadStatisticsPage))
        return -1;
    Q_EMIT totalConnectionsChanged();
    Q_EMIT totalConnectionsCreatedChanged();
    Q_EMIT totalConnectionsDeletedChanged();
    Q_EMIT totalActiveTimeChanged();
    for (const StatisticsRecord& record : m_records)
    {
        // Nothing is removed from the sets, so a choice can name a user or an abonent with no row
        // in the present page. Repeats fall away in the set.
        m_creationUsers.insert(record.creationAuthor);
        m_deletionUsers.insert(record.deletionAuthor);
        for (const IdTitle& abonent : record.abonents)
            m_abonentTitles.insert(abonent.title);
    }
    Q_EMIT creationUsersChanged();
    Q_EMIT deletionUsersChanged();
    Q_EMIT abonentsTitlesChanged();
    return static_cast<int>(m_records.size());
}

bool StatisticsModel::IsListRole(int role) const
{
    return role == R(SRole::ReplicationMasters) || role == R(SRole::Abonents);
}

int StatisticsModel::VisualTypeRole() const
{
    return R(SRole::VisualType);
}

QList<int> StatisticsModel::getRoles() const
{
    return StatisticsModelRoles();
}

QVariant StatisticsModel::CellValue(int row, int role) const
{
    // The row must lie within 0 to rowCount() - 1; unlike SortKeyAt and RowHeightAt, this method
    // leaves that to its caller.
    return ConnectionStatisticsCell(m_records[static_cast<std::size_t>(row)], role);
}

int StatisticsModel::rowCount(const QModelIndex& parent) const
{
    // A list: its rows have no rows below them.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QHash<int, QByteArray> StatisticsModel::roleNames() const
{
    return StatisticsModelRoleNames();
}

int StatisticsModel::RowHeightAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    const StatisticsRecord& record = m_records[static_cast<std::size_t>(row)];
    // Counts the texts the cells show, whereas the export's height counts the entries themselves.
    const auto n = static_cast<int>(
        std::max(DisplayTexts(record.replicationMasters).size(), DisplayTexts(record.abonents).size()));
    // With no text in either list the answer is -1, the same as for a row out of range.
    if (n == 0)
        return -1;
    // The integer division takes off one line in three: 4 texts give 4 - 1 = 3 default heights
    // less 12. A single text would give one default height less 12, which the maximum raises to
    // the default again.
    return std::max(defaultRowHeight(), defaultRowHeight() * (n - n / 3) - 12);
}

int StatisticsModel::writeXslxFile(const QString& url_file_name)
{
    // Held until the method returns, so the whole workbook is written under the lock.
    const QWriteLocker locker(&ExportLock());
    m_xlsxFileName = LogExportPath(url_file_name);
    LogWorkbook workbook(m_xlsxFileName);
    lxw_worksheet* sheet = workbook.AddSheet(tr("Statistics"));
    workbook.WriteTitleAndHeader(sheet, tr("CONNECTION STATISTICS"), kStatisticsWidths, getColumnDescriptors());
    std::uint32_t row = LogWorkbook::kFirstDataRow;
    for (const StatisticsRecord& record : m_records)
    {
        // The height has to fit the cells below that join their list with line breaks, one entry
        // to a line.
        workbook.SetRowHeight(sheet, row, StatisticsExportRowHeight(record));
        workbook.WriteText(sheet, row, 0, DisplayTexts(record.abonents).join(QLatin1Char('\n')));
        workbook.WriteText(sheet, row, 1, EnumConvert::IntercomCommutationTypeToStr(record.commutationType));
        workbook.WriteText(sheet, row, 2, DisplayTexts(record.replicationMasters).join(QLatin1Char('\n')));
        workbook.WriteTime(sheet, row, 3, record.creationTimestamp);
        workbook.WriteText(sheet, row, 4, record.creationAuthor);
        workbook.WriteTime(sheet, row, 5, record.deletionTimestamp);
        workbook.WriteText(sheet, row, 6, record.deletionAuthor);
        workbook.WriteDuration(sheet, row, 7, record.existenceTimeS);
        workbook.WriteDuration(sheet, row, 8, record.intervalExistenceTimeS);
        workbook.WriteDuration(sheet, row, 9, record.activeTimeS);
        workbook.WriteText(sheet, row, 10, record.isBlocked ? tr("Yes") : tr("No"));
        workbook.WriteText(sheet, row, 11, record.connectionId);
        ++row;
    }
    // After the loop, row is the first one below the data, or kFirstDataRow itself without
    // records. Each total goes under the column it belongs to: created under 3, deleted under 5,
    // active time under 9 and the connection count under the id in 11.
    workbook.WriteTotals(sheet, row, static_cast<int>(getColumnDescriptors().size()),
                         {{11, tr("Total connections: ") + QString::number(totalConnections())},
                          {3, tr("Total created: ") + QString::number(totalConnectionsCreated())},
                          {5, tr("Total deleted: ") + QString::number(totalConnectionsDeleted())},
                          {9, tr("Total time: ") + totalActiveTime()}});
    const int result = workbook.Finish();
    // Listeners hear of the file name only when the workbook was finished without an error.
    if (result == 0)
        Q_EMIT xlsxFileNameChanged();
    return result;
}
} // namespace OrvAdmin::Ui
