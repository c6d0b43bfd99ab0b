#include "entryobjects/DeviceObjects.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceVx6xxObject.h"

namespace OrvAdmin::Ui
{
DeviceObject* MakeDeviceObject(IUiDataEditor& editor, DeviceEntry& entry,
                               const DeviceObject::AbonentObjectFactory& makeAbonentObject)
{
    DeviceObject* object = nullptr;
    switch (entry.data.specific.index())
    {
    case kDeviceVx601:
        object = new DeviceVx601Object(editor, entry);
        break;
    case kDeviceVx6xxPanel:
        object = new DeviceVx6xxObject(editor, entry);
        break;
    default:
        object = new DeviceObject(editor, entry);
        break;
    }
    object->SetAbonentObjectFactory(makeAbonentObject);
    return object;
}
} // namespace OrvAdmin::Ui
