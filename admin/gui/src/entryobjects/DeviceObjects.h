#pragma once
// The factory a device entry is handed to make its QML object: the class
// follows the alternative of the device's model-specific data.

#include "entryobjects/DeviceObject.h"

namespace OrvAdmin::Ui
{
class DeviceEntry;
class IUiDataEditor;

// A new object of the class the entry's data calls for (the panel, gateway,
// desktop, SIP proxy, trunk and media-server classes, else the plain device
// object). Abonent objects it hands out are made by `makeAbonentObject`, by
// `MakeAbonentObject` when none is given.
DeviceObject* MakeDeviceObject(IUiDataEditor& editor, DeviceEntry& entry,
                               const DeviceObject::AbonentObjectFactory& makeAbonentObject = {});
} // namespace OrvAdmin::Ui
