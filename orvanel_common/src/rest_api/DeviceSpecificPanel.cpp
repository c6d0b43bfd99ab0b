#include "rest_api/DeviceSpecificPanel.h"

#include "core/EnumStringMap.h"
#include "metrics/JsonArrayHelpers.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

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

const RecordFields& GainRange::Fields()
{
    using F = FieldsOf<GainRange>;
    using S = GainRange;
    // Reading defaults of their own, so a range read from JSON never keeps
    // the constructed values.
    static constexpr FieldDesc kFields[] = {
        F::FieldOr<&S::Max>(L"Max", 12.0f),
        F::FieldOr<&S::Min>(L"Min", -12.0f),
        F::FieldOr<&S::StepForMic>(L"StepForMic", 1.0f),
        F::FieldOr<&S::StepForSpeaker>(L"StepForSpeaker", 1.0f),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool GainRange::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void GainRange::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GainRange::operator==(const GainRange& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- board base

namespace
{
using IndicationTexts = EnumTexts<&IncomingConnectionIndicationToStr, &IncomingConnectionIndicationFromStr>;
using DeviceClassTexts = EnumTexts<&DeviceClassToStr, &DeviceClassFromStr>;
using PageSwitchingTexts = EnumTexts<&PageSwitchingModeToStr, &PageSwitchingModeFromStr>;
using IsolatedPageTexts = EnumTexts<&IsolatedPageModeToStr, &IsolatedPageModeFromStr>;
using StreamModeTexts = EnumTexts<&DeviceStreamModeToStr, &DeviceStreamModeFromStr>;
using TapControlTexts = EnumTexts<&TapControlModeToStr, &TapControlModeFromStr>;
} // namespace

const RecordFields& DeviceVx6xxSpecific::Fields()
{
    using F = FieldsOf<DeviceVx6xxSpecific>;
    using S = DeviceVx6xxSpecific;
    static constexpr FieldDesc kFields[] = {
        F::Field<&S::screensaverConfig>(L"ScreensaverConfig", kLookupThrows),
        F::Field<&S::currentPage>(L"CurrentPage"),
        F::Field<&S::micAutoMute>(L"MicAutoMute"),
        F::Field<&S::micAutoMuteOnTimeMin>(L"MicAutoMuteOnTimeMin"),
        F::Field<&S::timeToSwitchToHoldModeMs>(L"TimeToSwitchToHoldModeMs"),
        F::OptEnumOr<&S::incomingConnectionIndication, IndicationTexts>(L"IncomingConnectionIndication", EIncomingConnectionIndication::FlashingScreen),
        F::Field<&S::boardRevision>(L"BoardRevision"),
        F::Field<&S::voxIndicationDelayMs>(L"VoxIndicationDelayMs"),
        F::Field<&S::dialogIndicationDelayMs>(L"DialogIndicationDelayMs"),
        F::Field<&S::pagesInfo>(L"PagesInfo"),
        F::Enum<&S::deviceClass, DeviceClassTexts>(L"DeviceClass"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool DeviceVx6xxSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceVx6xxSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceVx6xxSpecific::operator==(const DeviceVx6xxSpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- panel data

const RecordFields& DeviceVx6xxPanelSpecific::Fields()
{
    using F = FieldsOf<DeviceVx6xxPanelSpecific>;
    using S = DeviceVx6xxPanelSpecific;
    static constexpr FieldDesc kFields[] = {
        F::Base<DeviceVx6xxSpecific>(),
        F::Field<&S::useHeadset>(L"UseHeadset"),
        F::Field<&S::channelMenuInactivityTimeMs>(L"ChannelMenuInactivityTimeMs"),
        F::Field<&S::freeChannelAbonent>(L"FreeChannelAbonent"),
        F::Field<&S::allowSelfWiseMicGain>(L"AllowSelfWiseMicGain"),
        F::Field<&S::allowChannelWiseSpeakerGain>(L"AllowChannelWiseSpeakerGain"),
        F::Field<&S::allowChannelWiseMicGain>(L"AllowChannelWiseMicGain"),
        F::Field<&S::hideMissedCallTime>(L"HideMissedCallTime"),
        F::Field<&S::freeChannelInactivityTimeoutSec>(L"FreeChannelInactivityTimeoutSec"),
        F::Enum<&S::pageSwitchingMode, PageSwitchingTexts>(L"PageSwitchingMode"),
        F::Field<&S::audioDeviceSwitchTimeMs>(L"AudioDeviceSwitchTimeMs"),
        F::Field<&S::allowChangeIoDevice>(L"AllowChangeIoDevice"),
        F::Field<&S::partnerAutoMuteEnabled>(L"PartnerAutoMuteEnabled"),
        F::Field<&S::partnerAutoMuteLevelDb>(L"PartnerAutoMuteLevelDb"),
        F::Field<&S::allowingOffPartner>(L"AllowingOffPartner"),
        F::Field<&S::allowFreeChannelClean>(L"AllowFreeChannelClean"),
        F::Field<&S::allowResetStates>(L"AllowResetStates"),
        F::Field<&S::allowTransmissionReset>(L"AllowTransmissionReset"),
        F::Field<&S::allowToMuteMicrophone>(L"AllowToMuteMicrophone"),
        F::Field<&S::allowToMuteSpeaker>(L"AllowToMuteSpeaker"),
        F::Field<&S::headsetSpeakerGain>(L"HeadsetSpeakerGain"),
        F::Field<&S::headsetMicGain>(L"HeadsetMicGain"),
        F::Field<&S::deviceSpeakerGain>(L"DeviceSpeakerGain"),
        F::Field<&S::deviceMicGain>(L"DeviceMicGain"),
        F::Field<&S::channelSpeakerGainRange>(L"ChannelSpeakerGainRange", kLookupThrows),
        F::Field<&S::channelMicGainRange>(L"ChannelMicGainRange", kLookupThrows),
        F::Field<&S::deviceSpeakerGainRange>(L"DeviceSpeakerGainRange", kLookupThrows),
        F::Field<&S::deviceMicGainRange>(L"DeviceMicGainRange", kLookupThrows),
        F::Field<&S::headsetSpeakerGainRange>(L"HeadsetSpeakerGainRange", kLookupThrows),
        F::Field<&S::headsetMicGainRange>(L"HeadsetMicGainRange", kLookupThrows),
        F::Enum<&S::isolatedPageMode, IsolatedPageTexts>(L"IsolatedPageMode"),
        F::Field<&S::isolatedChannelModeEnabled>(L"IsolatedChannelModeEnabled"),
        F::Field<&S::allowToReassignSlot>(L"AllowToReassignSlot"),
        F::Field<&S::loggingMicSpeakerAdjustment>(L"LoggingMicSpeakerAdjustment"),
        F::Field<&S::resetSettingsMenuItem>(L"ResetSettingsMenuItem"),
        F::Field<&S::resetAdministratorMenuItem>(L"ResetAdministratorMenuItem"),
        F::Field<&S::systemMenuItem>(L"SystemMenuItem"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool DeviceVx6xxPanelSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceVx6xxPanelSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceVx6xxPanelSpecific::operator==(const DeviceVx6xxPanelSpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- VX-616S

namespace
{
bool ReadLayouts(const JSON::Value& value, DeviceVx616SSpecific& panel)
{
    panel.layouts.reset();
    const JSON::Value* member = MemberOrNull(value, L"Layouts");
    if (member == nullptr || member->GetType() != JSON::Value::kObject)
        return true;
    auto& all = panel.layouts.emplace();
    member->ForEachItem(
        [&all](const std::wstring& name, const JSON::Value& buttons)
        {
            if (name.empty() || buttons.GetType() != JSON::Value::kArray)
                return;
            DeviceVx616SSpecific::SlotAbonents& layout = all[name];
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

// Buttons in slot order, layouts in key order.
void WriteLayouts(MemberSink& out, const DeviceVx616SSpecific& panel, WritePurpose)
{
    if (!panel.layouts.has_value())
        return;
    out.Key(L"Layouts");
    out.BeginObject();
    ForEachInKeyOrder(*panel.layouts,
                      [&out](const std::wstring& name, const DeviceVx616SSpecific::SlotAbonents& layout)
                      {
                          out.Key(name);
                          out.BeginArray();
                          for (const auto& [slot, abonentId] : layout)
                          {
                              out.BeginObject();
                              out.Key(L"AbonentId");
                              out.String(abonentId);
                              out.Key(L"Slot");
                              out.UInt32(slot);
                              out.EndObject();
                          }
                          out.EndArray();
                      });
    out.EndObject();
}
} // namespace

const RecordFields& DeviceVx616SSpecific::Fields()
{
    using F = FieldsOf<DeviceVx616SSpecific>;
    using S = DeviceVx616SSpecific;
    static constexpr FieldDesc kFields[] = {
        F::Base<DeviceVx6xxPanelSpecific>(),
        F::Custom<&S::layouts, &ReadLayouts, &WriteLayouts>(L"Layouts"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool DeviceVx616SSpecific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceVx616SSpecific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceVx616SSpecific::operator==(const DeviceVx616SSpecific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- VX-601

const RecordFields& DeviceVx601Specific::Fields()
{
    using F = FieldsOf<DeviceVx601Specific>;
    using S = DeviceVx601Specific;
    // Both are always set by reading.
    static constexpr FieldDesc kFields[] = {
        F::Base<DeviceVx6xxSpecific>(),
        F::Enum<&S::streamMode, StreamModeTexts>(L"StreamMode", DeviceStreamMode::Default, kAlwaysSet),
        F::FieldOr<&S::programStreamModeAmplifier>(L"ProgramStreamModeAmplifier", 0.0f, kAlwaysSet),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool DeviceVx601Specific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceVx601Specific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceVx601Specific::operator==(const DeviceVx601Specific& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- VX-632

namespace
{
// Set when present and an object; a member counts when its key is not empty,
// its value is an object and it names at least one slot.
bool ReadOccupiedSlots(const JSON::Value& value, DeviceVx632Specific& panel)
{
    panel.occupiedSlots.reset();
    const JSON::Value* occupied = MemberOrNull(value, L"OccupiedSlots");
    if (occupied == nullptr || occupied->GetType() != JSON::Value::kObject)
        return true;
    auto& entries = panel.occupiedSlots.emplace();
    occupied->ForEachItem(
        [&entries](const std::wstring& key, const JSON::Value& item)
        {
            if (key.empty() || item.GetType() != JSON::Value::kObject)
                return;
            OccupiedSlotsEntry entry;
            entry.type = SelectorSlotTypeFromStr(ReadText(item, L"Type", L"Source")).value_or(SelectorSlotType::Source);
            const JSON::Value* slots = MemberOrNull(item, L"Slot");
            if (slots != nullptr && slots->GetType() == JSON::Value::kArray)
                (void)JSON::ReadUInt32Set(*slots, entry.slotNumbers); // the slots up to a bad element count
            if (!entry.slotNumbers.empty())
                entries[key] = std::move(entry);
        });
    return true;
}

void WriteOccupiedSlots(MemberSink& out, const DeviceVx632Specific& panel, WritePurpose)
{
    if (!panel.occupiedSlots.has_value())
        return;
    out.Key(L"OccupiedSlots");
    out.BeginObject();
    ForEachInKeyOrder(*panel.occupiedSlots,
                      [&out](const std::wstring& key, const OccupiedSlotsEntry& entry)
                      {
                          out.Key(key);
                          out.BeginObject();
                          out.Key(L"Slot");
                          out.BeginArray();
                          for (const std::uint32_t slot : entry.slotNumbers)
                              out.UInt32(slot);
                          out.EndArray();
                          out.Key(L"Type");
                          out.String(SelectorSlotTypeToStr(entry.type));
                          out.EndObject();
                      });
    out.EndObject();
}
} // namespace

const RecordFields& DeviceVx632Specific::Fields()
{
    using F = FieldsOf<DeviceVx632Specific>;
    using S = DeviceVx632Specific;
    static constexpr FieldDesc kFields[] = {
        F::Base<DeviceVx6xxPanelSpecific>(),
        F::Field<&S::matrixId>(L"MatrixId"),
        F::Custom<&S::occupiedSlots, &ReadOccupiedSlots, &WriteOccupiedSlots>(L"OccupiedSlots"),
        F::Field<&S::abonentsRowStates>(L"AbonentsRowStates"),
        F::Field<&S::allowTap>(L"AllowTap"),
        F::Enum<&S::tapControlMode, TapControlTexts>(L"TapControlMode"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool DeviceVx632Specific::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DeviceVx632Specific::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceVx632Specific::operator==(const DeviceVx632Specific& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
