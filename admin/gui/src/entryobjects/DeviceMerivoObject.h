#pragma once
// The device object of the media server: its service. It works on its own
// alternative of the device's model-specific block, looked up through the
// buffer and the live entry on every access; an entry without that
// alternative makes the object not valid from the start.

#include "entryobjects/DeviceObject.h"
#include "qtsupport/UiEnums.h"

namespace OrvAdmin::Ui
{
class DeviceMerivoObject : public OrvAdmin::Ui::DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::MerivoServiceType svcType READ svcType NOTIFY svcTypeChanged)

public:
    DeviceMerivoObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;

    OrvanelCommon::Ui::MerivoServiceType svcType() const;
    // Whether the RTP synchronisation settings apply to this media server:
    // not to one that only logs or only generates.
    Q_INVOKABLE bool isRtpSynchronizationApplicable() const;

    void refreshSvcType();

Q_SIGNALS:
    void svcTypeChanged();
};
} // namespace OrvAdmin::Ui
