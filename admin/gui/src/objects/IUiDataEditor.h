#pragma once
// The data manager's editor interface: the one way the entry objects turn an
// edit into a change request. An operation builds a fresh request record,
// lets the entry's object copy its pending edits into it and hands it to the
// REST client; it returns the client's request id, or -1 when nothing was
// sent (no object, no change, or the client refused). A change the server
// could not take is refused before anything is sent: it returns an id below
// -1, whose failure the bridge's requestFailed reports from the event loop.
// Nothing of the entries changes here: they follow the server's notification
// of the change.
//
// Only declarations of the entries: the objects that hold this interface
// sit below the entries.

// The member record is nested in the connection record: the change
// function on it needs the connection's header (no Qt, no REST client).
#include "rest_api/OrvIntercomConnection.h"

#include <functional>
#include <vector>

class QString;

namespace RestApi
{
class IRestClient;
struct Abonent;
struct OperatorAbonentChangeRequest;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class AbonentEntry;
class AutomationStateMachineEntry;
class DeviceEntry;
class IAutomationStateMachineEditDataSource;
class IcomAbonentEntry;
class IcomConnectionEntry;
class MatrixGroupEntry;
class QmlBridge;
class SlotEntry;
struct CustomAttributeData;
struct TrunkData;

class IUiDataEditor
{
public:
    using CustomAttributeList = std::vector<const CustomAttributeData*>;
    using AbonentChange = std::function<void(RestApi::Abonent&)>;
    using OperatorAbonentChange = std::function<void(RestApi::OperatorAbonentChangeRequest&)>;
    using IcomAbonentChange = std::function<void(RestApi::OrvIntercomConnection::AbonentInfo&)>;
    using IcomConnectionChange = std::function<void(RestApi::OrvIntercomConnection&)>;

    virtual ~IUiDataEditor() = default;

    // The device's own edits; with `applyAbonents` also the edits of its
    // modified abonent objects, in one device change request.
    virtual int ApplyDevice(const DeviceEntry& device, bool applyAbonents) = 0;
    virtual int EnableDevice(const DeviceEntry& device) = 0;
    virtual int DisableDevice(const DeviceEntry& device) = 0;
    virtual int ApplyAbonent(const AbonentEntry& abonent) = 0;
    virtual int EnableAbonent(const AbonentEntry& abonent) = 0;
    virtual int DisableAbonent(const AbonentEntry& abonent) = 0;
    virtual int ApplyConnection(const IcomConnectionEntry& connection, bool applyMembers) = 0;
    virtual int ApplyIcomAbonent(const IcomAbonentEntry& member) = 0;
    virtual int ApplyAutomationStateMachine(const AutomationStateMachineEntry& stateMachine) = 0;
    virtual int ActivateAutomationStateMachine(const QString& id, bool active) = 0;
    virtual int ResetAutomationTriggerCounter(const QString& id) = 0;
    virtual int ApplyMatrixGroup(const MatrixGroupEntry& group) = 0;
    virtual void SetSlotCollapsed(SlotEntry& slot, bool collapsed) = 0;
    virtual int RemoveConnection(const IcomConnectionEntry& connection) = 0;
    virtual int RemoveConnectionMember(const IcomAbonentEntry& member) = 0;
    // The custom attributes enabled for devices, abonents and groups, in
    // value order; the lists live as long as the editor.
    virtual const CustomAttributeList& GetDeviceValueCustomAttributes() const = 0;
    virtual const CustomAttributeList& GetAbonentValueCustomAttributes() const = 0;
    virtual const CustomAttributeList& GetGroupValueCustomAttributes() const = 0;
    // Remembers which abonents are in a test mode (0, Off, forgets one).
    virtual void SetAbonentTestMode(const QString& abonentId, int testMode) = 0;
    virtual RestApi::IRestClient& GetRestClient() = 0;
    virtual QmlBridge& GetQmlBridge() = 0;
    virtual void ResetChannelSpeakerGain(const DeviceEntry& device) = 0;
    virtual void ResetChannelMicGain(const DeviceEntry& device) = 0;

    // The immediate edits of sliders, switches and menus: one small request
    // with the entry's ids, into which `change` writes the one value.
    virtual int ApplyAbonentChange(const AbonentEntry& abonent, const AbonentChange& change) = 0;
    virtual int ApplyOperatorAbonentChange(const AbonentEntry& abonent, const OperatorAbonentChange& change) = 0;
    // Records the abonent's test mode (an OrvanelCommon::Ui::ETestMode value)
    // and sends it as operator data.
    virtual int SetApplyTestMode(const AbonentEntry& abonent, int testMode) = 0;

    // The immediate edits of a connection member and of a connection: one
    // connections change whose record holds the connection's id and type and
    // every member's abonent id and type; `change` writes the one value into
    // the member's element, or into the connection record.
    virtual int ApplyIcomAbonentChange(const IcomAbonentEntry& member, const IcomAbonentChange& change) = 0;
    virtual int ApplyIcomConnectionChange(const IcomConnectionEntry& connection,
                                          const IcomConnectionChange& change) = 0;

    // Sends the whole trunk record as a trunk change, whatever it holds.
    virtual int ApplyTrunk(const TrunkData& trunk) = 0;

    // The lists the state machine editor offers its choices from: the data
    // manager's own. Null for an editor with no data manager behind it (it
    // builds requests only); a state machine edited through it then offers
    // no choices.
    virtual const IAutomationStateMachineEditDataSource* GetAutomationEditDataSource() const { return nullptr; }
};
} // namespace OrvAdmin::Ui
