#include "models/MatrixGroupListSortModel.h"

#include "models/MatrixGroupListModel.h"

namespace OrvAdmin::Ui
{
MatrixGroupListSortModel::MatrixGroupListSortModel(MatrixGroupListModel& source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(&source);
    setSortRole(MatrixGroupListModel::NameRole);
    sort(0, Qt::AscendingOrder);
}

QPersistentModelIndex MatrixGroupListSortModel::getSwitchToCreatedPersistentModelIndex() const
{
    const QPersistentModelIndex created = m_source.getPersistentModelIndexById(m_source.getSwitchToCreatedId());
    return created.isValid() ? QPersistentModelIndex(mapFromSource(created)) : QPersistentModelIndex();
}
} // namespace OrvAdmin::Ui
