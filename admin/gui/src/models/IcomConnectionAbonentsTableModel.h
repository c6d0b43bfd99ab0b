#pragma once
// The members of one connection as a flat table: the connections tree seen
// from the connection QML sets as `rootIndex`, with the tree's columns,
// which it follows as they change. GUI thread only.

#include "models/EntryTreeTableModel.h"
#include "models/IcomConnectionsTreeModel.h"

#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class IcomConnectionAbonentsTableModel : public OrvAdmin::Ui::EntryTreeTableModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_IMPLEMENTS_INTERFACES(OrvAdmin::Ui::IBaseItemModel)
    Q_PROPERTY(OrvAdmin::Ui::IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel READ
                   sourceIcomConnectionsTreeModel WRITE setSourceIcomConnectionsTreeModel NOTIFY
                       sourceIcomConnectionsTreeModelChanged REQUIRED)
    // The tree's `allColumns`; empty without a tree. Offered through the
    // bindable only.
    Q_PROPERTY(QVariantList allColumns BINDABLE bindableAllColumns)

public:
    explicit IcomConnectionAbonentsTableModel(QObject* parent = nullptr);
    ~IcomConnectionAbonentsTableModel() override;

    IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel() const
    {
        return static_cast<IcomConnectionsTreeModel*>(Tree());
    }
    // Null shows nothing and empties the columns.
    void setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree);

    // The row of a member of the root connection; invalid for any other
    // entry, a member of another connection included.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

Q_SIGNALS:
    void sourceIcomConnectionsTreeModelChanged();
};
} // namespace OrvAdmin::Ui
