// Item-model answers of the slot rows (slot, node, place in a connection,
// selector-layout place) and the helpers every entry kind shares.

#include "entries/EntryDataOwner.h"
#include "entries/EntryValues.h"

#include "entries/AbonentEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entries/SlotRoles.h"

#include <unordered_set>

namespace OrvAdmin::Ui
{

namespace detail
{
QVariant AskOwner(const IntercomBaseEntry* owner, unsigned int role, unsigned int levelsUp, bool asText)
{
    if (owner == nullptr || levelsUp == 0)
        return {};
    return owner->GetData(role, levelsUp - 1, asText);
}
} // namespace detail

using detail::AskOwner;

bool IsSlotExcludedRole(unsigned int role)
{
    static const std::unordered_set<unsigned int> kExcluded = [] {
        std::unordered_set<unsigned int> roles;
        for (Role excluded : {Role::VuIndicator,
                              Role::VuText,
                              Role::TestMode,
                              Role::PflType,
                              Role::SpecificIcon,
                              Role::SpecificIconDectConnectedDeviceId,
                              Role::VolumeOffStateIcon,
                              Role::WorkError,
                              Role::WorkErrorDesc,
                              Role::Comment,
                              Role::Controlled,
                              Role::DeviceVx6xxRemoteControlled,
                              Role::DeviceVx612UseHeadset,
                              Role::DeviceVx612SpeakerVolume,
                              Role::DeviceVx612MicVolume,
                              Role::DeviceVx6xxCurrentPage,
                              Role::DeviceConnectionStateA1,
                              Role::DeviceConnectionStateA2,
                              Role::DeviceConnectionStateB1,
                              Role::DeviceConnectionStateB2,
                              Role::DeviceServerRtpStreamState})
            roles.insert(static_cast<unsigned int>(excluded));
        return roles;
    }();
    return kExcluded.contains(role);
}

QVariant IntercomBaseEntry::GetData(unsigned int, unsigned int, bool) const { return {}; }

QVariant SlotEntry::GetData(unsigned int role, unsigned int levelsUp, bool asText) const
{
    if (IsSlotExcludedRole(role))
        return {};
    switch (static_cast<Role>(role))
    {
    case Role::Id:
        return GetId();
    case Role::TreeTitleOrId:
        return prefix + QLatin1Char(' ') + GetName();
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::SlotPrefix:
        return prefix;
    case Role::SlotType:
        // No display text exists for the slot type: the value serves both.
        return QVariant::fromValue(slotType);
    case Role::IcomSelfUsedInAutomation:
        return usedInAutomation;
    default:
        return AskOwner(abonent, role, levelsUp, asText);
    }
}

QVariant SlotIoNodeEntry::GetData(unsigned int role, unsigned int levelsUp, bool asText) const
{
    const IcomChannelData* channel = channelLink ? &channelLink->data : nullptr;
    switch (static_cast<Role>(role))
    {
    case Role::Id:
        return GetId();
    case Role::ChannelInGain:
    case Role::IcomSelfInGain:
        return channel ? QVariant(channel->inGain) : QVariant();
    case Role::ChannelOutGain:
    case Role::IcomSelfOutGain:
        return channel ? QVariant(channel->outGain) : QVariant();
    case Role::TreeTitleOrId:
        return GetTitle();
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::SlotName:
        return channel ? channel->slotName : QString();
    case Role::IcomSelfConnectState:
        return channel ? EnumValue(channel->connectState, asText)
                       : QVariant();
    case Role::IcomSelfOperationMode:
        return channel ? EnumValue(channel->operationMode, asText)
                       : QVariant();
    case Role::IcomSelfSpeakControlMode:
        return channel ? EnumValue(channel->speakControlMode, asText)
                       : QVariant();
    case Role::IcomSelfStateControlMode:
        return channel ? EnumValue(channel->stateControlMode, asText)
                       : QVariant();
    case Role::IcomSelfTapMode:
        return channel ? EnumValue(channel->tapMode, asText) : QVariant();
    case Role::IcomSelfVoxMode:
        return channel ? EnumValue(channel->voxMode, asText) : QVariant();
    case Role::IcomSelfUsedInAutomation:
        return usedInAutomation;
    case Role::IcomSelfUsedInAutomationSmNames:
        return {};
    default:
        return AskOwner(GetSlot(), role, levelsUp, asText);
    }
}

QVariant SlotInConnectionEntry::GetData(unsigned int role, unsigned int levelsUp, bool asText) const
{
    const IcomAbonentEntry* member = GetIcomAbonentEntry();
    switch (static_cast<Role>(role))
    {
    case Role::Id:
        return id;
    case Role::VolumeOffStateIcon:
        return {};
    case Role::TreeId:
        return member ? QVariant(member->GetOppositeAbonentId()) : QVariant();
    case Role::TreeTitleOrId:
        return GetTreeTitle();
    case Role::TreeType:
        return GetPartnerTypeText();
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::FreeSlotType:
        return GetFreeSlotType(asText);
    case Role::SlotGroupDescription:
        return member ? QVariant(member->connection->data.description) : QVariant();
    case Role::IcomConnectionIsDynamic:
        return member ? QVariant(member->connection->data.isDynamic) : QVariant();
    case Role::IcomPartnerAbonentEnabled:
    case Role::IcomPartnerAbonentAvailable:
    case Role::IcomPartnerDeviceConnectionState:
    case Role::IcomPartnerDeviceEnabled:
    case Role::IcomOppositeTitle:
    case Role::IcomOppositeConnectState:
    case Role::IcomSelfRole:
        // The member's own answers to these roles.
        return member ? member->GetData(role, 0, asText) : QVariant();
    case Role::IcomSelfUsedInAutomation:
        return member != nullptr && !member->automationNames.empty();
    case Role::IcomSelfUsedInAutomationSmNames:
        return member ? QVariant(member->GetAutomationNamesText()) : QVariant();
    default:
        return AskOwner(ioNode, role, levelsUp, asText);
    }
}

QVariant SelectorLayoutEntry::GetData(unsigned int role, unsigned int levelsUp, bool asText) const
{
    const IcomAbonentEntry* member = LinkedEntry(link);
    switch (static_cast<Role>(role))
    {
    case Role::TreeTitleOrId:
        return GetTitle();
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::SelectorLayoutSlotWithoutConnection:
        // A member that has been deleted leaves the slot without connection
        // even though the link is still set.
        return member == nullptr;
    default:
        // The place shows its member's row: same role, same levels.
        return member ? member->GetData(role, levelsUp, asText) : QVariant();
    }
}
} // namespace OrvAdmin::Ui
