// The notifications through which the entries tell their QML objects that
// the connections around them changed.

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/ObjectEntry.h"
#include "objects/OrvBaseObject.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>

namespace OrvAdmin::Ui
{
void EmitObjectSignal(OrvBaseObject* object, const char* signature)
{
    if (object == nullptr)
        return;
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfSignal(signature);
    if (index < 0)
        return;
    (void)meta->method(index).invoke(object, Qt::DirectConnection); // a signal with no arguments always runs
}

namespace
{
// The object classes of the entries each declare `connectionsChanged`.
void EmitConnectionsChanged(OrvBaseObject* object) { EmitObjectSignal(object, "connectionsChanged()"); }
} // namespace

void AbonentEntry::OnConnectionsChanged()
{
    EmitConnectionsChanged(device->object);
    EmitConnectionsChanged(object);
    EnumerateSlots([](const SlotEntry& slot) { EmitConnectionsChanged(slot.object); });
}

void IcomConnectionEntry::OnConnectionsChanged()
{
    EmitConnectionsChanged(object);
    for (const IcomAbonentEntry& member : members)
        EmitConnectionsChanged(member.object);
}
} // namespace OrvAdmin::Ui
