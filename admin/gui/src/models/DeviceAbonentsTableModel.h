#pragma once
// One device's abonents as a table: the device tree seen from the device's
// row (`rootIndex`, given by QML), so that its rows are the device's
// abonents with the tree's columns. It describes those columns to a proxy
// over it as the tree does, read from the tree on every call, so it follows
// every column change of the tree. GUI thread only.

#include "models/DevAboSlotTreeModel.h"
#include "models/IBaseItemModel.h"
#include "qtsupport/OrvRootIndexProxyModel.h"

#include <QtCore/QPointer>
#include <QtCore/QProperty>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{

class DeviceAbonentsTableModel : public QtCommon::OrvRootIndexProxyModel, public IBaseItemModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_IMPLEMENTS_INTERFACES(OrvAdmin::Ui::IBaseItemModel)
    Q_PROPERTY(OrvAdmin::Ui::DevAboSlotTreeModel* sourceDevAboSlotTreeModel READ sourceDevAboSlotTreeModel WRITE
                   setSourceDevAboSlotTreeModel NOTIFY sourceDevAboSlotTreeModelChanged REQUIRED)
    // The tree's `allColumns` while a tree is set; empty otherwise.
    Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)

public:
    explicit DeviceAbonentsTableModel(QObject* parent = nullptr);
    ~DeviceAbonentsTableModel() override;

    DevAboSlotTreeModel* sourceDevAboSlotTreeModel() const { return m_tree; }
    // Null is accepted: the table then shows nothing and has no columns.
    void setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree);

    QVariantList allColumns() const { return m_allColumns.value(); }
    QBindable<QVariantList> bindableAllColumns() { return QBindable<QVariantList>(&m_allColumns); }

    // The role of the tree's column `column`; -1 without a tree or for a
    // column outside its list.
    Q_INVOKABLE int getColumnRole(int column) const;

    // IBaseItemModel: the tree's columns as they are now.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override { return bindableAllColumns(); }
    QAbstractItemModel* getItemModel() override { return this; }
    // The abonent's row in this table; invalid for any other entry and for
    // an abonent of another device.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

Q_SIGNALS:
    void sourceDevAboSlotTreeModelChanged();

private:
    QPointer<DevAboSlotTreeModel> m_tree;
    QProperty<QVariantList> m_allColumns;
};
} // namespace OrvAdmin::Ui
