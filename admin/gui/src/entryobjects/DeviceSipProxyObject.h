#pragma once
// The device object of the SIP proxy: its transport list. It works on its
// own alternative of the device's model-specific block, looked up through the
// buffer and the live entry on every access; an entry without that
// alternative makes the object not valid from the start.

#include "entryobjects/DeviceObject.h"
#include "objects/SipTransportsObject.h"

#include <QtCore/QVariantList>

namespace OrvAdmin::Ui
{
class DeviceSipProxyObject : public OrvAdmin::Ui::DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList sipTransportInfo READ sipTransportInfo NOTIFY sipTransportInfoChanged)

public:
    DeviceSipProxyObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;

    // The transports object's list; empty while not valid.
    QVariantList sipTransportInfo() const;

    // Reloads the transports from the entry and announces the list (also
    // when it did not change).
    void refreshSipTransports();

Q_SIGNALS:
    void sipTransportInfoChanged();

public Q_SLOTS:
    // Sets `modified` as the transports object says, without a comparison.
    void setModifiedSlot(bool modified);

private:
    SipTransportsObject* m_transports = nullptr;
};
} // namespace OrvAdmin::Ui
