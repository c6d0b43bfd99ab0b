#pragma once
// An abonent of a device with its channel and free slots, its matrix group
// and buttons and its trunk partner.

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "entries/SlotEntry.h"
#include "uirecords/AbonentData.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/container/stable_vector.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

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
    const std::uint64_t index;
    bool hasChannelSlots = false;
    std::uint64_t slotsPerPage = 0;
    AbonentData data;
    boost::container::stable_vector<SlotEntry> channelSlots;
    boost::container::stable_vector<SlotEntry> freeSlots;
    EntryLink<MatrixGroupEntry> matrixGroup;
    // Layout id to the buttons of that layout the abonent is assigned to.
    std::map<std::wstring, std::vector<EntryLink<MatrixButtonEntry>>> matrixButtons;
    QList<QString> customAttributeValues;
    EntryLink<AbonentEntry> linkedAbonent;
    bool usedInAutomation = false;
    int panelState = 0;

    // Object notifications: the device's, the abonent's and each slot's object hear `connectionsChanged`.
    void OnConnectionsChanged();

private:
    EntryLink<AbonentEntry> selfRef;
};
} // namespace OrvAdmin::Ui
