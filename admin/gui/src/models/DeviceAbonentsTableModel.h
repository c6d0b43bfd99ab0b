#pragma once
// One device's abonents as a table: the device tree seen from the device's
// row (`rootIndex`, given by QML), so that its rows are the device's
// abonents with the tree's columns, which it follows as they change. GUI
// thread only.

#include "models/DevAboSlotTreeModel.h"
#include "models/EntryTreeTableModel.h"

#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class DeviceAbonentsTableModel : public OrvAdmin::Ui::EntryTreeTableModel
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

    DevAboSlotTreeModel* sourceDevAboSlotTreeModel() const { return static_cast<DevAboSlotTreeModel*>(Tree()); }
    // Null is accepted: the table then shows nothing and has no columns.
    void setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree);

    // The abonent's row in this table; invalid for any other entry and for
    // an abonent of another device.
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

Q_SIGNALS:
    void sourceDevAboSlotTreeModelChanged();
};
} // namespace OrvAdmin::Ui
