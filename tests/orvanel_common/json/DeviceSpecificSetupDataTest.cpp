#include "json/DeviceSpecificSetupData.h"

#include <gtest/gtest.h>

#include "JsonMsgTestSupport.h"
#include "json/JsonException.h"

namespace
{
using Network::Orvanel::DeviceSpecificSetupData;

using testsupport::msg::Parse;

std::wstring WrittenRecord(const DeviceSpecificSetupData& record)
{
    JSON::Value value;
    value.MakeObject();
    ErrInfo err = record.Serialize(value);
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    return value.ToString();
}

// The result's text of reading `text`, "" when OK.
std::wstring ReadSetupData(DeviceSpecificSetupData& record, const std::wstring& text)
{
    ErrInfo err = record.Deserialize(Parse(text));
    err.SetHandled();
    return err.IsOk() ? std::wstring() : err.GetText();
}

void FillRecord(DeviceSpecificSetupData& record)
{
    record.RegistrationMode = OrvanelCommon::DectRegistrationMode::Direct;
    record.UseScreensaver = true;
    record.ScreensaverOnTimeS = 60;
    record.ScreensaverText.emplace(L"zzz");
    record.GpiAmount = 2;
    record.GpoAmount = 3;
    record.CustomSlotsLayoutColumns = 4;
    record.CustomSlotsLayoutRows = 5;
    record.ChanCtrlBlockingMode = false;
    record.SipDomains = {L"dom0", std::nullopt};
    record.SipLogins = {L"lgn0", L"lgn1"};
    record.SipUserNames = {std::nullopt, L"usr1"};
    record.SipPasswords = {L"pw-zero", L"pw-one"};
    record.SipAssistantNumbers = {std::vector<std::wstring>{L"101", L"102"}, std::nullopt};
    record.SipAssistantIds = {std::vector<std::wstring>{}, std::nullopt};
    record.SipAutoJoinEnabled = {true, false};
    record.SipProxyLists = {std::nullopt, std::vector<std::wstring>{L"proxy"}};
    record.SipAbonentTransports = {L"udp-1", std::nullopt};
    OrvanelCommon::SipTransportInfo transport;
    transport.InternalKey = L"t1";
    record.SipTransportList = std::vector<OrvanelCommon::SipTransportInfo>{transport};
    record.BoardRevision = 7;
    record.RtpDelayMs = 40;
    record.RtpDelayMaxMs = 80;
    record.UseHeadset = true;
    record.HeadsetSpeakerGain = 1.5f;
    record.HeadsetMicGain = -2.5f;
    record.DeviceSpeakerGain = 3.0f;
    record.DeviceMicGain = 0.25f;
    record.InfoChannelView = 1;
    record.InfoChannelTopView = 2;
    record.AbonentPage = 3;
    record.Gpi = 1ull << 40;
    record.Gpo = 9;
    record.RtpBufferStatPeriod = 10;
    record.BoardInfo.emplace(L"board");
    OrvanelCommon::DeviceBoardInfo board;
    board.Serial = L"S1";
    record.BoardInfoExtended = std::vector<OrvanelCommon::DeviceBoardInfo>{board};
    record.System = 11;
    record.MobileDeviceToken.emplace(L"token");
    record.ApnsIsProduction = false;
}

OrvanelCommon::SipTransportInfo transportOf(const DeviceSpecificSetupData& record)
{
    return record.SipTransportList->at(0);
}

// Every key the record writes, in the JSON library's order.
const std::wstring kFilledText =
    L"{\"AbonentPage\":3,\"ChanCtrlBlockingMode\":false,\"ScreensaverOnTimeS\":60,"
    L"\"ScreensaverText\":\"zzz\",\"UseScreensaver\":true,\"apns-is-production\":false,"
    L"\"board-info\":\"board\",\"board-info-extended\":[{\"DectRegMode\":\"Unknown\","
    L"\"FirmwareVersion\":\"\",\"Presence\":false,\"RFPI\":\"\",\"Serial\":\"S1\",\"Type\":\"None\"}],"
    L"\"board-revision\":7,\"custom-slots-layout-columns\":4,\"custom-slots-layout-rows\":5,"
    L"\"device-mic-gain\":0.25,\"device-speaker-gain\":3.0,\"gpi\":1099511627776,\"gpi-amount\":2,"
    L"\"gpo\":9,\"gpo-amount\":3,\"headset-mic-gain\":-2.5,\"headset-speaker-gain\":1.5,"
    L"\"info-channel-top-view\":2,\"info-channel-view\":1,\"max-chans\":2,"
    L"\"mobile-device-token\":\"token\",\"registration-mode\":\"Direct\",\"rtp-buffer-stat-period\":10,"
    L"\"rtp-delay-max-ms\":80,\"rtp-delay-ms\":40,\"sip-abon-transport-0\":\"udp-1\","
    L"\"sip-assist-ids-0\":[],\"sip-assist-nums-0\":[\"101\",\"102\"],\"sip-auto-join-enabled-0\":true,"
    L"\"sip-auto-join-enabled-1\":false,\"sip-dom-0\":\"dom0\",\"sip-lgn-0\":\"lgn0\","
    L"\"sip-lgn-1\":\"lgn1\",\"sip-proxy-list-1\":[\"proxy\"],\"sip-pwd-0\":\"pw-zero\","
    L"\"sip-pwd-1\":\"pw-one\",\"sip-transport-list\":[{\"BindAddress\":\"\",\"InternalId\":-1,"
    L"\"InternalInfo\":\"\",\"InternalKey\":\"t1\",\"Port\":5060,\"PortRange\":4000,"
    L"\"PublicAddress\":\"\",\"Type\":\"UDP\",\"UserName\":\"\"}],\"sip-usrn-1\":\"usr1\","
    L"\"system\":11,\"use-headset\":true}";

TEST(DeviceSpecificSetupDataTest, WritesEveryHeldValueAndReadsItBack)
{
    DeviceSpecificSetupData record;
    FillRecord(record);
    const std::wstring text = WrittenRecord(record);
    EXPECT_EQ(text, kFilledText);
    DeviceSpecificSetupData fresh;
    ASSERT_EQ(ReadSetupData(fresh, text), L"");
    EXPECT_EQ(WrittenRecord(fresh), text);
    EXPECT_EQ(fresh.SipPasswords, record.SipPasswords);
    EXPECT_EQ(fresh.SipAssistantIds, record.SipAssistantIds) << "a present empty list stays present";
    EXPECT_EQ(fresh.Gpi, record.Gpi);
    EXPECT_EQ(fresh.HeadsetMicGain, record.HeadsetMicGain);
    ASSERT_TRUE(fresh.SipTransportList.has_value());
    EXPECT_EQ(fresh.SipTransportList->at(0), transportOf(record));
}

TEST(DeviceSpecificSetupDataTest, PerChannelKeysFollowMaxChans)
{
    DeviceSpecificSetupData record;
    // Without a count no channel key is read.
    ASSERT_EQ(ReadSetupData(record, L"{\"sip-dom-0\":\"d\"}"), L"");
    EXPECT_TRUE(record.SipDomains.empty());

    ASSERT_EQ(ReadSetupData(record, L"{\"max-chans\":2,\"sip-lgn-1\":\"l1\",\"sip-lgn-2\":\"beyond\"}"), L"");
    EXPECT_EQ(record.SipLogins, (std::vector<std::optional<std::wstring>>{std::nullopt, L"l1"}));
    const std::vector<std::optional<std::wstring>> twoEmptyTexts(2);
    EXPECT_EQ(record.SipDomains, twoEmptyTexts);
    EXPECT_EQ(record.SipUserNames, twoEmptyTexts);
    EXPECT_EQ(record.SipPasswords, twoEmptyTexts);
    EXPECT_EQ(record.SipAbonentTransports, twoEmptyTexts);
    EXPECT_EQ(record.SipAutoJoinEnabled, (std::vector<std::optional<bool>>(2)));
    const std::vector<std::optional<std::vector<std::wstring>>> twoEmptyLists(2);
    EXPECT_EQ(record.SipAssistantNumbers, twoEmptyLists);
    EXPECT_EQ(record.SipAssistantIds, twoEmptyLists);
    EXPECT_EQ(record.SipProxyLists, twoEmptyLists);

    // A later message without a count leaves the lists as they are.
    ASSERT_EQ(ReadSetupData(record, L"{}"), L"");
    EXPECT_EQ(record.SipLogins.size(), 2u);

    // Lists of texts stop at the first element that is not a text; a text in
    // place of the array gives a present empty list.
    ASSERT_EQ(ReadSetupData(record, L"{\"max-chans\":1,\"sip-assist-nums-0\":[\"1\",2,\"3\"],"
                                 L"\"sip-assist-ids-0\":\"x\",\"sip-auto-join-enabled-0\":1}"),
              L"");
    EXPECT_EQ(record.SipAssistantNumbers[0], (std::vector<std::wstring>{L"1"}));
    EXPECT_EQ(record.SipAssistantIds[0], std::vector<std::wstring>());
    EXPECT_EQ(record.SipAutoJoinEnabled[0], true);
}

TEST(DeviceSpecificSetupDataTest, WritesOnlyHeldChannelsAndNothingForAnEmptyRecord)
{
    DeviceSpecificSetupData record;
    EXPECT_EQ(WrittenRecord(record), L"{}");
    record.SipPasswords = {std::nullopt, std::nullopt, std::nullopt, L"pw3"};
    record.SipDomains = {std::nullopt};
    EXPECT_EQ(WrittenRecord(record), L"{\"max-chans\":4,\"sip-pwd-3\":\"pw3\"}");
}

TEST(DeviceSpecificSetupDataTest, ChannelCountOutsideTheBoundIsRefused)
{
    for (const wchar_t* count : {L"2147483647", L"-1", L"1025"})
    {
        DeviceSpecificSetupData record;
        record.SipLogins = {L"kept"};
        const std::wstring error =
            ReadSetupData(record, std::wstring(L"{\"max-chans\":") + count + L",\"sip-lgn-0\":\"new\"}");
        EXPECT_NE(error.find(L"'max-chans'"), std::wstring::npos) << count << ": " << error;
        EXPECT_EQ(record.SipLogins, (std::vector<std::optional<std::wstring>>{L"kept"})) << count;
    }
    DeviceSpecificSetupData record;
    EXPECT_EQ(ReadSetupData(record, L"{\"max-chans\":1024}"), L"");
    EXPECT_EQ(record.SipPasswords.size(), 1024u);
}

TEST(DeviceSpecificSetupDataTest, BoardTypeSpecificKeepsTheFirstKnownBoardPerSlot)
{
    DeviceSpecificSetupData record;
    ASSERT_EQ(ReadSetupData(record, L"{\"board-type-specific\":[{\"map_key\":1,\"Name\":\"Vx604MicBoardSpecific\"},"
                                 L"{\"map_key\":1,\"Name\":\"Vx604MicBoardSpecific\",\"Gain\":9},"
                                 L"{\"map_key\":2,\"Name\":\"Other\"},{\"Name\":\"Vx604MicBoardSpecific\"},"
                                 L"{\"map_key\":\"3\",\"Name\":\"Vx604MicBoardSpecific\"},"
                                 L"{\"map_key\":4,\"Name\":\"Vx604MicBoardSpecific\",\"Gain\":7}]}"),
              L"");
    ASSERT_EQ(record.BoardTypeSpecific.size(), 2u);
    EXPECT_EQ(std::get<OrvanelCommon::Vx604MicBoardSpecific>(record.BoardTypeSpecific.at(1)).Gain, 5);
    EXPECT_EQ(std::get<OrvanelCommon::Vx604MicBoardSpecific>(record.BoardTypeSpecific.at(4)).Gain, 7);
    // Never written, so a record read and written again loses it.
    EXPECT_EQ(WrittenRecord(record), L"{}");

    EXPECT_EQ(ReadSetupData(record, L"{\"board-type-specific\":[{\"map_key\":5,\"Name\":\"Vx604MicBoardSpecific\"},"
                                 L"{\"map_key\":-1},{\"map_key\":6,\"Name\":\"Vx604MicBoardSpecific\"}]}"),
              L"Cannot deserialize map_key of board-type-specific");
    EXPECT_TRUE(record.BoardTypeSpecific.contains(5));
    EXPECT_FALSE(record.BoardTypeSpecific.contains(6));
    EXPECT_EQ(ReadSetupData(record, L"{\"board-type-specific\":{},\"board-info\":\"b\"}"),
              L"Cannot deserialize board-type-specific");
    EXPECT_EQ(record.BoardInfo, std::optional<std::wstring>(L"b")) << "members read before keep their values";
}

TEST(DeviceSpecificSetupDataTest, StructuralFaultsLeaveAsExceptionsAndMistypedValuesGiveDefaults)
{
    const wchar_t* const throwing[] = {
        L"{\"sip-transport-list\":{}}",
        L"{\"board-info-extended\":\"x\"}",
        L"{\"board-revision\":-1}",
        L"{\"board-revision\":\"1\"}",
        L"{\"board-type-specific\":[1]}",
        L"{\"board-type-specific\":[{\"map_key\":2147483648,\"Name\":\"Vx604MicBoardSpecific\"}]}",
    };
    for (const wchar_t* text : throwing)
    {
        DeviceSpecificSetupData record;
        EXPECT_THROW((void)record.Deserialize(Parse(text)), JSON::Exception) << text;
    }

    DeviceSpecificSetupData record;
    record.System = 1;
    record.InfoChannelView = 2;
    record.InfoChannelTopView = 3;
    record.GpiAmount = 4;
    ASSERT_EQ(ReadSetupData(record, L"{\"system\":-1,\"info-channel-view\":\"2\",\"registration-mode\":\"Nope\","
                                 L"\"UseScreensaver\":\"yes\",\"gpi\":2.5,\"headset-mic-gain\":\"loud\","
                                 L"\"gpi-amount\":4294967296,\"mobile-device-token\":1}"),
              L"");
    // Three members keep their values unless the key holds a usable number.
    EXPECT_EQ(record.System, 1u);
    EXPECT_EQ(record.InfoChannelView, 2u);
    EXPECT_EQ(record.InfoChannelTopView, 3u);
    EXPECT_FALSE(record.GpiAmount.has_value());
    EXPECT_FALSE(record.RegistrationMode.has_value());
    EXPECT_FALSE(record.UseScreensaver.has_value());
    EXPECT_FALSE(record.Gpi.has_value());
    EXPECT_FALSE(record.HeadsetMicGain.has_value());
    EXPECT_FALSE(record.MobileDeviceToken.has_value());
    ASSERT_EQ(ReadSetupData(record, L"{\"gpi\":-1,\"UseScreensaver\":0}"), L"");
    EXPECT_EQ(record.Gpi, 0xFFFFFFFFFFFFFFFFull) << "any integer as its 64-bit pattern";
    EXPECT_EQ(record.UseScreensaver, false);
}
} // namespace
