#pragma once
// The members of one connection as a flat table: the connections tree seen
// from the connection QML sets as `rootIndex`. It offers the tree's columns
// as its own, read from the tree whenever asked, so that a sort/filter
// proxy can sit on top of it. GUI thread only.

#include "models/IBaseItemModel.h"
#include "models/IcomConnectionsTreeModel.h"
#include "qtsupport/OrvRootIndexProxyModel.h"

#include <QtCore/QProperty>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class IcomConnectionAbonentsTableModel : public QtCommon::OrvRootIndexProxyModel, public IBaseItemModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_IMPLEMENTS_INTERFACES(OrvAdmin::Ui::IBaseItemModel)
    Q_PROPERTY(OrvAdmin::Ui::IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel READ
                   sourceIcomConnectionsTreeModel WRITE setSourceIcomConnectionsTreeModel NOTIFY
                       sourceIcomConnectionsTreeModelChanged REQUIRED)
    // The tree's `allColumns`; empty without a tree.
    Q_PROPERTY(QVariantList allColumns BINDABLE bindableAllColumns)

public:
    explicit IcomConnectionAbonentsTableModel(QObject* parent = nullptr);
    ~IcomConnectionAbonentsTableModel() override;

    IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel() const { return m_tree; }
    // Null shows nothing and empties the columns.
    void setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree);
    QBindable<QVariantList> bindableAllColumns() { return QBindable<QVariantList>(&m_allColumns); }

    // The role of a column of the tree as it is now; -1 without a tree or
    // for a column outside it.
    Q_INVOKABLE int getColumnRole(int column) const;

    // IBaseItemModel: the tree's columns, as they are now.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override { return bindableAllColumns(); }
    QAbstractItemModel* getItemModel() override { return this; }
    // The row of a member of the root connection; invalid for any other
    // entry, a member of another connection included.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

Q_SIGNALS:
    void sourceIcomConnectionsTreeModelChanged();

private:
    IcomConnectionsTreeModel* m_tree = nullptr;
    QProperty<QVariantList> m_allColumns;
};
} // namespace OrvAdmin::Ui
