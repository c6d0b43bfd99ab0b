#include "models/EntryTreeTableModel.h"

namespace OrvAdmin::Ui
{
EntryTreeTableModel::EntryTreeTableModel(QObject* parent) : OrvRootIndexProxyModel(parent) {}

EntryTreeTableModel::~EntryTreeTableModel() = default;

void EntryTreeTableModel::SetTree(EntryTreeModel* tree)
{
    m_tree = tree;
    setSourceModel(tree);
    if (tree != nullptr)
        m_allColumns.setBinding([tree = QPointer<EntryTreeModel>(tree)] {
            return tree ? tree->bindableAllColumns().value() : QVariantList();
        });
    else
    {
        m_allColumns.takeBinding();
        if (!m_allColumns.value().isEmpty())
            m_allColumns.setValue({});
    }
}

const ColumnDescriptors& EntryTreeTableModel::getColumnDescriptors() const
{
    static const ColumnDescriptors kNone;
    return m_tree ? m_tree->getColumnDescriptors() : kNone;
}

int EntryTreeTableModel::getColumnRole(int column) const
{
    return ColumnRoleAt(getColumnDescriptors(), column);
}
} // namespace OrvAdmin::Ui
