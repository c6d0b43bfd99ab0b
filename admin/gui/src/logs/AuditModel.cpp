/*
 * Holds one set of audit records and serves it both as table cells and as an exported XLSX sheet.
 * A page's JSON text comes in through setJsonData, and the row count, the cells and the export
 * then read the same vector. AuditRows supplies the cell texts, so the Description column and the
 * exported sheet carry the same wording. The export lists its columns by number, apart from
 * AuditColumns, so the two orders have to be changed together.
 */
#include "logs/AuditModel.h"

#include "logs/LogWorkbook.h"
#include "models/ItemModelRoles.h"

#include <QtCore/QWriteLocker>

#include <array>

namespace OrvAdmin::Ui
{
namespace
{
using ARole = AuditModelRole;

constexpr int R(ARole role)
{
    return static_cast<int>(role);
}

constexpr std::array<LogColumnWidth, 4> kAuditWidths{{{"A:A", 30}, {"B:B", 20}, {"C:C", 100}, {"D:D", 26}}};
} // namespace

static ColumnDescriptors AuditColumns()
{
    const auto column = [](ARole role, const QString& caption) { return CaptionColumn(R(role), caption); };
    return {column(ARole::EventTimestamp, AuditModel::tr("Event Timestamp")),
            column(ARole::UserName, AuditModel::tr("User")),
            column(ARole::EventDescription, AuditModel::tr("Description")),
            column(ARole::Details, AuditModel::tr("Details"))};
}

AuditModel::AuditModel(QObject* parent) : RowAccessLogTableModel(&AuditColumns, 23, parent) {}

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

// Returns -1 without a signal when the page can't be taken. Otherwise returns the new row count,
// so a page read with no rows gives 0, not -1.
int AuditModel::setJsonData(const QString& content)
{
    if (!ReplaceRowsWithPage(content, m_records, ReadAuditPage))
        return -1;
    Q_EMIT loadedCountChanged();
    return static_cast<int>(m_records.size());
}

QString AuditModel::DescriptionOf(const AuditRecord& record)
{
    return AuditDescription(record);
}

QVariant AuditModel::CellValue(int row, int role) const
{
    // The row is not checked here: a negative one would turn into a huge index, so callers must
    // stay within 0 to rowCount() - 1.
    return AuditCell(m_records[static_cast<std::size_t>(row)], role);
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
    // Held until the function returns, past Finish, so exports taking this lock run one at a time.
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
        workbook.WriteText(sheet, row, 2, AuditDescription(record));
        workbook.WriteText(sheet, row, 3, record.reason);
        ++row;
    }
    // The loop leaves `row` one past the last record; with no records the totals land on
    // kFirstDataRow.
    workbook.WriteTotals(sheet, row, static_cast<int>(getColumnDescriptors().size()),
                         {{0, tr("Total records: ") + QString::number(m_records.size())}});
    return workbook.Finish();
}
} // namespace OrvAdmin::Ui
