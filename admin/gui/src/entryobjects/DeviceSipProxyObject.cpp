/*
 * Shows a device's SIP transports through a child object that reads the edit and stored lists by
 * callback; each load is followed by the list signal, and the child's modified state is passed on
 * unchanged.
 */
#include "entryobjects/DeviceSipProxyObject.h"

#include "entries/DeviceEntry.h"

namespace OrvAdmin::Ui
{
DeviceSipProxyObject::DeviceSipProxyObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : DeviceObject(editor, entry, parent)
{
    if (StoredSpecific<SipTransportsObject::List>() == nullptr)
        setValid(false, false);
    // Made even when the object is not valid, so the pointer is never null after construction.
    m_transports = new SipTransportsObject([this] { return EditSpecific<SipTransportsObject::List>(); },
                                           [this] { return StoredSpecific<SipTransportsObject::List>(); }, this);
    connect(m_transports, &SipTransportsObject::setModified, this, &DeviceSipProxyObject::setModifiedSlot);
    // The connection comes first, so a setModified emitted during this load already reaches the
    // slot.
    m_transports->resetSipValues();
    Q_EMIT sipTransportInfoChanged();
}

void DeviceSipProxyObject::resetChanges()
{
    if (!valid() || !modified())
        return;
    DeviceObject::resetChanges();
    m_transports->resetSipValues();
    Q_EMIT sipTransportInfoChanged();
}

QVariantList DeviceSipProxyObject::sipTransportInfo() const
{
    return valid() ? m_transports->sipValues() : QVariantList();
}

void DeviceSipProxyObject::refreshSipTransports()
{
    if (!valid())
        return;
    m_transports->resetSipValues();
    Q_EMIT sipTransportInfoChanged();
}

void DeviceSipProxyObject::setModifiedSlot(bool modified) { setModified(modified); }
} // namespace OrvAdmin::Ui
