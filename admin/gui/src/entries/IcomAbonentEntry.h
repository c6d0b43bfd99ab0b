#pragma once
// One member of an intercom connection, and the channel record it shares
// with the slot node it uses.

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "uirecords/IcomAbonentData.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class IcomConnectionEntry;
class SlotEntry;
class SlotInConnectionEntry;

// The member's channel record; `abonent` is the abonent the member talks
// through.
struct IcomChannelRecord
{
    EntryLink<AbonentEntry> abonent;
    IcomChannelData data;

    // A record made for an abonent (EntryState.cpp): linked to it, with the
    // channel's default values until the member record fills them.
    IcomChannelRecord() = default;
    explicit IcomChannelRecord(const AbonentEntry& owner);
};

class IcomAbonentEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    IcomAbonentEntry(IcomConnectionEntry& connection, IcomAbonentData data, std::uint64_t index);
    ~IcomAbonentEntry() override;

    std::optional<SignalDirection> GetDirection() const override;

    EntryLink<IcomAbonentEntry> GetSelfRef() const { return selfRef; }

    // The first other member of a connection of two or more that is not a
    // group; null otherwise.
    IcomAbonentEntry* GetPartner() const;
    // The abonent of the channel record; null without a live one.
    AbonentEntry* GetAbonentEntry() const;
    // The slot of the member's only live place; null with none or several.
    SlotEntry* CheckGetOnlyOneSlot() const;

    void EnumerateSlotsInConnections(const std::function<void(const SlotInConnectionEntry&)>& fn) const;
    bool EnumerateSlotsInConnectionsUntil(const std::function<bool(const SlotInConnectionEntry&)>& fn) const;

    IcomConnectionEntry* const connection;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element.
    std::uint64_t index;
    IcomAbonentData data;
    const QString id;
    std::shared_ptr<IcomChannelRecord> channelLink;
    // The member's own channel values, kept while it shares a node's record
    // with other members: the record shows those of the first member on the
    // node, and takes the next one's when that member leaves, as a load of
    // the remaining members fills it. Unset while the member stands alone.
    std::unique_ptr<IcomChannelData> ownChannel;
    std::vector<EntryLink<SlotInConnectionEntry>> slotsInConnection;
    std::set<QString> automationNames;

    // Connection change records rebuilt from the entries.
    // Writes the member's connection as FillRestConnectionIds does, with
    // every member's slot when `withSlots`, and returns this member's record
    // in it. The member is found by identity; null when its connection does
    // not list it, and then nothing should be sent.
    RestApi::OrvIntercomConnection::AbonentInfo* FillRestConnection(RestApi::OrvIntercomConnection& record,
                                                                    bool withSlots) const;

    // Titles of the member and of the other end of its connection; the
    // proxy name is what a proxy connection lists under the member's id.
    QString GetProxyName() const;
    QString GetDisplayTitle() const;
    QString GetDisplayTitleOrId() const;
    QString GetOppositeAbonentId() const;
    QString GetOppositeTitle() const;
    QString GetOppositeTitleOrId() const;
    QString GetAutomationNamesText() const;

    // Derived values for the roles, typed or as text; invalid without a
    // channel record (or, for the other end, without a partner).
    QVariant GetSelfConnectState(bool asText) const;
    // A group's combined state; the partner's own state otherwise.
    QVariant GetOppositeConnectState(bool asText) const;
    QVariant GetSelfOperationMode(bool asText) const;
    QVariant GetSelfSpeakControlMode(bool asText) const;
    QVariant GetSelfStateControlMode(bool asText) const;
    QVariant GetSelfTapMode(bool asText) const;
    QVariant GetSelfVoxMode(bool asText) const;
    QVariant GetSelfInGain() const;
    QVariant GetSelfOutGain() const;
    QVariant GetSelfRole(bool asText) const;
    // The partner's abonent and device: false (NotConfigured) for a group,
    // without partner or without a live abonent.
    QVariant GetPartnerAbonentEnabled(bool asText) const;
    QVariant GetPartnerAbonentAvailable(bool asText) const;
    QVariant GetPartnerDeviceConnectionState(bool asText) const;
    QVariant GetPartnerDeviceEnabled(bool asText) const;

    // Item-model data (EntryDataIcom.cpp).
    QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const override;

private:
    EntryLink<IcomAbonentEntry> selfRef;
};
} // namespace OrvAdmin::Ui
