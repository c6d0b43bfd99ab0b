#include "models/MatrixLayoutsListModel.h"

#include "entries/MatrixLayoutEntry.h"
#include "models/ItemModelRoles.h"

namespace OrvAdmin::Ui
{
MatrixLayoutsListModel::MatrixLayoutsListModel(IMatrixLayoutsSource& source) : m_layouts(source.GetMatrixLayouts())
{
}

void MatrixLayoutsListModel::OnLayoutEntryChanged(const MatrixLayoutEntry& layout, const QList<int>& roles)
{
    // `index` checks the stored row against the row count.
    const QModelIndex cell = index(static_cast<int>(layout.index), 0);
    if (cell.isValid())
        Q_EMIT dataChanged(cell, cell, roles);
}

int MatrixLayoutsListModel::rowCount(const QModelIndex& parent) const
{
    // A row has no rows under it: a view would take it for a tree node.
    return parent.isValid() ? 0 : static_cast<int>(m_layouts.size());
}

const MatrixLayoutEntry* MatrixLayoutsListModel::LayoutAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_layouts.size())
        return nullptr;
    return m_layouts[static_cast<std::size_t>(row)];
}

QVariant MatrixLayoutsListModel::data(const QModelIndex& index, int role) const
{
    const MatrixLayoutEntry* layout = LayoutAt(index.row());
    if (layout == nullptr)
        return {};
    switch (role)
    {
    case IdRole:
        return layout->id;
    case NameRole:
        return layout->title;
    case ButtonFieldRowsRole:
        return static_cast<int>(layout->btnFieldRows);
    case ButtonFieldColumnsRole:
        return static_cast<int>(layout->btnFieldColumns);
    default:
        return {};
    }
}

QHash<int, QByteArray> MatrixLayoutsListModel::roleNames() const
{
    return MatrixLayoutsListModelRoleNames();
}

QVariantMap MatrixLayoutsListModel::get(int row) const
{
    QVariantMap values;
    if (LayoutAt(row) == nullptr)
        return values;
    const QModelIndex cell = index(row, 0);
    const RoleNameTable& names = MatrixLayoutsListModelRoleNames();
    for (auto name = names.constBegin(); name != names.constEnd(); ++name)
        values.insert(QString::fromLatin1(name.value()), data(cell, name.key()));
    return values;
}

int MatrixLayoutsListModel::findRowById(const QString& id) const
{
    for (std::size_t row = 0; row < m_layouts.size(); ++row)
        if (m_layouts[row] != nullptr && m_layouts[row]->id == id)
            return static_cast<int>(row);
    return -1;
}
} // namespace OrvAdmin::Ui
