/*
 * Answers the item model's questions for a log table by turning a column into its role and asking
 * the derived model's CellValue for that role. The shown columns in m_columns drive nearly
 * everything: headers, records, line counts and the column maps. CellAt and RecordAt serve copying
 * and export, while the list and sort-key hooks have neutral defaults that a derived model
 * overrides.
 */
#include "logs/LogTableModel.h"

#include "qtsupport/UiEnums.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <utility>

namespace OrvAdmin::Ui
{
LogTableModel::LogTableModel(ColumnTextsFollower::Builder buildColumns, int defaultRowHeight, QObject* parent)
    : QAbstractListModel(parent), m_defaultRowHeight(defaultRowHeight)
{
    // The follower fills m_columns while it is constructed, so the loop below already finds the
    // columns. It is the last member declared and so is destroyed first, while the members its
    // callback touches still exist.
    m_columnTexts = std::make_unique<ColumnTextsFollower>(*this, m_columns, std::move(buildColumns),
                                                          [this] { m_allColumns = ColumnMaps(m_columns); });
    for (const ColumnDescriptor& column : m_columns)
        m_availableColumns.insert(column.role);
}

LogTableModel::~LogTableModel() = default;

QVariantList LogTableModel::allColumns() const
{
    // Rebuilt on each read from the current columns; QProperty notifies its observers only when
    // the new list differs.
    m_allColumns = ColumnMaps(m_columns);
    return m_allColumns.value();
}

void LogTableModel::setAvailableColumns(const QSet<int>& roles)
{
    if (roles == m_availableColumns)
        return;
    m_availableColumns = roles;
    Q_EMIT availableColumnsChanged();
}

int LogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

bool LogTableModel::IsListRole(int) const
{
    return false;
}

int LogTableModel::VisualTypeOf(int columnRole) const
{
    return static_cast<int>(IsListRole(columnRole) ? StatisticsVisualType::Array : StatisticsVisualType::Text);
}

// data() looks the role up in m_columns itself, so an override changes what CellAt copies but not
// what data() shows.
int LogTableModel::RoleOfColumn(int column) const
{
    return ColumnRoleAt(m_columns, column);
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    const int columnRole = ColumnRoleAt(m_columns, index.column());
    // Answered before the role filter below, so a column outside the shown ones gives an invalid
    // value and not "".
    if (role == VisualTypeRole())
        return columnRole < 0 ? QVariant() : QVariant(VisualTypeOf(columnRole));
    const bool cell = role == Qt::DisplayRole || role == Qt::EditRole;
    // The toolkit's other roles (size hints, fonts, ...) have no value here.
    if ((cell && columnRole < 0) || (!cell && role < Qt::UserRole))
        return {};
    // A display or edit request reads the column's role; a role from Qt::UserRole up is read as it
    // is, whatever the column.
    const QVariant value = CellValue(index.row(), cell ? columnRole : role);
    return value.isValid() ? value : QVariant(QString());
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role);
}

QVariant LogTableModel::CellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const int role = RoleOfColumn(column);
    // A column may carry a role that roleNames() lacks; such a cell counts as outside the table.
    if (role < 0 || !roleNames().contains(role))
        return {};
    const QVariant value = CellValue(row, role);
    return IsListRole(role) ? QVariant(CellText(value)) : value;
}

QVariant LogTableModel::RecordAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return QStringList();
    QStringList texts;
    // A cell without value still adds an empty text, so later fields keep their place: "a",
    // nothing, "c" become "a", tab, tab, "c".
    for (const ColumnDescriptor& column : m_columns)
        texts.append(CellText(CellValue(row, column.role)));
    return texts.join(QLatin1Char('\t'));
}

int LogTableModel::RowHeightAt(int) const
{
    return -1;
}

int LogTableModel::RowLinesAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    qsizetype lines = 0;
    for (const ColumnDescriptor& column : m_columns)
        if (IsListRole(column.role))
            lines = std::max(lines, CellValue(row, column.role).toStringList().size());
    return static_cast<int>(lines);
}

bool LogTableModel::SortsByKey(int) const
{
    return false;
}

std::optional<qint64> LogTableModel::SortKeyAt(int, int) const
{
    return std::nullopt;
}
} // namespace OrvAdmin::Ui
