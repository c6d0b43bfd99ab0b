#pragma once
// What a view of the remote panels needs of the panel list besides its rows:
// the device a panel row shows. Implemented next to `QAbstractItemModel` by
// the panel list model (the item-model base first, this second, declared
// with `Q_INTERFACES`), so that a proxy that receives the list as a plain
// item model finds the interface by casting it. GUI thread only.

#include <QtCore/QObject>

namespace OrvAdmin::Ui
{
class DeviceObject;

class IRemotePanelList
{
public:
    virtual ~IRemotePanelList() = default;

    // The device object of the panel at `row`; null for a panel without a
    // device and for a row outside the list.
    virtual DeviceObject* getDeviceObject(int row) const = 0;
};
} // namespace OrvAdmin::Ui

// The cast from an item model finds the interface by this id.
#define OrvAdmin_Ui_IRemotePanelList_iid "org.orvanel.admin.IRemotePanelList"
Q_DECLARE_INTERFACE(OrvAdmin::Ui::IRemotePanelList, OrvAdmin_Ui_IRemotePanelList_iid)
