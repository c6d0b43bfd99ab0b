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
    EmitRowChanged(layout.index, roles);
}

int MatrixLayoutsListModel::rowCount(const QModelIndex& parent) const
{
    return RowsUnder(parent, m_layouts.size());
}

QVariant MatrixLayoutsListModel::data(const QModelIndex& index, int role) const
{
    const MatrixLayoutEntry* layout = EntryAt(m_layouts, index.row());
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
    if (EntryAt(m_layouts, row) == nullptr)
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
