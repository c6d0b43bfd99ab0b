#include "models/MatrixGroupListModel.h"

#include "entries/MatrixGroupEntry.h"
#include "models/ItemModelRoles.h"
#include "rest_api/Group.h"

#include <memory>

namespace OrvAdmin::Ui
{
MatrixGroupListModel::MatrixGroupListModel(IMatrixGroupSource& source)
    : m_source(source), m_groups(source.GetMatrixGroups())
{
}

void MatrixGroupListModel::SetSwitchToCreatedId(const QString& id)
{
    m_switchToCreatedId = id;
}

void MatrixGroupListModel::OnGroupEntryChanged(const MatrixGroupEntry& group, const QList<int>& roles)
{
    const QModelIndex cell = IndexOf(group);
    if (cell.isValid())
        Q_EMIT dataChanged(cell, cell, roles);
}

int MatrixGroupListModel::rowCount(const QModelIndex& parent) const
{
    // A row has no rows under it: a view would take it for a tree node.
    return parent.isValid() ? 0 : static_cast<int>(m_groups.size());
}

const MatrixGroupEntry* MatrixGroupListModel::GroupAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_groups.size())
        return nullptr;
    return m_groups[static_cast<std::size_t>(row)];
}

QModelIndex MatrixGroupListModel::IndexOf(const MatrixGroupEntry& group) const
{
    // `index` checks the stored row against the row count.
    return index(static_cast<int>(group.index), 0);
}

QVariant MatrixGroupListModel::data(const QModelIndex& index, int role) const
{
    // A null element answers nothing at all: there is no group to read.
    const MatrixGroupEntry* group = GroupAt(index.row());
    if (group == nullptr)
        return {};
    switch (role)
    {
    case EntryPtrRole:
        return QVariant::fromValue<qulonglong>(EntryAddress(group));
    case IdRole:
        return group->data.id;
    case NameRole:
        return group->data.name;
    case ColorRole:
        return group->data.color;
    default:
        return {};
    }
}

QHash<int, QByteArray> MatrixGroupListModel::roleNames() const
{
    return MatrixGroupListModelRoleNames();
}

const MatrixGroupEntry* MatrixGroupListModel::FindById(const QString& id) const
{
    for (const MatrixGroupEntry* group : m_groups)
        if (group != nullptr && group->data.id == id)
            return group;
    return nullptr;
}

qulonglong MatrixGroupListModel::getEntryPtrById(const QString& id) const
{
    if (id.isEmpty())
        return 0;
    const MatrixGroupEntry* group = FindById(id);
    return group != nullptr ? EntryAddress(group) : 0;
}

void MatrixGroupListModel::createMatrixGroup(MatrixGroupObject* matrix_group_obj) const
{
    if (matrix_group_obj == nullptr)
        return;
    auto group = std::make_shared<RestApi::Group>();
    // A colour text that is no colour fills nothing; sent, it would make a
    // black group the user never chose.
    if (!matrix_group_obj->fillChangeRequest(*group))
        return;
    m_source.CreateMatrixGroup(std::move(group));
}

void MatrixGroupListModel::deleteMatrixGroup(const QString& id) const
{
    m_source.DeleteMatrixGroup(id);
}

QPersistentModelIndex MatrixGroupListModel::getPersistentModelIndexById(const QString& id) const
{
    const MatrixGroupEntry* group = FindById(id);
    return group != nullptr ? QPersistentModelIndex(IndexOf(*group)) : QPersistentModelIndex();
}
} // namespace OrvAdmin::Ui
