#pragma once
// The device object of the trunk: its role and operation mode. It works on
// its own alternative of the device's model-specific block, looked up through
// the buffer and the live entry on every access; an entry without that
// alternative makes the object not valid from the start.

#include "entryobjects/DeviceObject.h"
#include "qtsupport/UiEnums.h"

namespace OrvAdmin::Ui
{
class DeviceTrunkObject : public OrvAdmin::Ui::DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::TrunkRole trunkRole READ trunkRole NOTIFY trunkRoleChanged)
    Q_PROPERTY(OrvanelCommon::Ui::TrunkOperationMode trunkOperationMode READ trunkOperationMode WRITE
                   setTrunkOperationMode NOTIFY trunkOperationModeChanged)

public:
    DeviceTrunkObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;
    // The device's own edits, and the trunk block ("TrunkSpecific") whole
    // when it differs from the entry's.
    bool fillChangeRequest(RestApi::DeviceChangeRequest& request) override;

    OrvanelCommon::Ui::TrunkRole trunkRole() const;
    OrvanelCommon::Ui::TrunkOperationMode trunkOperationMode() const;

    void refreshTrunkOperationMode();
    // The role is the server's to change: it arrives only this way.
    void refreshTrunkRole();

Q_SIGNALS:
    void trunkRoleChanged();
    void trunkOperationModeChanged();

public Q_SLOTS:
    void setTrunkOperationMode(OrvanelCommon::Ui::TrunkOperationMode mode);
};
} // namespace OrvAdmin::Ui
