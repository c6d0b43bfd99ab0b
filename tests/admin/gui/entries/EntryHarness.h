#pragma once
// Builds entries from UI records made in the test and links them the way
// the data manager does: a member's channel record shared by the member and
// the slot node it uses, places in connections on both sides, group
// members, button assignments and trunk pairs.

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"

#include <QtCore/QString>

#include <memory>
#include <utility>

namespace entrytest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

inline DeviceData MakeDevice(const QString& id, UiEnums::DeviceType type)
{
    DeviceData data;
    data.deviceId = id;
    data.deviceType = type;
    return data;
}

inline DeviceData MakeDesktop(const QString& id, std::uint32_t columns, std::uint32_t rows)
{
    DeviceData data = MakeDevice(id, UiEnums::DeviceType::Desktop);
    DesktopDeviceData desktop;
    desktop.layoutColumns = columns;
    desktop.layoutRows = rows;
    data.specific = desktop;
    return data;
}

inline AbonentData MakeAbonent(const QString& id, UiEnums::AudioIoMode mode = UiEnums::AudioIoMode::Default)
{
    AbonentData data;
    data.abonentId = id;
    data.audioIoMode = mode;
    return data;
}

inline AbonentEntry& AddAbonent(DeviceEntry& device, const QString& id,
                                UiEnums::AudioIoMode mode = UiEnums::AudioIoMode::Default)
{
    return device.abonents.emplace_back(device, MakeAbonent(id, mode), device.abonents.size());
}

inline SlotEntry& AddFreeSlot(AbonentEntry& abonent)
{
    return abonent.freeSlots.emplace_back(abonent, SlotType::Free, abonent.freeSlots.size());
}

inline IcomConnectionData MakeConnection(const QString& id, UiEnums::IntercomConnectionType type,
                                         UiEnums::IntercomCommutationType commutation =
                                             UiEnums::IntercomCommutationType::Intercom)
{
    IcomConnectionData data;
    data.connectionId = id;
    data.connectionType = type;
    data.commutationType = commutation;
    return data;
}

// A member of `connection` for `abonent`, with its channel record.
inline IcomAbonentEntry& AddMember(IcomConnectionEntry& connection, AbonentEntry& abonent,
                                   UiEnums::IntercomIoMode ioMode = UiEnums::IntercomIoMode::Io)
{
    IcomAbonentData data;
    data.abonentId = abonent.data.abonentId;
    IcomAbonentEntry& member = connection.members.emplace_back(connection, std::move(data), connection.members.size());
    auto channel = std::make_shared<IcomChannelRecord>();
    channel->abonent = abonent.GetSelfRef();
    channel->data.ioMode = ioMode;
    member.channelLink = std::move(channel);
    return member;
}

// Puts `member` on `node`: the node's place and the member's link back.
inline SlotInConnectionEntry& Place(SlotIoNodeEntry& node, IcomAbonentEntry& member)
{
    SlotInConnectionEntry& place = node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), member);
    node.channelLink = member.channelLink;
    member.slotsInConnection.push_back(place.GetSelfRef());
    return place;
}

inline void LinkTrunkPair(AbonentEntry& a, AbonentEntry& b)
{
    a.ClearLinkedAbonent();
    b.ClearLinkedAbonent();
    a.linkedAbonent = b.GetSelfRef();
    b.linkedAbonent = a.GetSelfRef();
}
} // namespace entrytest
