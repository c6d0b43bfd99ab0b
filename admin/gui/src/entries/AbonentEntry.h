#pragma once
// An abonent of a device with its channel and free slots, its matrix group
// and buttons and its trunk partner.

#include "entries/BlockList.h"
#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "entries/SlotEntry.h"
#include "uirecords/AbonentData.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace RestApi
{
struct Abonent;
struct OperatorAbonentChangeRequest;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class DeviceEntry;
class MatrixButtonEntry;
class MatrixGroupEntry;

class AbonentEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    AbonentEntry(DeviceEntry& device, AbonentData data, std::uint64_t index);
    ~AbonentEntry() override;

    std::optional<SignalDirection> GetDirection() const override;

    EntryLink<AbonentEntry> GetSelfRef() const { return selfRef; }

    // Whether another page of channel slots may be added now.
    bool CanAddChannelSlotsPage() const;
    // Appends one page of `slotsPerPage` channel slots.
    void AddChannelSlotsPage();

    void EnumerateSlots(const std::function<void(const SlotEntry&)>& fn) const;
    bool EnumerateSlotIoNodesUntil(const std::function<bool(const SlotIoNodeEntry&)>& fn) const;
    void EnumerateSlotIoNodes(const std::function<void(const SlotIoNodeEntry&)>& fn) const;
    bool EnumerateSlotsInConnectionsUntil(const std::function<bool(const SlotInConnectionEntry&)>& fn) const;
    void EnumerateSlotsInConnections(const std::function<void(const SlotInConnectionEntry&)>& fn) const;
    // Each distinct member that stands for the abonent, at its first place.
    bool EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& fn) const;
    void EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& fn) const;

    bool HasAnyConnections() const;
    IcomAbonentEntry* GetSelfInGroup(const QString& groupId) const;
    // Ascending, without repetitions.
    QList<QString> GetAllIcomConnectionIds(bool partnersOnly) const;
    std::set<const SlotInConnectionEntry*> GetSlotsInPartnerConnectionsWithAbonent(const QString& abonentId) const;
    std::uint64_t GetSlotsCount() const { return channelSlots.size() + freeSlots.size(); }
    // Unlinks a live trunk pair on both sides; a dead link is left alone.
    void ClearLinkedAbonent();

    DeviceEntry* const device;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element.
    std::uint64_t index;
    bool hasChannelSlots = false;
    std::uint64_t slotsPerPage = 0;
    AbonentData data;
    // Channel slots come a page at a time, one block per page.
    detail::BlockList<SlotEntry> channelSlots;
    detail::BlockList<SlotEntry> freeSlots;
    EntryLink<MatrixGroupEntry> matrixGroup;
    // Layout id to the buttons of that layout the abonent is assigned to.
    std::map<std::wstring, std::vector<EntryLink<MatrixButtonEntry>>> matrixButtons;
    QList<QString> customAttributeValues;
    EntryLink<AbonentEntry> linkedAbonent;
    bool usedInAutomation = false;
    int panelState = 0;
    // Set while a control cell shows the abonent: its group changes reach
    // the control list then.
    bool inControlCell = false;

    // Matrix group and button operations.
    // Leaves the live matrix group; nothing without one.
    void LeaveMatrixGroup();
    // Whether one of the abonent's live buttons of the layout is a free-slot
    // button.
    bool HasFreeSlotButtonInLayout(const std::wstring& layoutId) const;

    // Titles: how the tree, the tables and the panels name the abonent.
    QString GetTitleOrId() const;
    // A single-abonent panel shows its device, its abonent or both, as
    // `panelState` says; every other abonent shows its own title or id.
    QString GetTreeTitle() const;
    // Panels only; both flags false keep the mode.
    void SetPanelTitleMode(bool showDevice, bool showAbonent);
    // Empty without a live group.
    QString GetMatrixGroupName() const;
    QString GetGroupedTitle() const;
    QString GetAliasOrTitleOrId() const;
    bool IsMasterProxyTrunkAbonent() const;

    // Derived values: the level icon and text from the live audio levels,
    // the VX-604 board, and the model value the tree shows as the type.
    // Recomputes `vuIcon`; true when it changed.
    bool UpdateVuIcon();
    QString GetVuText() const;
    // 0 unless the device is a gateway.
    int GetBoardType() const;
    // A DECT handset's control type, or the type of a single-abonent
    // device; invalid otherwise.
    QVariant GetModelValue(bool asText) const;

    // Work error and change-request seeds (EntryState.cpp).
    // Recomputes `workError` and `workErrorDesc`; true when either changed.
    bool UpdateWorkError();
    // A change request carrying only the abonent's "Id" and "DeviceId".
    std::shared_ptr<RestApi::Abonent> FillRestAbonent() const;
    // An operator-data request carrying only the abonent's id and device id.
    std::shared_ptr<RestApi::OperatorAbonentChangeRequest> MakeOperatorDataRequest() const;

    // Item-model data (EntryDataDevice.cpp).
    QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const override;
    // The abonent's own volume-off value: 1 output muted, 2 input muted, 3 both.
    unsigned int GetOwnVolumeOffIcon() const;

    // Object notifications: the device's, the abonent's and each slot's object hear `connectionsChanged`.
    void OnConnectionsChanged();

private:
    EntryLink<AbonentEntry> selfRef;
};
} // namespace OrvAdmin::Ui
