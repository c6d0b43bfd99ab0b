#include "json/DeviceSpecificSetupData.h"

#include <algorithm>
#include <utility>

#include "json/CoreMsgMembers.h"
#include "json/JsonException.h"
#include "json/JsonMembers.h"
#include "json/MsgMembers.h"

namespace Network::Orvanel
{
namespace
{
using Network::Orvanel::Core::ReadChannels;
using Network::Orvanel::Core::WritePresentChannels;
using Network::Orvanel::Core::OptionalBool;
using Network::Orvanel::Core::OptionalFloat;
using Network::Orvanel::Core::OptionalText;
using Network::Orvanel::Core::OptionalUInt32;
using Network::Orvanel::Core::OptionalUInt64;
using Network::Orvanel::Core::SetOptional;

constexpr std::wstring_view kSipDomain = L"sip-dom-";
constexpr std::wstring_view kSipLogin = L"sip-lgn-";
constexpr std::wstring_view kSipUserName = L"sip-usrn-";
constexpr std::wstring_view kSipPassword = L"sip-pwd-";
constexpr std::wstring_view kSipAssistantNumbers = L"sip-assist-nums-";
constexpr std::wstring_view kSipAssistantIds = L"sip-assist-ids-";
constexpr std::wstring_view kSipAutoJoin = L"sip-auto-join-enabled-";
constexpr std::wstring_view kSipProxyList = L"sip-proxy-list-";
constexpr std::wstring_view kSipAbonentTransport = L"sip-abon-transport-";

void WriteTexts(JSON::Value& item, const std::vector<std::wstring>& texts)
{
    item.MakeArray();
    item.ResizeArray(texts.size(), JSON::Value::kString);
    for (std::size_t i = 0; i < texts.size(); ++i)
        item.Element(i).SetString(texts[i]);
}

// A present key gives a present list of the array's texts up to the first
// element that is not a text (none when the value is no array); a missing
// key gives no list.
std::optional<std::vector<std::wstring>> ReadTexts(const JSON::Value& value, const std::wstring& key)
{
    const JSON::Value* member = value.FindItem(key);
    if (member == nullptr)
        return std::nullopt;
    std::vector<std::wstring> texts;
    (void)JSON::ReadWStringArray(*member, texts); // a partial list is the rule
    return texts;
}

// The list under `key`, element by element: empty when the key is missing;
// a value that is not an array raises JSON::Exception, and so do the
// element reader's own faults.
template <class T, class Read>
std::optional<std::vector<T>> ReadList(const JSON::Value& value, std::wstring_view key, Read read)
{
    const JSON::Value* member = value.FindItem(key);
    if (member == nullptr)
        return std::nullopt;
    std::vector<T> list;
    detail::ReadArray(*member, list, read);
    return list;
}

template <class T, class Write>
void WriteList(JSON::Value& value, std::wstring_view key, const std::optional<std::vector<T>>& list, Write write)
{
    if (list)
        JSON::SetArray<T>(value, key, *list, write);
}
} // namespace

bool DeviceSpecificSetupData::IsSecretSetupKey(std::wstring_view key)
{
    return key.starts_with(kSipPassword);
}

ErrInfo DeviceSpecificSetupData::Serialize(JSON::Value& value) const
{
    ErrInfo err(ERR_HERE);
    if (RegistrationMode)
        value.Item(L"registration-mode").SetString(OrvanelCommon::DectRegistrationModeToStr(*RegistrationMode));
    SetOptional(value, L"UseScreensaver", UseScreensaver);
    SetOptional(value, L"ScreensaverOnTimeS", ScreensaverOnTimeS);
    SetOptional(value, L"ScreensaverText", ScreensaverText);
    WriteList(value, L"sip-transport-list", SipTransportList, &OrvanelCommon::SipTransportInfo::WriteElement);

    std::size_t channels = 0;
    const auto setText = [](JSON::Value& item, const std::wstring& text) { item.SetString(text); };
    WritePresentChannels(value, kSipDomain, SipDomains, channels, setText);
    WritePresentChannels(value, kSipLogin, SipLogins, channels, setText);
    WritePresentChannels(value, kSipUserName, SipUserNames, channels, setText);
    WritePresentChannels(value, kSipPassword, SipPasswords, channels, setText);
    WritePresentChannels(value, kSipAssistantNumbers, SipAssistantNumbers, channels, WriteTexts);
    WritePresentChannels(value, kSipAssistantIds, SipAssistantIds, channels, WriteTexts);
    WritePresentChannels(value, kSipProxyList, SipProxyLists, channels, WriteTexts);
    WritePresentChannels(value, kSipAutoJoin, SipAutoJoinEnabled, channels,
                 [](JSON::Value& item, bool enabled) { item.SetBool(enabled); });
    WritePresentChannels(value, kSipAbonentTransport, SipAbonentTransports, channels, setText);
    if (channels != 0)
    {
        // The core part of the message may have written a larger count for
        // its own channels; replacing it would cut them off for the reader.
        const std::int32_t written = JSON::GetInt32Or(value, L"max-chans", 0);
        value.Item(L"max-chans").SetInt32(std::max(written, static_cast<std::int32_t>(channels)));
    }

    SetOptional(value, L"use-headset", UseHeadset);
    SetOptional(value, L"headset-speaker-gain", HeadsetSpeakerGain);
    SetOptional(value, L"headset-mic-gain", HeadsetMicGain);
    SetOptional(value, L"device-speaker-gain", DeviceSpeakerGain);
    SetOptional(value, L"device-mic-gain", DeviceMicGain);
    SetOptional(value, L"board-info", BoardInfo);
    WriteList(value, L"board-info-extended", BoardInfoExtended,
              [](JSON::Value& item, const OrvanelCommon::DeviceBoardInfo& board) { board.ToJson(item); });

    SetOptional(value, L"system", System);
    SetOptional(value, L"info-channel-view", InfoChannelView);
    SetOptional(value, L"info-channel-top-view", InfoChannelTopView);
    SetOptional(value, L"board-revision", BoardRevision);
    SetOptional(value, L"AbonentPage", AbonentPage);
    SetOptional(value, L"gpi-amount", GpiAmount);
    SetOptional(value, L"gpo-amount", GpoAmount);
    SetOptional(value, L"custom-slots-layout-columns", CustomSlotsLayoutColumns);
    SetOptional(value, L"custom-slots-layout-rows", CustomSlotsLayoutRows);
    SetOptional(value, L"rtp-delay-ms", RtpDelayMs);
    SetOptional(value, L"rtp-delay-max-ms", RtpDelayMaxMs);
    SetOptional(value, L"gpi", Gpi);
    SetOptional(value, L"gpo", Gpo);
    SetOptional(value, L"rtp-buffer-stat-period", RtpBufferStatPeriod);
    SetOptional(value, L"mobile-device-token", MobileDeviceToken);
    SetOptional(value, L"apns-is-production", ApnsIsProduction);
    SetOptional(value, L"ChanCtrlBlockingMode", ChanCtrlBlockingMode);
    return err;
}

ErrInfo DeviceSpecificSetupData::Deserialize(const JSON::Value& value)
{
    ErrInfo err(ERR_HERE);
    RegistrationMode = OrvanelCommon::DectRegistrationModeFromOptStr(OptionalText(value, L"registration-mode"));
    UseScreensaver = OptionalBool(value, L"UseScreensaver");
    ScreensaverOnTimeS = OptionalUInt32(value, L"ScreensaverOnTimeS");
    ScreensaverText = OptionalText(value, L"ScreensaverText");
    SipTransportList.reset();
    SipTransportList = ReadList<OrvanelCommon::SipTransportInfo>(value, L"sip-transport-list",
                                                                 &OrvanelCommon::SipTransportInfo::ReadElement);

    std::size_t channels = 0;
    std::wstring countError;
    if (!Core::ReadChannelCount(value, channels, countError))
    {
        err.SetError(countError);
        return err;
    }
    // Without a count the lists stay as they are.
    if (channels != 0)
    {
        ReadChannels(value, kSipDomain, SipDomains, channels, OptionalText);
        ReadChannels(value, kSipLogin, SipLogins, channels, OptionalText);
        ReadChannels(value, kSipUserName, SipUserNames, channels, OptionalText);
        ReadChannels(value, kSipPassword, SipPasswords, channels, OptionalText);
        ReadChannels(value, kSipAbonentTransport, SipAbonentTransports, channels, OptionalText);
        ReadChannels(value, kSipAutoJoin, SipAutoJoinEnabled, channels, OptionalBool);
        ReadChannels(value, kSipAssistantNumbers, SipAssistantNumbers, channels, ReadTexts);
        ReadChannels(value, kSipAssistantIds, SipAssistantIds, channels, ReadTexts);
        ReadChannels(value, kSipProxyList, SipProxyLists, channels, ReadTexts);
    }

    UseHeadset = OptionalBool(value, L"use-headset");
    HeadsetSpeakerGain = OptionalFloat(value, L"headset-speaker-gain");
    HeadsetMicGain = OptionalFloat(value, L"headset-mic-gain");
    DeviceSpeakerGain = OptionalFloat(value, L"device-speaker-gain");
    DeviceMicGain = OptionalFloat(value, L"device-mic-gain");
    BoardInfo = OptionalText(value, L"board-info");
    BoardRevision.reset();
    if (const JSON::Value* revision = value.FindItem(L"board-revision"))
        BoardRevision = revision->GetUInt32();
    BoardInfoExtended.reset();
    BoardInfoExtended =
        ReadList<OrvanelCommon::DeviceBoardInfo>(value, L"board-info-extended", [](const JSON::Value& element) {
            OrvanelCommon::DeviceBoardInfo board;
            board.FromJson(element);
            return board;
        });
    // These three keep their values unless the key holds a usable number.
    if (const auto system = OptionalUInt32(value, L"system"))
        System = system;
    if (const auto view = OptionalUInt32(value, L"info-channel-view"))
        InfoChannelView = view;
    if (const auto topView = OptionalUInt32(value, L"info-channel-top-view"))
        InfoChannelTopView = topView;
    MobileDeviceToken = OptionalText(value, L"mobile-device-token");
    ApnsIsProduction = OptionalBool(value, L"apns-is-production");
    Gpi = OptionalUInt64(value, L"gpi");
    Gpo = OptionalUInt64(value, L"gpo");
    RtpBufferStatPeriod = OptionalUInt64(value, L"rtp-buffer-stat-period");
    AbonentPage = OptionalUInt32(value, L"AbonentPage");
    RtpDelayMaxMs = OptionalUInt32(value, L"rtp-delay-max-ms");
    RtpDelayMs = OptionalUInt32(value, L"rtp-delay-ms");
    GpiAmount = OptionalUInt32(value, L"gpi-amount");
    GpoAmount = OptionalUInt32(value, L"gpo-amount");
    CustomSlotsLayoutColumns = OptionalUInt32(value, L"custom-slots-layout-columns");
    CustomSlotsLayoutRows = OptionalUInt32(value, L"custom-slots-layout-rows");
    ChanCtrlBlockingMode = OptionalBool(value, L"ChanCtrlBlockingMode");

    // Only the settings of known boards are kept; the map is added to, and
    // the first element for a slot counts.
    const JSON::Value* boards = value.FindItem(L"board-type-specific");
    if (boards == nullptr)
        return err;
    if (boards->GetType() != JSON::Value::kArray)
    {
        err.SetError(std::wstring(L"Cannot deserialize board-type-specific"));
        return err;
    }
    for (std::size_t i = 0, count = boards->GetArraySize(); i < count; ++i)
    {
        const JSON::Value& element = boards->GetElement(i);
        (void)element.GetObjectSize(); // an element that is not an object is a structural fault
        const JSON::Value* mapKey = element.FindItem(L"map_key");
        if (mapKey == nullptr || mapKey->GetType() != JSON::Value::kInteger)
            continue;
        const std::int32_t slot = mapKey->GetInt32();
        if (slot < 0)
        {
            err.SetError(std::wstring(L"Cannot deserialize map_key of board-type-specific"));
            return err;
        }
        if (JSON::GetWStringOr(element, L"Name", L"") != L"Vx604MicBoardSpecific")
            continue;
        if (BoardTypeSpecific.contains(static_cast<std::uint32_t>(slot)))
            continue;
        OrvanelCommon::Vx604MicBoardSpecific board;
        board.FromJson(element);
        BoardTypeSpecific.emplace(static_cast<std::uint32_t>(slot), std::move(board));
    }
    return err;
}
} // namespace Network::Orvanel
