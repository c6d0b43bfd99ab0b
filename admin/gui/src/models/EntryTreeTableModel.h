#pragma once
// One branch of an entry tree as a table: the tree seen from the row QML
// sets as `rootIndex` (a device for its abonents, a connection for its
// members). It offers the tree's columns as its own, read from the tree
// whenever asked and `allColumns` bound to the tree's, so that a
// sort/filter proxy can sit on top of it. GUI thread only.

#include "models/EntryTreeModel.h"
#include "models/IBaseItemModel.h"
#include "qtsupport/OrvRootIndexProxyModel.h"

#include <QtCore/QPointer>
#include <QtCore/QProperty>
#include <QtCore/QVariantList>

namespace OrvAdmin::Ui
{
class EntryTreeTableModel : public QtCommon::OrvRootIndexProxyModel, public IBaseItemModel
{
    Q_OBJECT

public:
    ~EntryTreeTableModel() override;

    // The tree's `allColumns` while a tree is set; empty otherwise.
    QVariantList allColumns() const { return m_allColumns.value(); }
    QBindable<QVariantList> bindableAllColumns() { return QBindable<QVariantList>(&m_allColumns); }

    // The role of the tree's column `column`; -1 without a tree or for a
    // column outside its list.
    Q_INVOKABLE int getColumnRole(int column) const;

    // IBaseItemModel: the tree's columns as they are now.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override { return bindableAllColumns(); }
    QAbstractItemModel* getItemModel() override { return this; }

protected:
    explicit EntryTreeTableModel(QObject* parent = nullptr);

    // Shows the tree; null shows nothing and empties the columns.
    void SetTree(EntryTreeModel* tree);
    EntryTreeModel* Tree() const { return m_tree; }

private:
    QPointer<EntryTreeModel> m_tree;
    QProperty<QVariantList> m_allColumns;
};
} // namespace OrvAdmin::Ui
