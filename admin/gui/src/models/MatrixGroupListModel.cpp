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
    EmitRowChanged(group.index, roles);
}

int MatrixGroupListModel::rowCount(const QModelIndex& parent) const
{
    return RowsUnder(parent, m_groups.size());
}

QVariant MatrixGroupListModel::data(const QModelIndex& index, int role) const
{
    // A null element answers nothing at all: there is no group to read.
    const MatrixGroupEntry* group = EntryAt(m_groups, index.row());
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
    // `index` checks the stored row against the row count.
    return group != nullptr ? QPersistentModelIndex(index(static_cast<int>(group->index), 0))
                            : QPersistentModelIndex();
}
} // namespace OrvAdmin::Ui
