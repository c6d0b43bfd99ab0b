// Item-model answers of the device and abonent rows.

#include "entries/EntryDataOwner.h"
#include "entries/EntryValues.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "intercom/DeviceCapabilities.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace OrvAdmin::Ui
{
using UiDeviceType = OrvanelCommon::Ui::DeviceType;
using detail::AskOwner;

namespace
{
// The device's specific block when it carries the members of `Block` (a
// panel family builds on the panel base, the VX-616S and VX-632 on the
// VX-612); null otherwise.
template <class Block> const Block* BlockOf(const DeviceData& data)
{
    return std::visit(
        [](const auto& specific) -> const Block* {
            if constexpr (std::is_base_of_v<Block, std::decay_t<decltype(specific)>>)
                return &specific;
            else
                return nullptr;
        },
        data.specific);
}

// Speaker and microphone gains of the audio device in use: the headset's
// while it is used, else the panel's own.
float SpeakerGain(const Vx612Data& panel) { return panel.useHeadset ? panel.headsetSpeakerGain : panel.deviceSpeakerGain; }
float MicGain(const Vx612Data& panel) { return panel.useHeadset ? panel.headsetMicGain : panel.deviceMicGain; }

// A speaker turned down below -18 dB counts as off (1), a microphone below
// -9 dB too (2).
unsigned int PanelVolumeOffIcon(const Vx612Data& panel)
{
    return (SpeakerGain(panel) < -18.0f ? 1u : 0u) | (MicGain(panel) < -9.0f ? 2u : 0u);
}

// The device's icon over its abonents' own values: once both sides are seen
// off the scan stops at 3.
unsigned int CombinedVolumeOffIcon(const DeviceEntry& device)
{
    unsigned int combined = 0;
    for (const AbonentEntry& abonent : device.abonents)
    {
        const unsigned int own = abonent.GetOwnVolumeOffIcon();
        if (own == 0)
            continue;
        if (combined != own)
            combined += own;
        if (combined > 2)
            return 3;
    }
    return combined;
}

unsigned int AbonentVolumeOffIcon(const AbonentEntry& abonent)
{
    const DeviceEntry& device = *abonent.device;
    if (!device.isVx612Like)
        return abonent.GetOwnVolumeOffIcon();
    const Vx612Data* panel = BlockOf<Vx612Data>(device.data);
    if (panel == nullptr || device.abonents.empty())
        return 0;
    const unsigned int fromPanel = PanelVolumeOffIcon(*panel);
    const unsigned int fromAbonent = device.abonents.front().GetOwnVolumeOffIcon();
    return fromPanel == fromAbonent ? fromPanel : std::min(fromPanel + fromAbonent, 3u);
}

// 3 for devices that always report their streams, 2 for panels and for the
// "X" side of a trunk, 0 otherwise.
int RtpStreamInfoKind(const DeviceEntry& device)
{
    switch (device.data.deviceType)
    {
    case UiDeviceType::SipProxy:
    case UiDeviceType::DECT:
        return 3;
    default:
        break;
    }
    if (device.isVx6xx)
        return 2;
    if (device.data.deviceType == UiDeviceType::Trunk)
    {
        if (device.data.deviceId.isEmpty())
            return 0;
        return device.data.deviceId.endsWith(QLatin1Char('X')) ? 2 : 3;
    }
    return 0;
}

unsigned int AsUnsigned(auto value) { return static_cast<unsigned int>(value); }

const AbonentEntry* OnlyAbonent(const DeviceEntry& device)
{
    return device.abonents.size() == 1 ? &device.abonents.front() : nullptr;
}

const AbonentDectSpecificData* DectBlockOf(const AbonentEntry& abonent)
{
    if (abonent.device->data.deviceType != UiDeviceType::DECT)
        return nullptr;
    return std::get_if<kAbonentDectSpecific>(&abonent.data.specific);
}
} // namespace

unsigned int AbonentEntry::GetOwnVolumeOffIcon() const { return (data.muteOut ? 1u : 0u) | (data.muteIn ? 2u : 0u); }

QVariant DeviceEntry::GetData(unsigned int role, unsigned int, bool asText) const
{
    const Vx6xxPanelData* panel = isVx6xx ? BlockOf<Vx6xxPanelData>(data) : nullptr;
    const Vx612Data* panel612 = isVx612Like ? BlockOf<Vx612Data>(data) : nullptr;
    switch (static_cast<Role>(role))
    {
    case Role::Id:
    case Role::TreeId:
    case Role::DeviceId:
        return data.deviceId;
    case Role::ChannelInGain:
        return GetMaxAbsGain(inGainCache);
    case Role::ChannelOutGain:
        return GetMaxAbsGain(outGainCache);
    case Role::VuIndicator:
        return QVariant::fromValue(data.vuIcon);
    case Role::TestMode:
        return AsUnsigned(data.testModeAboAggregated);
    case Role::PflType:
        return AsUnsigned(data.pflTypeAboAggregated);
    case Role::SpecificIcon:
        return 0u;
    case Role::VolumeOffStateIcon:
        return CombinedVolumeOffIcon(*this);
    case Role::WorkError:
        return data.workError;
    case Role::WorkErrorDesc:
        return data.workErrorDesc;
    case Role::Comment:
        return data.comment;
    case Role::Controlled:
        return data.controlled;
    case Role::Enabled:
    case Role::DeviceEnabled:
        return FlagValue(data.enabled, asText);
    case Role::TreeTitleOrId:
        if (const AbonentEntry* only = OnlyAbonent(*this); isVx6xx && only != nullptr)
            return GetTitleOrId() + QLatin1String(" : ") + only->GetTitleOrId();
        return GetTitleOrId();
    case Role::TreeType:
    case Role::DeviceType:
        return EnumValue(data.deviceType, asText);
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::DeviceAbonentsCount:
        return AsUnsigned(abonents.size());
    case Role::DeviceTitle:
        return data.title;
    case Role::DeviceError:
        return data.errorMsg;
    case Role::DeviceSoftVersion:
        return data.buildVersion;
    case Role::DeviceVersion:
        return data.hardwareFirmware;
    case Role::DeviceFPVersion:
        return data.frontPanelFirmware;
    case Role::DeviceUseOwnRtpQueueParams:
        return FlagValue(data.useOwnRtpQueueParams, asText, true);
    case Role::DeviceAlwaysOneAbonent:
        return FlagValue(alwaysOneAbonent, asText);
    case Role::DeviceIsGateway:
        return isGatewayDevice;
    case Role::DeviceIsVx6xx:
        return isVx6xx;
    case Role::DeviceIsVx612Like:
        return isVx612Like;
    case Role::DeviceSlotsPerPage:
        return static_cast<int>(OrvanelCommon::GetDeviceKeysPerPage(serverType));
    case Role::DeviceConnectionState:
        return EnumValue(networkState.connectionState, asText);
    case Role::DeviceConnectionStateA1:
        return static_cast<int>(networkState.connectionStateA1);
    case Role::DeviceConnectionStateA2:
        return static_cast<int>(networkState.connectionStateA2);
    case Role::DeviceConnectionStateB1:
        return static_cast<int>(networkState.connectionStateB1);
    case Role::DeviceConnectionStateB2:
        return static_cast<int>(networkState.connectionStateB2);
    case Role::DeviceLAN1:
        return networkState.ipAddr;
    case Role::DeviceLAN2:
        return networkState.ipAddr2;
    case Role::DeviceServerRtpPort:
        return AsUnsigned(networkState.serverRtpPort);
    case Role::DeviceMacAddr:
        return networkState.macAddr;
    case Role::DeviceMacAddr2:
        return networkState.macAddr2;
    case Role::DeviceClientRtpStreamState:
        return static_cast<int>(networkState.clientRtpStreamState);
    case Role::DeviceServerRtpStreamState:
        return static_cast<int>(networkState.serverRtpStreamState);
    case Role::DeviceHasRtpStreamInfo:
        return RtpStreamInfoKind(*this);
    case Role::DeviceVx6xxCurrentPage:
        // Pages count from 1 for people, from 0 for the panel.
        return panel ? QVariant(AsUnsigned(panel->currentPage + (asText ? 1 : 0))) : QVariant();
    case Role::DeviceVx6xxUseScreensaver:
        return panel ? FlagValue(panel->useScreensaver, asText, true) : QVariant();
    case Role::DeviceVx6xxForcedScreensaver:
        return panel ? FlagValue(panel->forcedScreensaver, asText, true) : QVariant();
    case Role::DeviceVx6xxRemoteControlled:
        return data.vx6xxRemoteControlled;
    case Role::DeviceVx612UseHeadset:
        return panel612 ? FlagValue(panel612->useHeadset, asText, true) : QVariant();
    case Role::DeviceVx612AllowChangeIoDevice:
        return panel612 ? FlagValue(panel612->allowChangeIoDevice, asText, true) : QVariant();
    case Role::DeviceVx612HideMissedCallTime:
        return panel612 ? FlagValue(panel612->hideMissedCallTime != 0, asText, true) : QVariant();
    case Role::DeviceVx612SpeakerVolume:
        return panel612 ? QVariant(SpeakerGain(*panel612)) : QVariant();
    case Role::DeviceVx612MicVolume:
        return panel612 ? QVariant(MicGain(*panel612)) : QVariant();
    case Role::AbonentId:
        if (const AbonentEntry* only = OnlyAbonent(*this); alwaysOneAbonent && only != nullptr)
            return only->data.abonentId;
        return {};
    case Role::AbonentTitleOrId:
        if (const AbonentEntry* only = OnlyAbonent(*this); alwaysOneAbonent && only != nullptr)
            return only->GetTitleOrId();
        return {};
    case Role::IcomSelfUsedInAutomation:
        return usedInAutomation;
    case Role::DeviceDiagTestState:
        return AsUnsigned(diagTestState.value_or(0));
    default:
        // A device has no owner.
        return {};
    }
}

QVariant AbonentEntry::GetData(unsigned int role, unsigned int levelsUp, bool asText) const
{
    switch (static_cast<Role>(role))
    {
    case Role::Id:
    case Role::TreeId:
    case Role::AbonentId:
        return data.abonentId;
    case Role::VuIndicator:
        return QVariant::fromValue(data.vuIcon);
    case Role::VuText:
        return GetVuText();
    case Role::TestMode:
        return AsUnsigned(data.testMode);
    case Role::PflType:
        return AsUnsigned(data.pflType);
    case Role::SpecificIcon:
        return AsUnsigned(data.specificIcon);
    case Role::SpecificIconDectConnectedDeviceId:
        if (const auto* dect = DectBlockOf(*this);
            dect != nullptr && dect->connectionState == OrvanelCommon::Ui::DeviceConnectionState::Connected)
            return dect->connectedDeviceId;
        return {};
    case Role::VolumeOffStateIcon:
        return AbonentVolumeOffIcon(*this);
    case Role::WorkError:
        return data.workError;
    case Role::WorkErrorDesc:
        return data.workErrorDesc;
    case Role::Comment:
        // A single-abonent device is commented as a whole: its comment
        // leads, the abonent's own follows.
        if (device->alwaysOneAbonent && !device->data.comment.isEmpty())
        {
            if (data.comment.isEmpty())
                return device->data.comment;
            return device->data.comment + QLatin1String(". ") + data.comment;
        }
        return data.comment;
    case Role::Controlled:
        return data.controlled;
    case Role::Enabled:
    case Role::AbonentEnabled:
        return FlagValue(data.enabled, asText);
    case Role::NoiseGateEnabled:
        return FlagValue(data.noiseGateEnabled, asText);
    case Role::NoiseGateThresholdDb:
        return data.noiseGateThresholdDb;
    case Role::TreeTitleOrId:
        return GetTreeTitle();
    case Role::TreeType:
        return GetModelValue(asText);
    case Role::Type:
        return QVariant::fromValue(type);
    case Role::AbonentInGain:
        return data.inGain;
    case Role::AbonentOutGain:
        return data.outGain;
    case Role::AbonentAvailable:
        return FlagValue(data.available, asText);
    case Role::AbonentTitle:
        return data.title;
    case Role::AbonentTitleOrId:
        return GetTitleOrId();
    case Role::AbonentChannelScreensPerPage:
        return AsUnsigned(slotsPerPage);
    case Role::AbonentGlobalAutoMuteEnabled:
        return FlagValue(data.globalAutoMuteEnabled, asText, true);
    case Role::AbonentMatrixGroupName:
        return GetMatrixGroupName();
    case Role::AbonentHasChannelSlots:
        return FlagValue(hasChannelSlots, asText, true);
    case Role::IcomSelfUsedInAutomation:
        return usedInAutomation;
    case Role::IcomSelfUsedInAutomationSmNames:
        return {};
    default:
        return AskOwner(device, role, levelsUp, asText);
    }
}
} // namespace OrvAdmin::Ui
