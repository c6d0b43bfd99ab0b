// Item-model answers of the connection rows and their members.

#include "entries/EntryDataOwner.h"
#include "entries/EntryValues.h"

#include "entries/AbonentEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"

namespace OrvAdmin::Ui
{
using detail::AskOwner;

QVariant IcomAbonentEntry::GetData(unsigned int role, unsigned int levelsUp, bool asText) const
{
    const AbonentEntry* abonent = GetAbonentEntry();
    switch (static_cast<Role>(role))
    {
    case Role::Id:
        return id;
    case Role::ChannelInGain:
    case Role::IcomSelfInGain:
        return GetSelfInGain();
    case Role::ChannelOutGain:
    case Role::IcomSelfOutGain:
        return GetSelfOutGain();
    case Role::SpecificIcon:
    case Role::SpecificIconDectConnectedDeviceId:
    case Role::VolumeOffStateIcon:
    case Role::WorkError:
    case Role::WorkErrorDesc:
    case Role::DeviceVx6xxRemoteControlled:
    case Role::DeviceVx612UseHeadset:
        // The state of the abonent the member talks through.
        return abonent ? abonent->GetData(role, levelsUp, asText) : QVariant();
    case Role::NoiseGateEnabled:
        return abonent ? FlagValue(abonent->data.noiseGateEnabled, asText) : QVariant();
    case Role::NoiseGateThresholdDb:
        return abonent ? QVariant(abonent->data.noiseGateThresholdDb) : QVariant();
    case Role::AbonentInGain:
        return abonent ? QVariant(abonent->data.inGain) : QVariant();
    case Role::AbonentOutGain:
        return abonent ? QVariant(abonent->data.outGain) : QVariant();
    case Role::TreeId:
        return data.abonentId;
    case Role::TreeTitleOrId:
        return GetDisplayTitleOrId();
    case Role::TreeType:
        return EnumValue(data.abonentType, asText);
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::SlotName:
        return channelLink ? QVariant(channelLink->data.slotName) : QVariant();
    case Role::IcomPartnerAbonentEnabled:
        return GetPartnerAbonentEnabled(asText);
    case Role::IcomPartnerAbonentAvailable:
        return GetPartnerAbonentAvailable(asText);
    case Role::IcomPartnerDeviceConnectionState:
        return GetPartnerDeviceConnectionState(asText);
    case Role::IcomPartnerDeviceEnabled:
        return GetPartnerDeviceEnabled(asText);
    case Role::IcomOppositeTitle:
        return GetOppositeTitle();
    case Role::IcomSelfConnectState:
        return GetSelfConnectState(asText);
    case Role::IcomOppositeConnectState:
        return GetOppositeConnectState(asText);
    case Role::IcomSelfRole:
        return GetSelfRole(asText);
    case Role::IcomSelfOperationMode:
        return GetSelfOperationMode(asText);
    case Role::IcomSelfSpeakControlMode:
        return GetSelfSpeakControlMode(asText);
    case Role::IcomSelfStateControlMode:
        return GetSelfStateControlMode(asText);
    case Role::IcomSelfTapMode:
        return GetSelfTapMode(asText);
    case Role::IcomSelfVoxMode:
        return GetSelfVoxMode(asText);
    case Role::IcomSelfUsedInAutomation:
        return !automationNames.empty();
    case Role::IcomSelfUsedInAutomationSmNames:
        return GetAutomationNamesText();
    default:
        return AskOwner(connection, role, levelsUp, asText);
    }
}

QVariant IcomConnectionEntry::GetData(unsigned int role, unsigned int, bool asText) const
{
    switch (static_cast<Role>(role))
    {
    case Role::Id:
        return data.connectionId;
    case Role::TreeId:
        return QString();
    case Role::TreeTitleOrId:
        return data.name.isEmpty() ? data.connectionId : data.name;
    case Role::TreeType:
    case Role::IcomConnectionType:
        return EnumValue(data.connectionType, asText);
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::IcomConnectionDescription:
        return data.description;
    case Role::IcomConnectionSubtype:
        return EnumValue(data.subtype, asText);
    case Role::IcomConnectionReplicationMasterName:
        return GetReplicationMasterName();
    case Role::IcomConnectionBlocked:
        return data.blocked;
    case Role::IcomConnectionAutoMuteEnabled:
        return data.autoMuteEnabled;
    case Role::IcomConnectionIsDynamic:
        return data.isDynamic;
    case Role::IcomSelfConnectState:
        return EnumValue(GetCombinedConnectState(), asText);
    default:
        // A connection has no owner.
        return {};
    }
}
} // namespace OrvAdmin::Ui
