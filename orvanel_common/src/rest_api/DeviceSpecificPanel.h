#pragma once
// The kind-specific data of the VX-6xx panels and boards inside a device
// record. The structures build on one another: the panel data begins with the
// board base, the VX-616S and VX-632 data with the panel data, the VX-601
// data with the board base. Each reader runs the reader of the structure it
// begins with first, on the same object, and each writer the writer of that
// structure first.
//
// Every member is optional: unset when its key is missing or holds a value of
// another JSON type (or a number that does not fit), and written only when
// set. The readers expect an object; the device record's section reader
// refuses any other value before it calls them.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/PanelSettingsTypes.h"
#include "intercom/ScreensaverConfig.h"
#include "intercom/Vx6xxPageInfo.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;

// Limits and steps of a gain setting, in dB.
struct GainRange
{
    float Min = -40.0f;
    float Max = 12.0f;
    float StepForSpeaker = 1.0f;
    float StepForMic = 0.5f;

    // Reads all four with reading defaults of their own (Max 12, Min -12,
    // StepForMic 1, StepForSpeaker 1), so a range read from JSON never keeps
    // the constructed values. Returns true.
    bool FromJson(const JSON::Value& value);
    // Always writes all four as floating numbers.
    void ToJson(JSON::Value& value) const;

    // All four floats equal (a NaN makes two ranges unequal).
    bool operator==(const GainRange& other) const;

    static const RecordFields& Fields();
};

// The board base of the VX-6xx panels.
struct DeviceVx6xxSpecific
{
    std::optional<OrvanelCommon::ScreensaverConfig> screensaverConfig;
    std::optional<std::uint32_t> currentPage;
    std::optional<bool> micAutoMute;
    std::optional<std::uint32_t> micAutoMuteOnTimeMin;
    std::optional<std::uint32_t> timeToSwitchToHoldModeMs;
    // A present text that names no indication reads as FlashingScreen.
    std::optional<OrvanelCommon::EIncomingConnectionIndication> incomingConnectionIndication;
    std::optional<std::uint32_t> boardRevision;
    std::optional<std::uint32_t> voxIndicationDelayMs;
    std::optional<std::uint32_t> dialogIndicationDelayMs;
    std::optional<std::vector<OrvanelCommon::Vx6xxPageInfo>> pagesInfo;
    std::optional<OrvanelCommon::DeviceClass> deviceClass;

    bool FromJson(const JSON::Value& value);
    // Makes `value` an object, then writes the members that are set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceVx6xxSpecific& other) const;

    static const RecordFields& Fields();
};

// The panel data: the board base followed by the panel's settings.
struct DeviceVx6xxPanelSpecific : DeviceVx6xxSpecific
{
    std::optional<bool> useHeadset;
    std::optional<std::uint64_t> channelMenuInactivityTimeMs;
    std::optional<bool> allowSelfWiseMicGain;
    std::optional<bool> allowChannelWiseSpeakerGain;
    std::optional<bool> allowChannelWiseMicGain;
    std::optional<float> headsetSpeakerGain;
    std::optional<float> headsetMicGain;
    std::optional<float> deviceSpeakerGain;
    std::optional<float> deviceMicGain;
    std::optional<GainRange> channelSpeakerGainRange;
    std::optional<GainRange> channelMicGainRange;
    std::optional<GainRange> deviceSpeakerGainRange;
    std::optional<GainRange> deviceMicGainRange;
    std::optional<GainRange> headsetSpeakerGainRange;
    std::optional<GainRange> headsetMicGainRange;
    std::optional<std::uint32_t> hideMissedCallTime;
    std::optional<std::uint32_t> freeChannelInactivityTimeoutSec;
    std::optional<OrvanelCommon::EPageSwitchingMode> pageSwitchingMode;
    std::optional<std::uint64_t> audioDeviceSwitchTimeMs;
    std::optional<bool> allowChangeIoDevice;
    std::optional<bool> partnerAutoMuteEnabled;
    std::optional<std::int32_t> partnerAutoMuteLevelDb;
    std::optional<bool> allowingOffPartner;
    std::optional<bool> allowFreeChannelClean;
    std::optional<bool> allowResetStates;
    std::optional<bool> allowTransmissionReset;
    std::optional<bool> allowToMuteMicrophone;
    std::optional<bool> allowToMuteSpeaker;
    std::optional<OrvanelCommon::EVx6xxIsolatedPageMode> isolatedPageMode;
    std::optional<bool> isolatedChannelModeEnabled;
    std::optional<bool> allowToReassignSlot;
    std::optional<std::wstring> freeChannelAbonent;
    std::optional<bool> loggingMicSpeakerAdjustment;
    std::optional<bool> resetSettingsMenuItem;
    std::optional<bool> resetAdministratorMenuItem;
    std::optional<bool> systemMenuItem;

    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceVx6xxPanelSpecific& other) const;

    static const RecordFields& Fields();
};

// The VX-616S panel: the panel data and its key layouts, each a map from slot
// number to abonent id under the layout's name.
struct DeviceVx616SSpecific : DeviceVx6xxPanelSpecific
{
    using SlotAbonents = std::map<std::uint32_t, std::wstring>;
    std::optional<std::map<std::wstring, SlotAbonents>> layouts;

    // "Layouts": missing or not an object leaves the map unset; otherwise
    // every member with a non-empty name and an array value is a layout,
    // whose elements count when "AbonentId" is a text and "Slot" an integer;
    // the first abonent of a slot stays. An element that is not an object, or
    // whose "Slot" does not fit 32 bits unsigned, throws JSON::Exception.
    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceVx616SSpecific& other) const;

    static const RecordFields& Fields();
};

// What a VX-601 plays: its own mix or the program stream.
enum class DeviceStreamMode : std::int32_t
{
    Default = 0,
    Program = 1,
};

// The value's text; the empty text for a value without a row.
const std::wstring& DeviceStreamModeToStr(DeviceStreamMode mode);
// The value of a text (exact, case-sensitive); empty for a text without a row.
std::optional<DeviceStreamMode> DeviceStreamModeFromStr(std::wstring_view text);

// The VX-601: the board base and its stream mode.
struct DeviceVx601Specific : DeviceVx6xxSpecific
{
    std::optional<DeviceStreamMode> streamMode;
    std::optional<float> programStreamModeAmplifier;

    // Both are always set by the reader: a missing or unknown stream mode
    // reads as Default, a missing amplifier as 0.
    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceVx601Specific& other) const;

    static const RecordFields& Fields();
};

// The slots a commutator matrix panel occupies under one key.
struct OccupiedSlotsEntry
{
    OrvanelCommon::SelectorSlotType type = OrvanelCommon::SelectorSlotType::Source;
    std::set<std::uint32_t> slotNumbers;

    bool operator==(const OccupiedSlotsEntry& other) const = default;
};

// The VX-632 commutator matrix panel: the panel data and the matrix data.
struct DeviceVx632Specific : DeviceVx6xxPanelSpecific
{
    std::optional<std::wstring> matrixId;
    std::optional<std::map<std::wstring, OccupiedSlotsEntry>> occupiedSlots;
    std::optional<std::vector<OrvanelCommon::CommutatorAbonentsRowState>> abonentsRowStates;
    std::optional<bool> allowTap;
    std::optional<OrvanelCommon::TapControlMode> tapControlMode;

    // "OccupiedSlots": set when present and an object; a member counts when
    // its key is not empty, its value is an object and it names at least one
    // slot ("Slot" read up to the first element that is not an unsigned
    // 32-bit integer).
    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceVx632Specific& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
