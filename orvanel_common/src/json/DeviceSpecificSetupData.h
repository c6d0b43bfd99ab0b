#pragma once
// The device settings that travel inside the session messages "login",
// "connect" and "setup", at the top level of the message object: DECT
// registration mode, screensaver, per-channel SIP accounts, SIP transports,
// headset and device gains, board information, GPIO, RTP delays, the custom
// slot layout and a few switches.
//
// Per-channel members are lists indexed by channel number from 0; each
// channel has its own key (the prefix and the channel number) and
// "max-chans" gives the count. A received count outside 0 to
// Network::Orvanel::Core::kMaxChannelCount is refused before any list is
// sized. The SIP passwords ("sip-pwd-N") are secrets: the messages' log
// forms show "***" for them.
//
// The message classes derive from this record as their second base and
// override both operations, so a call through this base reaches the
// message's own.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/ErrInfo.h"
#include "intercom/BoardTypes.h"
#include "intercom/DeviceBoardInfo.h"
#include "intercom/SipTransportInfo.h"
#include "intercom/Vx604MicBoardSpecific.h"
#include "json/JsonValue.h"

namespace Network::Orvanel
{
class DeviceSpecificSetupData
{
public:
    // The settings of the board in one slot; the empty alternative stands
    // for boards this program does not know.
    using BoardSpecific = std::variant<std::monostate, OrvanelCommon::Vx604MicBoardSpecific>;

    DeviceSpecificSetupData() = default;
    DeviceSpecificSetupData(const DeviceSpecificSetupData&) = default;
    DeviceSpecificSetupData& operator=(const DeviceSpecificSetupData&) = default;
    virtual ~DeviceSpecificSetupData() = default;

    // Adds the key of every member that holds a value; per-channel keys only
    // for channels whose entry holds one. "max-chans" becomes the highest
    // channel written plus one, or the count already in the object when that
    // is larger (the core part's channels must stay readable).
    // "board-type-specific" is never written.
    virtual ErrInfo Serialize(JSON::Value& value) const;
    // Reads the record's keys; missing or mistyped keys leave members empty
    // (a few keep their values, see the source). Text errors: a "max-chans"
    // outside its bound (the lists keep what they held), "Cannot deserialize
    // board-type-specific" and "Cannot deserialize map_key of
    // board-type-specific". JSON::Exception leaves for a "sip-transport-list"
    // or "board-info-extended" that is not an array, a "board-revision" that
    // is no unsigned 32-bit number, an element of "board-type-specific" that
    // is not an object or whose "map_key" exceeds the signed 32-bit range,
    // and what the element readers raise.
    virtual ErrInfo Deserialize(const JSON::Value& value);

    // Whether a key of the record holds a secret: the SIP passwords.
    static bool IsSecretSetupKey(std::wstring_view key);

    std::optional<OrvanelCommon::DectRegistrationMode> RegistrationMode;
    std::optional<bool> UseScreensaver;
    std::optional<std::uint32_t> ScreensaverOnTimeS;
    std::optional<std::wstring> ScreensaverText;
    std::optional<std::uint32_t> GpiAmount;
    std::optional<std::uint32_t> GpoAmount;
    std::optional<std::uint32_t> CustomSlotsLayoutColumns;
    std::optional<std::uint32_t> CustomSlotsLayoutRows;
    std::optional<bool> ChanCtrlBlockingMode;
    std::vector<std::optional<std::wstring>> SipDomains;
    std::vector<std::optional<std::wstring>> SipLogins;
    std::vector<std::optional<std::wstring>> SipUserNames;
    std::vector<std::optional<std::wstring>> SipPasswords;
    std::vector<std::optional<std::vector<std::wstring>>> SipAssistantNumbers;
    std::vector<std::optional<std::vector<std::wstring>>> SipAssistantIds;
    std::vector<std::optional<bool>> SipAutoJoinEnabled;
    std::vector<std::optional<std::vector<std::wstring>>> SipProxyLists;
    std::optional<std::vector<OrvanelCommon::SipTransportInfo>> SipTransportList;
    std::vector<std::optional<std::wstring>> SipAbonentTransports;
    std::optional<std::uint32_t> BoardRevision;
    std::map<std::uint32_t, BoardSpecific> BoardTypeSpecific;
    std::optional<std::uint32_t> RtpDelayMs;
    std::optional<std::uint32_t> RtpDelayMaxMs;
    std::optional<bool> UseHeadset;
    std::optional<float> HeadsetSpeakerGain;
    std::optional<float> HeadsetMicGain;
    std::optional<float> DeviceSpeakerGain;
    std::optional<float> DeviceMicGain;
    std::optional<std::uint32_t> InfoChannelView;
    std::optional<std::uint32_t> InfoChannelTopView;
    std::optional<std::uint32_t> AbonentPage;
    std::optional<std::uint64_t> Gpi;
    std::optional<std::uint64_t> Gpo;
    std::optional<std::uint64_t> RtpBufferStatPeriod;
    std::optional<std::wstring> BoardInfo;
    std::optional<std::vector<OrvanelCommon::DeviceBoardInfo>> BoardInfoExtended;
    std::optional<std::uint32_t> System;
    std::optional<std::wstring> MobileDeviceToken;
    std::optional<bool> ApnsIsProduction;
};
} // namespace Network::Orvanel
