/*
 * Sorts a log table by numbers where its model offers them and passes row questions on to that
 * model. A comparison goes from lessThan to SortKeysOf, which reads the keys of one column for all
 * rows and keeps them in m_sortKeys. Signals of the column layer and of the model drop that cache,
 * so the next comparison reads it again. The record, cell and height calls first map the proxy's
 * row to the model's row.
 */
#include "logs/LogTableSortModel.h"

#include <QtCore/QStringList>

#include <utility>

namespace OrvAdmin::Ui
{
LogTableSortModel::LogTableSortModel(QList<int> sortDisabledRoles, QObject* parent)
    : BaseSortFilterProxyModel(parent), m_sortDisabledRoles(std::move(sortDisabledRoles))
{
    // The layer's columns change with the column filter and order (a reset
    // of the layer): a kept layer column may then show another role.
    using M = QAbstractItemModel;
    // The cached keys are recognised by their layer column number alone, so SortKeysOf would take
    // outdated ones for a match if they survived a column change.
    const auto drop = [this] { DropSortKeys(); };
    connect(&columnLayer(), &M::modelAboutToBeReset, this, drop);
    for (auto signal : {&M::columnsAboutToBeInserted, &M::columnsAboutToBeRemoved})
        connect(&columnLayer(), signal, this, drop);
    connect(&columnLayer(), &M::columnsAboutToBeMoved, this, drop);
    connect(&columnLayer(), &M::layoutAboutToBeChanged, this, drop);
}

LogTableSortModel::~LogTableSortModel() = default;

bool LogTableSortModel::SetLogTable(LogTableModel* model)
{
    if (model == m_table)
        return false;
    // Cuts only the connections made here; those of the base to the old model are left to the
    // base.
    for (const QMetaObject::Connection& connection : std::as_const(m_tableConnections))
        disconnect(connection);
    m_tableConnections.clear();
    DropSortKeys();
    // Set before the base gets the model, because a sort the base starts then reaches SortKeysOf,
    // which reads m_table.
    m_table = model;
    if (model != nullptr)
    {
        // Connected before the base wires its layers to the model, so these
        // run first: the base sorts inserted or changed rows while it
        // handles the same signals.
        using M = QAbstractItemModel;
        // Dropped both before and after a change: a comparison between the two signals could fill
        // the cache from the old rows again.
        const auto drop = [this] { DropSortKeys(); };
        for (auto signal : {&M::modelAboutToBeReset, &M::modelReset})
            m_tableConnections.append(connect(model, signal, this, drop));
        for (auto signal : {&M::rowsAboutToBeInserted, &M::rowsInserted, &M::rowsAboutToBeRemoved, &M::rowsRemoved})
            m_tableConnections.append(connect(model, signal, this, drop));
        for (auto signal : {&M::rowsAboutToBeMoved, &M::rowsMoved})
            m_tableConnections.append(connect(model, signal, this, drop));
        for (auto signal : {&M::layoutAboutToBeChanged, &M::layoutChanged})
            m_tableConnections.append(connect(model, signal, this, drop));
        m_tableConnections.append(connect(model, &M::dataChanged, this, drop));
        setSourceBaseItemModel(model);
    }
    else
        ClearSourceBaseItemModel();
    return true;
}

void LogTableSortModel::DropSortKeys()
{
    m_sortKeys.reset();
}

// Holds one column at a time, and asking for another replaces it. The returned pointer is good
// only until the next such call or DropSortKeys.
const std::vector<std::optional<qint64>>* LogTableSortModel::SortKeysOf(int layerColumn) const
{
    if (m_table == nullptr)
        return nullptr;
    if (!m_sortKeys || m_sortKeys->layerColumn != layerColumn)
    {
        ColumnSortKeys keys;
        keys.layerColumn = layerColumn;
        // The layer may hide or reorder columns, so its column number is first mapped to the
        // model's column and then to a role.
        const int role = m_table->getColumnRole(columnLayer().sourceColumnForProxyColumn(layerColumn));
        keys.keyed = role >= 0 && m_table->SortsByKey(role);
        if (keys.keyed)
        {
            const int rows = m_table->rowCount();
            keys.keys.reserve(static_cast<std::size_t>(rows));
            for (int row = 0; row < rows; ++row)
                keys.keys.push_back(m_table->SortKeyAt(row, role));
        }
        // A column without keys is stored too, with keyed false, so the model is not asked again
        // at every comparison.
        m_sortKeys = std::move(keys);
    }
    return m_sortKeys->keyed ? &m_sortKeys->keys : nullptr;
}

bool LogTableSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // The keys stand for the display texts alone.
    const std::vector<std::optional<qint64>>* keys =
        sortRole() == Qt::DisplayRole && left.column() == right.column() ? SortKeysOf(left.column()) : nullptr;
    const auto leftRow = static_cast<std::size_t>(left.row());
    const auto rightRow = static_cast<std::size_t>(right.row());
    // A negative row becomes a huge unsigned number and fails the size test too, which leaves the
    // comparison to the base.
    if (keys == nullptr || leftRow >= keys->size() || rightRow >= keys->size())
        return BaseSortFilterProxyModel::lessThan(left, right);
    const std::optional<qint64>& l = (*keys)[leftRow];
    const std::optional<qint64>& r = (*keys)[rightRow];
    // For a descending sort the proxy calls this with the sides swapped, so an empty cell must
    // then count as the smallest to end up last: empty against 5 is true when descending and false
    // when ascending.
    if (l.has_value() != r.has_value())
        // Empty cells last in either order, as the base places empty texts.
        return sortOrder() == Qt::AscendingOrder ? !r.has_value() : !l.has_value();
    // Two empty cells are equal here as well, so past this point both sides hold a number.
    if (l == r)
        return lessThanByTitle(left, right);
    return *l < *r;
}

int LogTableSortModel::SourceRow(int row) const
{
    return mapToSourceDataModel(index(row, 0)).row();
}

QVariant LogTableSortModel::getRecord(int row) const
{
    return m_table == nullptr ? QVariant() : m_table->RecordAt(SourceRow(row));
}

QVariant LogTableSortModel::getCell(int row, int column) const
{
    if (m_table == nullptr)
        return {};
    // The row and the column are mapped separately, the column through the proxy's first row.
    const QVariant value = m_table->CellAt(SourceRow(row), mapToSourceDataModel(index(0, column)).column());
    return value.isValid() ? value.toString() : QString();
}

QVariant LogTableSortModel::getRecords(const QModelIndexList& selected) const
{
    QStringList texts;
    // Adds one text per index, so a row selected through three of its cells appears three times.
    if (m_table != nullptr)
        for (const QModelIndex& at : selected)
            texts.append(m_table->RecordAt(SourceRow(at.row())).toString());
    return texts;
}

int LogTableSortModel::getRowHeight(int row) const
{
    return m_table == nullptr ? -1 : m_table->RowHeightAt(SourceRow(row));
}

int LogTableSortModel::getRowLines(int row) const
{
    return m_table == nullptr ? 0 : m_table->RowLinesAt(SourceRow(row));
}
} // namespace OrvAdmin::Ui
