#include "models/EntryTreeModel.h"

#include "entries/RoleNames.h"

#include <algorithm>
#include <utility>

namespace OrvAdmin::Ui
{
EntryTreeModel::EntryTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void EntryTreeModel::endResetModel()
{
    QAbstractItemModel::endResetModel();
    // Only now have the proxies on top ended their own resets: new columns
    // published earlier would have them begin another reset inside theirs.
    if (m_columnsPending)
        PublishColumns();
}

EntryTreeModel::~EntryTreeModel() = default;

void EntryTreeModel::SetColumns(const ColumnDescriptors& columns)
{
    beginResetModel();
    InstallColumns(columns);
    endResetModel();
}

void EntryTreeModel::SetColumnsInReset(const ColumnDescriptors& columns)
{
    InstallColumns(columns);
}

void EntryTreeModel::InstallColumns(const ColumnDescriptors& columns)
{
    if (&columns != &m_columns)
        m_columns = columns;
    m_roleColumns.clear();
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column)
    {
        const auto [at, added] = m_roleColumns.try_emplace(m_columns[static_cast<std::size_t>(column)].role,
                                                           std::pair<int, int>{column, column});
        if (!added)
            at->second.second = column;
    }
    m_columnsPending = true;
}

void EntryTreeModel::PublishColumns()
{
    m_columnsPending = false;
    QVariantList assembled;
    assembled.reserve(static_cast<qsizetype>(m_columns.size()));
    for (const ColumnDescriptor& column : m_columns)
    {
        QVariantMap map{{QStringLiteral("name"), column.name}, {QStringLiteral("role"), column.role}};
        AddColumnFlags(map, column.role);
        assembled.append(std::move(map));
    }
    // Observers hear of a change only.
    m_allColumns.takeBinding();
    if (assembled != m_allColumns.value())
        m_allColumns.setValue(std::move(assembled));
}

void EntryTreeModel::SetRoleNames(const QList<int>& roles)
{
    beginResetModel();
    InstallRoleNames(roles);
    endResetModel();
}

void EntryTreeModel::SetRoleNamesInReset(const QList<int>& roles)
{
    InstallRoleNames(roles);
}

void EntryTreeModel::InstallRoleNames(const QList<int>& roles)
{
    m_roleNames.clear();
    AddFixedRoleNames(m_roleNames);
    for (const int role : roles)
        AddRoleName(m_roleNames, role);
}

void EntryTreeModel::AddRoleName(QHash<int, QByteArray>& names, int role)
{
    const QString name = RoleToName(role);
    if (!name.isEmpty())
        names.insert(role, name.toLocal8Bit());
}

void EntryTreeModel::SetEditHandler(EditHandler handler)
{
    m_editHandler = std::move(handler);
}

int EntryTreeModel::CallEditHandler(EntryBase& entry, const QVariant& value, int role) const
{
    return m_editHandler ? m_editHandler(entry, value, role) : -1;
}

int EntryTreeModel::EditedRole(const QModelIndex& index, int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? getColumnRole(index.column()) : role;
}

int EntryTreeModel::columnCount(const QModelIndex&) const
{
    return static_cast<int>(m_columns.size());
}

QVariant EntryTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role, HeaderKeys::TextAndRole);
}

int EntryTreeModel::getColumnRole(int column) const
{
    return ColumnRoleAt(m_columns, column);
}

QPersistentModelIndex EntryTreeModel::getPersistentModelIndex(qulonglong entry_base_ptr) const
{
    return IBaseItemModel::getPersistentModelIndex(entry_base_ptr);
}

void EntryTreeModel::EmitRowDataChanged(EntryBase* entry, int row, const QList<int>& roles)
{
    EmitRowsDataChanged(entry, row, entry, row, roles);
}

void EntryTreeModel::EmitRowsDataChanged(EntryBase* first, int firstRow, EntryBase* last, int lastRow,
                                         const QList<int>& roles)
{
    static const QList<int> kDisplayAndEdit{Qt::DisplayRole, Qt::EditRole};
    const int columns = columnCount();
    if (columns == 0)
        return;
    int firstColumn = columns;
    int lastColumn = -1;
    for (const int role : roles)
        if (const auto shown = m_roleColumns.find(role); shown != m_roleColumns.end())
        {
            firstColumn = std::min(firstColumn, shown->second.first);
            lastColumn = std::max(lastColumn, shown->second.second);
        }
    if (lastColumn >= 0)
        Q_EMIT dataChanged(createIndex(firstRow, firstColumn, first), createIndex(lastRow, lastColumn, last),
                           kDisplayAndEdit);
    Q_EMIT dataChanged(createIndex(firstRow, 0, first), createIndex(lastRow, columns - 1, last), roles);
}
} // namespace OrvAdmin::Ui
