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
    m_shownRoles.clear();
    for (const ColumnDescriptor& column : m_columns)
        m_shownRoles.insert(column.role);
    m_columnsPending = true;
}

bool EntryTreeModel::RetitleColumns(const ColumnDescriptors& columns)
{
    const auto sameRole = [](const ColumnDescriptor& a, const ColumnDescriptor& b) { return a.role == b.role; };
    if (!std::equal(columns.begin(), columns.end(), m_columns.begin(), m_columns.end(), sameRole))
        return false;
    if (columns == m_columns)
        return true;
    m_columns = columns;
    PublishColumns();
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_columns.size()) - 1);
    return true;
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

bool EntryTreeModel::SendEdit(EntryBase& entry, const QVariant& value, int role) const
{
    return m_editHandler && m_editHandler(entry, value, role) >= 0;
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
    const int columns = columnCount();
    if (columns == 0)
        return;
    const QModelIndex from = createIndex(firstRow, 0, first);
    const QModelIndex to = createIndex(lastRow, columns - 1, last);
    const bool shown = std::any_of(roles.cbegin(), roles.cend(),
                                   [this](int role) { return m_shownRoles.contains(role); });
    if (!shown)
    {
        Q_EMIT dataChanged(from, to, roles);
        return;
    }
    QList<int> withText;
    withText.reserve(roles.size() + 2);
    withText << roles << Qt::DisplayRole << Qt::EditRole;
    Q_EMIT dataChanged(from, to, withText);
}
} // namespace OrvAdmin::Ui
