#pragma once
// The request-building half of the data manager's editor: device and abonent
// changes, their enable and disable, and the immediate one-value edits. The
// data manager derives from it and adds the operations over its own lists.

#include "objects/IUiDataEditor.h"

namespace OrvAdmin::Ui
{
class UiDataEditor : public IUiDataEditor
{
public:
    int ApplyDevice(const DeviceEntry& device, bool applyAbonents) override;
    int EnableDevice(const DeviceEntry& device) override;
    int DisableDevice(const DeviceEntry& device) override;
    int ApplyAbonent(const AbonentEntry& abonent) override;
    int EnableAbonent(const AbonentEntry& abonent) override;
    int DisableAbonent(const AbonentEntry& abonent) override;

    int ApplyAbonentChange(const AbonentEntry& abonent, const AbonentChange& change) override;
    int ApplyOperatorAbonentChange(const AbonentEntry& abonent, const OperatorAbonentChange& change) override;
    int SetApplyTestMode(const AbonentEntry& abonent, int testMode) override;

    // Matrix groups, automation state machines and trunks
    // (UiDataEditorGroups.cpp).
    int ApplyMatrixGroup(const MatrixGroupEntry& group) override;
    int ApplyAutomationStateMachine(const AutomationStateMachineEntry& stateMachine) override;
    int ActivateAutomationStateMachine(const QString& id, bool active) override;
    int ResetAutomationTriggerCounter(const QString& id) override;
    int ApplyTrunk(const TrunkData& trunk) override;

    // Connection members: the buffered edits of one member, and one value
    // at once (UiDataEditorMembers.cpp).
    int ApplyIcomAbonent(const IcomAbonentEntry& member) override;
    int ApplyIcomAbonentChange(const IcomAbonentEntry& member, const IcomAbonentChange& change) override;

    // Whole connections: the connection's buffered edits (with those of
    // its modified members), one connection value at once, and deleting it
    // (UiDataEditorConnections.cpp).
    int ApplyConnection(const IcomConnectionEntry& connection, bool applyMembers) override;
    int ApplyIcomConnectionChange(const IcomConnectionEntry& connection, const IcomConnectionChange& change) override;
    int RemoveConnection(const IcomConnectionEntry& connection) override;

    // Whether the enabled flag of the device's one abonent and of the device
    // are one setting: a device shown as one row with its abonent, other
    // than a desktop client or a panel emulator.
    static bool EnabledTravelsWithDevice(const DeviceEntry& device);

protected:
    UiDataEditor() = default;

private:
    int SetDeviceEnabled(const DeviceEntry& device, bool enabled);
    int SetAbonentEnabled(const AbonentEntry& abonent, bool enabled);
    int SendAbonentEnabledThroughDevice(const AbonentEntry& abonent, bool enabled);
    // A change the server cannot take is not sent: it gets an id of its own
    // (below -1, so it never meets the client's ids nor "nothing sent"), and
    // its failure reaches QML and the objects through the bridge's
    // requestFailed from the event loop, after the caller has the id.
    int RefuseRequest(const QString& title, const QString& detail);
    // An abonent change whose trunk section lacks the linked abonent (the
    // server needs it to know what the channel stands for) is refused as
    // above; -1 when the change may go.
    int RefuseUnlinkedTrunk(const RestApi::Abonent& change);

    int m_lastRefusedRequestId = -1;
};
} // namespace OrvAdmin::Ui
