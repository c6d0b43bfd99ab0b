// Values that entries compute from several entries: level icons from the
// live audio levels, a device's aggregates over its abonents, the largest
// channel gain over its connections, the overall state of a connection, the
// other end's state, automation use and service connections. Icons,
// aggregates, gain caches and automation flags are stored and change only
// through their update operations; the rest is computed per call. A missing
// link (no channel record, no partner, a dead abonent) gives the default,
// never an error.

#include "entries/AbonentEntry.h"
#include "entries/AutomationStateMachineEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/EntryValues.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "intercom/DeviceCapabilities.h"
#include "objects/OrvBaseObject.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace Common = OrvanelCommon::Ui;
using Common::AudioIoMode;
using Common::IntercomConnectionState;
using Common::VuIconValue;

namespace
{
// A level has signal above -80 dB and is idle at or below it; a level that
// is not a number is neither.
bool Signal(float level) { return level > -80.0f; }
bool Idle(float level) { return level <= -80.0f; }

// The icons of two sides (input and output, or left and right): both with
// signal, the first only while the second is idle, the second only while
// the first is idle, and any other case (a level that is not a number
// falls here).
struct SideIcons
{
    VuIconValue both, first, second, otherwise;
};

VuIconValue PickIcon(bool first, bool firstIdle, bool second, bool secondIdle, const SideIcons& icons)
{
    if (first && second)
        return icons.both;
    if (first && secondIdle)
        return icons.first;
    if (firstIdle && second)
        return icons.second;
    return icons.otherwise;
}

VuIconValue PickIcon(float first, float second, const SideIcons& icons)
{
    return PickIcon(Signal(first), Idle(first), Signal(second), Idle(second), icons);
}

VuIconValue AbonentVuIcon(const AbonentData& data)
{
    using enum VuIconValue;
    switch (data.audioIoMode)
    {
    case AudioIoMode::Default:
    case AudioIoMode::MonoIo:
        return PickIcon(data.inVu, data.outVu,
                        {ListeningTalking, DialogueInSignal, DialogueOutSignal, ListeningTalkingIdle});
    case AudioIoMode::MonoIn:
        return Signal(data.inVu) ? MonoInSignal : MonoInIdle;
    case AudioIoMode::MonoOut:
        return Signal(data.outVu) ? MonoOutSignal : MonoOutIdle;
    case AudioIoMode::StereoIo:
        // Either channel with signal makes a side; both idle an idle side.
        return PickIcon(Signal(data.inVu) || Signal(data.inVuStereoSecond),
                        Idle(data.inVu) && Idle(data.inVuStereoSecond),
                        Signal(data.outVu) || Signal(data.outVuStereoSecond),
                        Idle(data.outVu) && Idle(data.outVuStereoSecond),
                        {StereoIOInSignalOutSignal, StereoIOInSignalOutIdle, StereoIOInIdleOutSignal,
                         StereoIOInIdleOutIdle});
    case AudioIoMode::StereoIn:
        return PickIcon(data.inVu, data.inVuStereoSecond,
                        {StereoInLeftSignalRightSignal, StereoInLeftSignalRightIdle, StereoInLeftIdleRightSignal,
                         StereoInLeftIdleRightIdle});
    case AudioIoMode::StereoOut:
        return PickIcon(data.outVu, data.outVuStereoSecond,
                        {StereoOutLeftSignalRightSignal, StereoOutLeftSignalRightIdle, StereoOutLeftIdleRightSignal,
                         StereoOutLeftIdleRightIdle});
    }
    return None;
}

// A level with the shortest digits that give back the float: formatting
// the float as a double would show its binary tail (-79.9 as
// -79.90000152587891).
QString LevelText(float level)
{
    double shortest = level;
    if (std::isfinite(level))
    {
        char digits[32];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), level);
        if (written.ec == std::errc())
            std::from_chars(std::begin(digits), written.ptr, shortest);
    }
    return QString::number(shortest, 'g', QLocale::FloatingPointShortest);
}

template <class T> bool Store(T& stored, T value)
{
    if (stored == value)
        return false;
    stored = std::move(value);
    return true;
}

// The aggregate of a device: the first abonent's value that is not Off.
template <class T> T FirstNotOff(const DeviceEntry& device, T AbonentSettingsData::*member)
{
    for (const auto& abonent : device.abonents)
        if (abonent.data.*member != T::Off)
            return abonent.data.*member;
    return T::Off;
}

// The codes by which members' states combine, both ways, with their
// defaults: a code outside the table is no state, a state outside it 240.
constexpr std::pair<int, IntercomConnectionState> kStateCodes[] = {
    {0, IntercomConnectionState::Off},    {1, IntercomConnectionState::Listen}, {2, IntercomConnectionState::Speak},
    {3, IntercomConnectionState::Dialog}, {4, IntercomConnectionState::Tap},
};

int StateCode(IntercomConnectionState state)
{
    for (const auto& [code, known] : kStateCodes)
        if (known == state)
            return code;
    return 240;
}

IntercomConnectionState CodeState(int code)
{
    for (const auto& [known, state] : kStateCodes)
        if (known == code)
            return state;
    return IntercomConnectionState::Undefined;
}

// Listening and speaking members together make a dialog; a dialog stays.
int Combine(int accumulated, int code)
{
    if (accumulated == 3)
        return 3;
    switch (code)
    {
    case 1:
        return accumulated == 2 ? 3 : 1;
    case 2:
        return accumulated == 1 ? 3 : 2;
    case 3:
        return 3;
    default:
        return accumulated;
    }
}

const AbonentEntry* PartnerAbonent(const IcomAbonentEntry& member)
{
    const IcomAbonentEntry* partner = member.GetPartner();
    return partner ? partner->GetAbonentEntry() : nullptr;
}
} // namespace

bool AbonentEntry::UpdateVuIcon() { return Store(data.vuIcon, AbonentVuIcon(data)); }

QString AbonentEntry::GetVuText() const
{
    switch (data.audioIoMode)
    {
    case AudioIoMode::MonoIn:
        return QStringLiteral("In: %1").arg(LevelText(data.inVu));
    case AudioIoMode::MonoOut:
        return QStringLiteral("Out: %1").arg(LevelText(data.outVu));
    case AudioIoMode::StereoIo:
        return QStringLiteral("In: Left: %1, Right: %2 Out: Left: %3, Right: %4")
            .arg(LevelText(data.inVu), LevelText(data.inVuStereoSecond), LevelText(data.outVu),
                 LevelText(data.outVuStereoSecond));
    case AudioIoMode::StereoIn:
        return QStringLiteral("Left: %1, Right: %2").arg(LevelText(data.inVu), LevelText(data.inVuStereoSecond));
    case AudioIoMode::StereoOut:
        return QStringLiteral("Left: %1, Right: %2").arg(LevelText(data.outVu), LevelText(data.outVuStereoSecond));
    case AudioIoMode::Default:
    case AudioIoMode::MonoIo:
        return QStringLiteral("In: %1, Out: %2").arg(LevelText(data.inVu), LevelText(data.outVu));
    }
    return {};
}

int AbonentEntry::GetBoardType() const
{
    if (!device->isGatewayDevice)
        return 0;
    // Gateway abonents carry the VX-604 block; a record without it counts
    // as no board rather than failing the model's read.
    const auto* vx604 = std::get_if<kAbonentVx604Specific>(&data.specific);
    return vx604 ? static_cast<int>(vx604->boardType) : 0;
}

QVariant AbonentEntry::GetModelValue(bool asText) const
{
    if (device->data.deviceType == Common::DeviceType::DECT)
        if (const auto* dect = std::get_if<kAbonentDectSpecific>(&data.specific))
            return EnumValue(dect->dectUnitType, asText);
    if (device->alwaysOneAbonent)
        return EnumValue(device->data.deviceType, asText);
    return {};
}

bool DeviceEntry::UpdateVuIcon()
{
    bool in = false;
    bool out = false;
    for (const auto& abonent : abonents)
    {
        in = in || Signal(abonent.data.inVu) || Signal(abonent.data.inVuStereoSecond);
        out = out || Signal(abonent.data.outVu) || Signal(abonent.data.outVuStereoSecond);
        if (in && out)
            break;
    }
    using enum VuIconValue;
    return Store(data.vuIcon, PickIcon(in, !in, out, !out,
                                       {ListeningTalking, DialogueInSignal, DialogueOutSignal, ListeningTalkingIdle}));
}

bool DeviceEntry::UpdateTestModeAggregated()
{
    if (!Store(data.testModeAboAggregated, FirstNotOff(*this, &AbonentSettingsData::testMode)))
        return false;
    EmitObjectSignal(object, "testModeAboAggregatedChanged()");
    return true;
}

bool DeviceEntry::UpdatePflTypeAggregated()
{
    if (!Store(data.pflTypeAboAggregated, FirstNotOff(*this, &AbonentSettingsData::pflType)))
        return false;
    EmitObjectSignal(object, "pflTypeAboAggregatedChanged()");
    return true;
}

QVariant DeviceEntry::GetMaxAbsGain(const CachedValue& cache) const
{
    if (!cache.dirty)
        return cache.value;
    const bool in = cache.role == static_cast<int>(Role::ChannelInGain);
    if (!in && cache.role != static_cast<int>(Role::ChannelOutGain))
        return {};
    float best = 0.0f;
    for (const auto& abonent : abonents)
        abonent.EnumerateConnections([&](const IcomAbonentEntry& member) {
            if (!member.channelLink)
                return;
            const float gain = in ? member.channelLink->data.inGain : member.channelLink->data.outGain;
            if (std::fabs(gain) > std::fabs(best))
                best = gain;
        });
    cache.value = best != 0.0f ? QVariant(best) : QVariant();
    cache.dirty = false;
    return cache.value;
}

void DeviceEntry::UpdateUsedInAutomation()
{
    usedInAutomation = false;
    for (auto& abonent : abonents)
    {
        abonent.usedInAutomation = false;
        for (auto* list : {&abonent.channelSlots, &abonent.freeSlots})
            for (auto& slot : *list)
            {
                slot.usedInAutomation = false;
                for (SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
                {
                    node->usedInAutomation =
                        std::any_of(node->slotsInConnection.begin(), node->slotsInConnection.end(),
                                    [](const SlotInConnectionEntry& place) {
                                        const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
                                        return member != nullptr && !member->automationNames.empty();
                                    });
                    slot.usedInAutomation = slot.usedInAutomation || node->usedInAutomation;
                }
                abonent.usedInAutomation = abonent.usedInAutomation || slot.usedInAutomation;
            }
        usedInAutomation = usedInAutomation || abonent.usedInAutomation;
    }
}

bool DeviceEntry::IsServiceDevice() const
{
    if (data.deviceType != Common::DeviceType::Merivo)
        return false;
    const auto* merivo = std::get_if<MerivoDeviceData>(&data.specific);
    if (merivo == nullptr)
        return true;
    return OrvanelCommon::IsServiceDevice(
        serverType, static_cast<std::int32_t>(Common::MerivoServiceTypeTable().Find(merivo->svcType)));
}

bool SlotEntry::IsServiceConnection() const
{
    if (abonent->device->IsServiceDevice())
        return true;
    const SlotInConnectionEntry* partner = GetSomePartnerSlotInConnection();
    return partner != nullptr && partner->ioNode->GetSlot()->abonent->device->IsServiceDevice();
}

QVariant SlotInConnectionEntry::GetFreeSlotType(bool asText) const
{
    const IcomAbonentEntry* member = GetIcomAbonentEntry();
    if (member == nullptr || !member->data.slotNumbers.empty())
        return {};
    return EnumValue(member->data.freeChannelSlotType, asText);
}

QVariant IcomAbonentEntry::GetSelfConnectState(bool asText) const
{
    return channelLink ? EnumValue(channelLink->data.connectState, asText) : QVariant();
}

QVariant IcomAbonentEntry::GetOppositeConnectState(bool asText) const
{
    if (connection->data.connectionType != Common::IntercomConnectionType::PartnerConnection)
        return EnumValue(connection->GetCombinedConnectState(), asText);
    const IcomAbonentEntry* partner = GetPartner();
    return partner ? partner->GetSelfConnectState(asText) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfOperationMode(bool asText) const
{
    return channelLink ? EnumValue(channelLink->data.operationMode, asText) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfSpeakControlMode(bool asText) const
{
    return channelLink ? EnumValue(channelLink->data.speakControlMode, asText) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfStateControlMode(bool asText) const
{
    return channelLink ? EnumValue(channelLink->data.stateControlMode, asText) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfTapMode(bool asText) const
{
    return channelLink ? EnumValue(channelLink->data.tapMode, asText) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfVoxMode(bool asText) const
{
    return channelLink ? EnumValue(channelLink->data.voxMode, asText) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfInGain() const
{
    return channelLink ? QVariant(channelLink->data.inGain) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfOutGain() const
{
    return channelLink ? QVariant(channelLink->data.outGain) : QVariant();
}

QVariant IcomAbonentEntry::GetSelfRole(bool asText) const { return EnumValue(data.role, asText); }

QVariant IcomAbonentEntry::GetPartnerAbonentEnabled(bool asText) const
{
    const AbonentEntry* abonent = PartnerAbonent(*this);
    return FlagValue(abonent != nullptr && abonent->data.enabled, asText);
}

QVariant IcomAbonentEntry::GetPartnerAbonentAvailable(bool asText) const
{
    const AbonentEntry* abonent = PartnerAbonent(*this);
    return FlagValue(abonent != nullptr && abonent->data.available, asText);
}

QVariant IcomAbonentEntry::GetPartnerDeviceConnectionState(bool asText) const
{
    const AbonentEntry* abonent = PartnerAbonent(*this);
    return EnumValue(abonent ? abonent->device->networkState.connectionState
                             : Common::DeviceConnectionState::NotConfigured,
                     asText);
}

QVariant IcomAbonentEntry::GetPartnerDeviceEnabled(bool asText) const
{
    const AbonentEntry* abonent = PartnerAbonent(*this);
    return FlagValue(abonent != nullptr && abonent->device->data.enabled, asText);
}

IntercomConnectionState IcomConnectionEntry::GetCombinedConnectState() const
{
    int accumulated = 0;
    for (const auto& member : members)
        if (member.channelLink)
            accumulated = Combine(accumulated, StateCode(member.channelLink->data.connectState));
    return CodeState(accumulated);
}

bool IcomConnectionEntry::IsServiceConnection() const
{
    if (data.connectionType == Common::IntercomConnectionType::GroupConnection)
        return false;
    return std::any_of(members.begin(), members.end(), [](const IcomAbonentEntry& member) {
        const AbonentEntry* abonent = member.GetAbonentEntry();
        return abonent != nullptr && abonent->device->IsServiceDevice();
    });
}

bool IcomConnectionEntry::HasReplicationMaster() const
{
    return std::any_of(members.begin(), members.end(), [](const IcomAbonentEntry& member) {
        return member.data.role == Common::IntercomRole::ReplicationMaster;
    });
}

bool AutomationStateMachineEntry::IsRunningWithoutErrors() const
{
    return data.enabled && data.errorStr.isEmpty() && data.validationErrorStr.isEmpty();
}

QVariant AutomationStateMachineEntry::GetActiveValue(bool asText) const
{
    if (!asText)
        return data.enabled;
    return data.enabled ? QCoreApplication::translate("AutomationStateMachineObject", "Active")
                        : QCoreApplication::translate("AutomationStateMachineObject", "Inactive");
}
} // namespace OrvAdmin::Ui
