#pragma once
// The request-building half of the data manager's editor: device and abonent
// changes, their enable and disable, and the immediate one-value edits. The
// data manager derives from it and adds the operations over its own lists.

#include "objects/IUiDataEditor.h"

#include <map>
#include <string>

class QVariant;

namespace OrvAdmin::Ui
{
class EntryBase;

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

    // An in-place edit of a tree cell, sent like the objects' edits: a
    // device's title or enabled flag, an abonent's title, gains or noise
    // gate, a slot's name (through the connection member the slot resolves
    // to) and a member's role or operation mode. -1 when the value equals
    // the current one, the role is not editable on that kind of entry, or
    // the value is no value of the role.
    int ApplyEntryRoleEdit(const EntryBase& entry, const QVariant& value, int role);

    // The key layouts of a VX-616S device (layout name -> slot number ->
    // abonent id) as its one change: the board's section holds only them.
    using SelectorLayouts = std::map<std::wstring, std::map<int, std::wstring>>;
    int SendSelectorLayouts(const SelectorLayouts& layouts, const std::wstring& deviceId);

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
    // An abonent change record holding the abonent's id and its device's.
    static RestApi::Abonent AbonentRecord(const AbonentEntry& abonent);
    // A request that was not built, with the reason, into the debug log.
    static void LogNotSent(const QString& detail);

    int ApplyDeviceRoleEdit(const DeviceEntry& device, const QVariant& value, int role);
    int ApplyAbonentRoleEdit(const AbonentEntry& abonent, const QVariant& value, int role);
    int ApplyMemberRoleEdit(const IcomAbonentEntry& member, const QVariant& value, int role);

    int m_lastRefusedRequestId = -1;
};
} // namespace OrvAdmin::Ui
