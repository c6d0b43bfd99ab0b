#include "rest_api/DeviceSpecificPanel.h"

#include "core/EnumStringMap.h"
#include "metrics/JsonArrayHelpers.h"
#include "rest_api/DeviceSpecificJson.h"
#include "rest_api/RestJson.h"
#include "json/JsonException.h"

namespace RestApi
{
using namespace OrvanelCommon;

namespace
{
const EnumStringMap<DeviceStreamMode>& DeviceStreamModeTexts()
{
    static const EnumStringMap<DeviceStreamMode> table{
        {DeviceStreamMode::Default, L"Default"},
        {DeviceStreamMode::Program, L"Program"},
    };
    return table;
}
} // namespace

const std::wstring& DeviceStreamModeToStr(DeviceStreamMode mode)
{
    return DeviceStreamModeTexts().ToStr(mode);
}

std::optional<DeviceStreamMode> DeviceStreamModeFromStr(std::wstring_view text)
{
    return DeviceStreamModeTexts().FindEnum(text);
}

// ---------------------------------------------------------------- GainRange

bool GainRange::FromJson(const JSON::Value& value)
{
    Max = ReadFloat(value, L"Max", 12.0f);
    Min = ReadFloat(value, L"Min", -12.0f);
    StepForMic = ReadFloat(value, L"StepForMic", 1.0f);
    StepForSpeaker = ReadFloat(value, L"StepForSpeaker", 1.0f);
    return true;
}

void GainRange::ToJson(JSON::Value& value) const
{
    WriteFloat(value, L"Max", Max);
    WriteFloat(value, L"Min", Min);
    WriteFloat(value, L"StepForMic", StepForMic);
    WriteFloat(value, L"StepForSpeaker", StepForSpeaker);
}

// ---------------------------------------------------------------- board base

bool DeviceVx6xxSpecific::FromJson(const JSON::Value& value)
{
    ReadOptNested(value, L"ScreensaverConfig", screensaverConfig);
    currentPage = ReadOptUInt32(value, L"CurrentPage");
    micAutoMute = ReadOptBool(value, L"MicAutoMute");
    micAutoMuteOnTimeMin = ReadOptUInt32(value, L"MicAutoMuteOnTimeMin");
    timeToSwitchToHoldModeMs = ReadOptUInt32(value, L"TimeToSwitchToHoldModeMs");
    incomingConnectionIndication =
        ReadOptEnumText(value, L"IncomingConnectionIndication", &IncomingConnectionIndicationFromStr,
                        EIncomingConnectionIndication::FlashingScreen);
    boardRevision = ReadOptUInt32(value, L"BoardRevision");
    voxIndicationDelayMs = ReadOptUInt32(value, L"VoxIndicationDelayMs");
    dialogIndicationDelayMs = ReadOptUInt32(value, L"DialogIndicationDelayMs");
    ReadOptRecordList(value, L"PagesInfo", pagesInfo);
    deviceClass = ReadOptEnumText(value, L"DeviceClass", &DeviceClassFromStr);
    return true;
}

void DeviceVx6xxSpecific::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    WriteOptNested(value, L"ScreensaverConfig", screensaverConfig);
    WriteOptUInt32(value, L"CurrentPage", currentPage);
    WriteOptBool(value, L"MicAutoMute", micAutoMute);
    WriteOptUInt32(value, L"MicAutoMuteOnTimeMin", micAutoMuteOnTimeMin);
    WriteOptUInt32(value, L"TimeToSwitchToHoldModeMs", timeToSwitchToHoldModeMs);
    WriteOptEnumText(value, L"IncomingConnectionIndication", incomingConnectionIndication,
                     &IncomingConnectionIndicationToStr);
    WriteOptUInt32(value, L"BoardRevision", boardRevision);
    WriteOptUInt32(value, L"VoxIndicationDelayMs", voxIndicationDelayMs);
    WriteOptUInt32(value, L"DialogIndicationDelayMs", dialogIndicationDelayMs);
    WriteOptRecordList(value, L"PagesInfo", pagesInfo);
    WriteOptEnumText(value, L"DeviceClass", deviceClass, &DeviceClassToStr);
}

// ---------------------------------------------------------------- panel data

bool DeviceVx6xxPanelSpecific::FromJson(const JSON::Value& value)
{
    DeviceVx6xxSpecific::FromJson(value);
    useHeadset = ReadOptBool(value, L"UseHeadset");
    channelMenuInactivityTimeMs = ReadOptUInt64(value, L"ChannelMenuInactivityTimeMs");
    freeChannelAbonent = ReadOptText(value, L"FreeChannelAbonent");
    allowSelfWiseMicGain = ReadOptBool(value, L"AllowSelfWiseMicGain");
    allowChannelWiseSpeakerGain = ReadOptBool(value, L"AllowChannelWiseSpeakerGain");
    allowChannelWiseMicGain = ReadOptBool(value, L"AllowChannelWiseMicGain");
    hideMissedCallTime = ReadOptUInt32(value, L"HideMissedCallTime");
    freeChannelInactivityTimeoutSec = ReadOptUInt32(value, L"FreeChannelInactivityTimeoutSec");
    pageSwitchingMode = ReadOptEnumText(value, L"PageSwitchingMode", &PageSwitchingModeFromStr);
    audioDeviceSwitchTimeMs = ReadOptUInt64(value, L"AudioDeviceSwitchTimeMs");
    allowChangeIoDevice = ReadOptBool(value, L"AllowChangeIoDevice");
    partnerAutoMuteEnabled = ReadOptBool(value, L"PartnerAutoMuteEnabled");
    partnerAutoMuteLevelDb = ReadOptInt32(value, L"PartnerAutoMuteLevelDb");
    allowingOffPartner = ReadOptBool(value, L"AllowingOffPartner");
    allowFreeChannelClean = ReadOptBool(value, L"AllowFreeChannelClean");
    allowResetStates = ReadOptBool(value, L"AllowResetStates");
    allowTransmissionReset = ReadOptBool(value, L"AllowTransmissionReset");
    allowToMuteMicrophone = ReadOptBool(value, L"AllowToMuteMicrophone");
    allowToMuteSpeaker = ReadOptBool(value, L"AllowToMuteSpeaker");
    headsetSpeakerGain = ReadOptFloat(value, L"HeadsetSpeakerGain");
    headsetMicGain = ReadOptFloat(value, L"HeadsetMicGain");
    deviceSpeakerGain = ReadOptFloat(value, L"DeviceSpeakerGain");
    deviceMicGain = ReadOptFloat(value, L"DeviceMicGain");
    ReadOptNested(value, L"ChannelSpeakerGainRange", channelSpeakerGainRange);
    ReadOptNested(value, L"ChannelMicGainRange", channelMicGainRange);
    ReadOptNested(value, L"DeviceSpeakerGainRange", deviceSpeakerGainRange);
    ReadOptNested(value, L"DeviceMicGainRange", deviceMicGainRange);
    ReadOptNested(value, L"HeadsetSpeakerGainRange", headsetSpeakerGainRange);
    ReadOptNested(value, L"HeadsetMicGainRange", headsetMicGainRange);
    isolatedPageMode = ReadOptEnumText(value, L"IsolatedPageMode", &IsolatedPageModeFromStr);
    isolatedChannelModeEnabled = ReadOptBool(value, L"IsolatedChannelModeEnabled");
    allowToReassignSlot = ReadOptBool(value, L"AllowToReassignSlot");
    loggingMicSpeakerAdjustment = ReadOptBool(value, L"LoggingMicSpeakerAdjustment");
    resetSettingsMenuItem = ReadOptBool(value, L"ResetSettingsMenuItem");
    resetAdministratorMenuItem = ReadOptBool(value, L"ResetAdministratorMenuItem");
    systemMenuItem = ReadOptBool(value, L"SystemMenuItem");
    return true;
}

void DeviceVx6xxPanelSpecific::ToJson(JSON::Value& value) const
{
    DeviceVx6xxSpecific::ToJson(value);
    WriteOptBool(value, L"UseHeadset", useHeadset);
    WriteOptUInt64(value, L"ChannelMenuInactivityTimeMs", channelMenuInactivityTimeMs);
    WriteOptText(value, L"FreeChannelAbonent", freeChannelAbonent);
    WriteOptBool(value, L"AllowSelfWiseMicGain", allowSelfWiseMicGain);
    WriteOptBool(value, L"AllowChannelWiseSpeakerGain", allowChannelWiseSpeakerGain);
    WriteOptBool(value, L"AllowChannelWiseMicGain", allowChannelWiseMicGain);
    WriteOptUInt32(value, L"HideMissedCallTime", hideMissedCallTime);
    WriteOptUInt32(value, L"FreeChannelInactivityTimeoutSec", freeChannelInactivityTimeoutSec);
    WriteOptEnumText(value, L"PageSwitchingMode", pageSwitchingMode, &PageSwitchingModeToStr);
    WriteOptUInt64(value, L"AudioDeviceSwitchTimeMs", audioDeviceSwitchTimeMs);
    WriteOptBool(value, L"AllowChangeIoDevice", allowChangeIoDevice);
    WriteOptBool(value, L"PartnerAutoMuteEnabled", partnerAutoMuteEnabled);
    WriteOptInt32(value, L"PartnerAutoMuteLevelDb", partnerAutoMuteLevelDb);
    WriteOptBool(value, L"AllowingOffPartner", allowingOffPartner);
    WriteOptBool(value, L"AllowFreeChannelClean", allowFreeChannelClean);
    WriteOptBool(value, L"AllowResetStates", allowResetStates);
    WriteOptBool(value, L"AllowTransmissionReset", allowTransmissionReset);
    WriteOptBool(value, L"AllowToMuteMicrophone", allowToMuteMicrophone);
    WriteOptBool(value, L"AllowToMuteSpeaker", allowToMuteSpeaker);
    WriteOptFloat(value, L"HeadsetSpeakerGain", headsetSpeakerGain);
    WriteOptFloat(value, L"HeadsetMicGain", headsetMicGain);
    WriteOptFloat(value, L"DeviceSpeakerGain", deviceSpeakerGain);
    WriteOptFloat(value, L"DeviceMicGain", deviceMicGain);
    WriteOptNested(value, L"ChannelSpeakerGainRange", channelSpeakerGainRange);
    WriteOptNested(value, L"ChannelMicGainRange", channelMicGainRange);
    WriteOptNested(value, L"DeviceSpeakerGainRange", deviceSpeakerGainRange);
    WriteOptNested(value, L"DeviceMicGainRange", deviceMicGainRange);
    WriteOptNested(value, L"HeadsetSpeakerGainRange", headsetSpeakerGainRange);
    WriteOptNested(value, L"HeadsetMicGainRange", headsetMicGainRange);
    WriteOptEnumText(value, L"IsolatedPageMode", isolatedPageMode, &IsolatedPageModeToStr);
    WriteOptBool(value, L"IsolatedChannelModeEnabled", isolatedChannelModeEnabled);
    WriteOptBool(value, L"AllowToReassignSlot", allowToReassignSlot);
    WriteOptBool(value, L"LoggingMicSpeakerAdjustment", loggingMicSpeakerAdjustment);
    WriteOptBool(value, L"ResetSettingsMenuItem", resetSettingsMenuItem);
    WriteOptBool(value, L"ResetAdministratorMenuItem", resetAdministratorMenuItem);
    WriteOptBool(value, L"SystemMenuItem", systemMenuItem);
}

// ---------------------------------------------------------------- VX-616S

bool DeviceVx616SSpecific::FromJson(const JSON::Value& value)
{
    DeviceVx6xxPanelSpecific::FromJson(value);
    layouts.reset();
    const JSON::Value* member = MemberOrNull(value, L"Layouts");
    if (member == nullptr || member->GetType() != JSON::Value::kObject)
        return true;
    auto& all = layouts.emplace();
    member->ForEachItem(
        [&all](const std::wstring& name, const JSON::Value& buttons)
        {
            if (name.empty() || buttons.GetType() != JSON::Value::kArray)
                return;
            SlotAbonents& layout = all[name];
            const std::size_t count = buttons.GetArraySize();
            for (std::size_t i = 0; i < count; ++i)
            {
                const JSON::Value& button = buttons.GetElement(i);
                // FindItem refuses an element that is not an object.
                const JSON::Value* abonent = button.FindItem(L"AbonentId");
                const JSON::Value* slot = button.FindItem(L"Slot");
                if (abonent == nullptr || slot == nullptr || abonent->GetType() != JSON::Value::kString ||
                    slot->GetType() != JSON::Value::kInteger)
                    continue;
                // GetUInt32 refuses a slot number outside 32 bits unsigned.
                layout.emplace(slot->GetUInt32(), abonent->GetString());
            }
        });
    return true;
}

void DeviceVx616SSpecific::ToJson(JSON::Value& value) const
{
    DeviceVx6xxPanelSpecific::ToJson(value);
    if (!layouts.has_value())
        return;
    JSON::Value& member = value.Item(L"Layouts");
    member.MakeObject();
    for (const auto& [name, layout] : *layouts)
    {
        JSON::Value& buttons = member.Item(name);
        buttons.MakeArray();
        std::size_t i = 0;
        for (const auto& [slot, abonentId] : layout)
        {
            JSON::Value& button = buttons.Element(i++);
            button.Item(L"Slot").SetUInt32(slot);
            button.Item(L"AbonentId").SetString(abonentId);
        }
    }
}

// ---------------------------------------------------------------- VX-601

bool DeviceVx601Specific::FromJson(const JSON::Value& value)
{
    DeviceVx6xxSpecific::FromJson(value);
    streamMode = DeviceStreamModeFromStr(ReadText(value, L"StreamMode")).value_or(DeviceStreamMode::Default);
    programStreamModeAmplifier = ReadFloat(value, L"ProgramStreamModeAmplifier", 0.0f);
    return true;
}

void DeviceVx601Specific::ToJson(JSON::Value& value) const
{
    DeviceVx6xxSpecific::ToJson(value);
    WriteOptEnumText(value, L"StreamMode", streamMode, &DeviceStreamModeToStr);
    WriteOptFloat(value, L"ProgramStreamModeAmplifier", programStreamModeAmplifier);
}

// ---------------------------------------------------------------- VX-632

bool DeviceVx632Specific::FromJson(const JSON::Value& value)
{
    DeviceVx6xxPanelSpecific::FromJson(value);
    matrixId = ReadOptText(value, L"MatrixId");

    occupiedSlots.reset();
    const JSON::Value* occupied = MemberOrNull(value, L"OccupiedSlots");
    if (occupied != nullptr && occupied->GetType() == JSON::Value::kObject)
    {
        auto& entries = occupiedSlots.emplace();
        occupied->ForEachItem(
            [&entries](const std::wstring& key, const JSON::Value& item)
            {
                if (key.empty() || item.GetType() != JSON::Value::kObject)
                    return;
                OccupiedSlotsEntry entry;
                entry.type =
                    SelectorSlotTypeFromStr(ReadText(item, L"Type", L"Source")).value_or(SelectorSlotType::Source);
                const JSON::Value* slots = MemberOrNull(item, L"Slot");
                if (slots != nullptr && slots->GetType() == JSON::Value::kArray)
                    JSON::ReadUInt32Set(*slots, entry.slots);
                if (!entry.slots.empty())
                    entries[key] = std::move(entry);
            });
    }

    ReadOptRecordList(value, L"AbonentsRowStates", abonentsRowStates);
    allowTap = ReadOptBool(value, L"AllowTap");
    tapControlMode = ReadOptEnumText(value, L"TapControlMode", &TapControlModeFromStr);
    return true;
}

void DeviceVx632Specific::ToJson(JSON::Value& value) const
{
    DeviceVx6xxPanelSpecific::ToJson(value);
    WriteOptText(value, L"MatrixId", matrixId);
    if (occupiedSlots.has_value())
    {
        JSON::Value& member = value.Item(L"OccupiedSlots");
        member.MakeObject();
        for (const auto& [key, entry] : *occupiedSlots)
        {
            JSON::Value& item = member.Item(key);
            item.Item(L"Type").SetString(SelectorSlotTypeToStr(entry.type));
            JSON::Value& slots = item.Item(L"Slot");
            slots.MakeArray();
            std::size_t i = 0;
            for (const std::uint32_t slot : entry.slots)
                slots.Element(i++).SetUInt32(slot);
        }
    }
    WriteOptRecordList(value, L"AbonentsRowStates", abonentsRowStates);
    WriteOptBool(value, L"AllowTap", allowTap);
    WriteOptEnumText(value, L"TapControlMode", tapControlMode, &TapControlModeToStr);
}
} // namespace RestApi
