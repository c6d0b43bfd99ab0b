/*
 * Picks the QML object class for a device entry from the alternative its model-specific variant
 * holds, builds it and then hands it the factory for its abonent objects. The new object gets no
 * parent here, so its lifetime is up to the caller.
 */
#include "entryobjects/DeviceObjects.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceDesktopObject.h"
#include "entryobjects/DeviceMerivoObject.h"
#include "entryobjects/DeviceSipProxyObject.h"
#include "entryobjects/DeviceTrunkObject.h"
#include "entryobjects/DeviceVx604Object.h"
#include "entryobjects/DeviceVx612Object.h"
#include "entryobjects/DeviceVx6xxObject.h"

namespace OrvAdmin::Ui
{
DeviceObject* MakeDeviceObject(IUiDataEditor& editor, DeviceEntry& entry,
                               const DeviceObject::AbonentObjectFactory& makeAbonentObject)
{
    DeviceObject* object = nullptr;
    // The constants must stay in step with the order of the variant's alternatives. A valueless
    // variant has the index `variant_npos` and so ends in the default branch.
    switch (entry.data.specific.index())
    {
    case kDeviceVx601:
        object = new DeviceVx601Object(editor, entry);
        break;
    case kDeviceVx6xxPanel:
        object = new DeviceVx6xxObject(editor, entry);
        break;
    // Two alternatives share one class here, so that class has to cope with either block.
    case kDeviceVx612:
    case kDeviceVx616S:
        object = new DeviceVx612Object(editor, entry);
        break;
    case kDeviceVx632:
        object = new DeviceVx632Object(editor, entry);
        break;
    case kDeviceDesktop:
        object = new DeviceDesktopObject(editor, entry);
        break;
    case kDeviceSipProxySpecific:
        object = new DeviceSipProxyObject(editor, entry);
        break;
    case kDeviceVx604:
        object = new DeviceVx604Object(editor, entry);
        break;
    case kDeviceTrunk:
        object = new DeviceTrunkObject(editor, entry);
        break;
    case kDeviceMerivo:
        object = new DeviceMerivoObject(editor, entry);
        break;
    default:
        object = new DeviceObject(editor, entry);
        break;
    }
    // An empty `std::function` tests false. The setter takes its argument by value, so the
    // caller's function may go away afterwards.
    if (makeAbonentObject)
        object->SetAbonentObjectFactory(makeAbonentObject);
    else
        object->SetAbonentObjectFactory(
            [](IUiDataEditor& editor, AbonentEntry& abonent) -> OrvBaseObject* { return MakeAbonentObject(editor, abonent); });
    return object;
}
} // namespace OrvAdmin::Ui
